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

// Gate: the caller check both forms share (caller_gate.js, put in by the
// build). It uses the GLib and Gio imported above.
@PELVORAN_GNOME_GATE@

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
