// Offers the pointer's position to HLV_Pelvoran on the session bus (GNOME
// Shell 43 and 44, which load extensions in this form). The shell's own
// connection answers the position method at the program's object of
// org.gnome.Shell; nothing runs between two questions. The build puts in the
// names between at signs from the program's
// ui/platform/wayland_pointer/pointer_names.h.
/* exported init enable disable */
const {Gio, GLib} = imports.gi;

const PATH = '@kPointerObjectPath@';
const METHOD = '@kGnomePositionMethod@';
const INTERFACE = `
<node>
  <interface name="@kPointerInterface@">
    <method name="${METHOD}">
      <arg type="i" direction="out" name="x"/>
      <arg type="i" direction="out" name="y"/>
    </method>
  </interface>
</node>`;

// Only the program may ask: on Wayland no other program can see where the
// pointer is, and the extension must not open that to every client of the
// session bus. A caller is the program when the process the bus names for
// its connection runs one of these files (the build puts in the installed
// program's path; the copy the tests install adds the build's own).
const PROGRAMS = [@PELVORAN_GNOME_CALLERS@];
const ACCESS_DENIED = 'org.freedesktop.DBus.Error.AccessDenied';

// The process id the bus has for `sender`'s connection (0 when it cannot tell).
function callerPid(connection, sender) {
    return new Promise(resolve => {
        connection.call('org.freedesktop.DBus', '/org/freedesktop/DBus', 'org.freedesktop.DBus',
            'GetConnectionUnixProcessID', new GLib.Variant('(s)', [sender]),
            new GLib.VariantType('(u)'), Gio.DBusCallFlags.NONE, -1, null, (conn, result) => {
                try {
                    resolve(conn.call_finish(result).deepUnpack()[0]);
                } catch (e) {
                    resolve(0);
                }
            });
    });
}

// Whether process `pid` runs the program. A program file replaced while it
// runs (an upgrade) shows as "PATH (deleted)": still the program's path.
function runsProgram(pid) {
    if (!pid)
        return false;
    let exe;
    try {
        exe = GLib.file_read_link(`/proc/${pid}/exe`);
    } catch (e) {
        return false;
    }
    return PROGRAMS.includes(exe.replace(/ \(deleted\)$/, ''));
}

// Answers the program and refuses everyone else. A connection found to be
// the program's is remembered (the bus never hands its unique name to
// another connection), so its later questions are answered at once; a few
// are kept, for the program and a copy or two beside it.
class Gate {
    constructor() {
        this._programs = [];
    }

    answer(invocation, reply) {
        const sender = invocation.get_sender();
        if (this._programs.includes(sender)) {
            invocation.return_value(reply());
            return;
        }
        callerPid(invocation.get_connection(), sender).then(pid => {
            if (!runsProgram(pid)) {
                invocation.return_dbus_error(ACCESS_DENIED,
                    'Only HLV_Pelvoran may ask for the pointer');
                return;
            }
            this._programs.push(sender);
            if (this._programs.length > 4)
                this._programs.shift();
            invocation.return_value(reply());
        });
    }
}

let service = null;

function init() {
}

function enable() {
    const gate = new Gate();
    service = Gio.DBusExportedObject.wrapJSObject(INTERFACE, {
        // The pointer in the stage's logical pixels, as Xwayland gives
        // X programs their screen; read only for the program.
        [`${METHOD}Async`](params, invocation) {
            gate.answer(invocation, () => {
                const [x, y] = global.get_pointer();
                return new GLib.Variant('(ii)', [x, y]);
            });
        },
    });
    service.export(Gio.DBus.session, PATH);
}

function disable() {
    if (service)
        service.unexport();
    service = null;
}
