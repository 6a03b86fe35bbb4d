// Offers the pointer's position to HLV_Pelvoran on the session bus (GNOME
// Shell 43 and 44, which load extensions in this form). The shell's own
// connection answers the position method at the program's object of
// org.gnome.Shell; nothing runs between two questions. The build puts in the
// names between at signs from the program's
// ui/platform/wayland_pointer/pointer_names.h.
/* exported init enable disable */
const {Gio} = imports.gi;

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

let service = null;

function init() {
}

function enable() {
    service = Gio.DBusExportedObject.wrapJSObject(INTERFACE, {
        // The pointer in the stage's logical pixels, as Xwayland gives
        // X programs their screen.
        [METHOD]() {
            const [x, y] = global.get_pointer();
            return [x, y];
        },
    });
    service.export(Gio.DBus.session, PATH);
}

function disable() {
    if (service)
        service.unexport();
    service = null;
}
