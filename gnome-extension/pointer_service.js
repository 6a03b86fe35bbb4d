// The program's object on the session bus, as both forms offer it on GNOME
// Shell's connection: the position when the program asks, and one signal at
// the first move after the program said its sampler sleeps. The build puts
// in the names between at signs (the program's pointer_names.h). It uses
// the GLib and Gio each form imports, GNOME Shell's `global`, the form's
// cursorTracker() (mutter's, which says "position-invalidated" at every move
// of the pointer) and the Gate of caller_gate.js: only the program is
// answered, and only the program is ever sent the signal.
const POINTER_PATH = '@kPointerObjectPath@';
const POINTER_INTERFACE = '@kPointerInterface@';
const POSITION_METHOD = '@kGnomePositionMethod@';
const WATCH_METHOD = '@kGnomeWatchMethod@';
const MOVED_SIGNAL = '@kGnomeMovedSignal@';
const POINTER_XML = `
<node>
  <interface name="${POINTER_INTERFACE}">
    <method name="${POSITION_METHOD}">
      <arg type="i" direction="out" name="x"/>
      <arg type="i" direction="out" name="y"/>
    </method>
    <method name="${WATCH_METHOD}">
      <arg type="i" direction="in" name="x"/>
      <arg type="i" direction="in" name="y"/>
      <arg type="u" direction="in" name="watch"/>
    </method>
    <signal name="${MOVED_SIGNAL}">
      <arg type="i" name="x"/>
      <arg type="i" name="y"/>
      <arg type="x" name="time"/>
      <arg type="u" name="watch"/>
    </signal>
  </interface>
</node>`;

// The programs whose sampler sleeps, each by its unique bus name: the
// position it read last and the number of its request. The first move away
// from that position sends it the signal and ends its watch; so does its
// leaving the bus (without a signal) and the extension being switched off
// (with one, so that it reads again and finds the extension gone). The
// tracker is listened to only while some program waits: between a signal
// and the next request nothing of this runs.
class MotionWatch {
    constructor(connection) {
        this._connection = connection;
        this._waiting = new Map();
        this._tracker = null;
        this._motionId = 0;
    }

    watch(sender, x, y, serial) {
        this._drop(sender);
        const nameId = Gio.bus_watch_name_on_connection(this._connection, sender,
            Gio.BusNameWatcherFlags.NONE, null, () => this._drop(sender));
        this._waiting.set(sender, {x, y, serial, nameId});
        if (!this._motionId) {
            this._tracker = cursorTracker();
            this._motionId = this._tracker.connect('position-invalidated', () => this._moved(false));
        }
        // The pointer may have moved between the program's last read and
        // this request: then it is told at once.
        this._moved(false);
    }

    // Every waiting program is told, each once; `all` also those whose
    // pointer is where they read it.
    _moved(all) {
        const [x, y] = global.get_pointer();
        const time = GLib.get_monotonic_time();
        for (const [sender, waiting] of [...this._waiting]) {
            if (!all && x === waiting.x && y === waiting.y)
                continue;
            this._drop(sender);
            try {
                this._connection.emit_signal(sender, POINTER_PATH, POINTER_INTERFACE,
                    MOVED_SIGNAL, new GLib.Variant('(iixu)', [x, y, time, waiting.serial]));
            } catch (e) {
                // The program left the bus meanwhile.
            }
        }
    }

    _drop(sender) {
        const waiting = this._waiting.get(sender);
        if (!waiting)
            return;
        Gio.bus_unwatch_name(waiting.nameId);
        this._waiting.delete(sender);
        if (this._waiting.size === 0 && this._motionId) {
            this._tracker.disconnect(this._motionId);
            this._motionId = 0;
            this._tracker = null;
        }
    }

    stop() {
        this._moved(true);
    }
}

// The object on `connection` (GNOME Shell's own) until stop().
class PointerService {
    constructor(connection) {
        const gate = new Gate();
        const watch = new MotionWatch(connection);
        this._watch = watch;
        this._object = Gio.DBusExportedObject.wrapJSObject(POINTER_XML, {
            // The pointer in the stage's logical pixels, as Xwayland gives
            // X programs their screen.
            [`${POSITION_METHOD}Async`](params, invocation) {
                gate.answer(invocation, () => {
                    const [x, y] = global.get_pointer();
                    return new GLib.Variant('(ii)', [x, y]);
                });
            },
            [`${WATCH_METHOD}Async`]([x, y, serial], invocation) {
                gate.answer(invocation, () => {
                    watch.watch(invocation.get_sender(), x, y, serial);
                    return new GLib.Variant('()', []);
                });
            },
        });
        this._object.export(connection, POINTER_PATH);
    }

    stop() {
        this._object.unexport();
        this._watch.stop();
    }
}
