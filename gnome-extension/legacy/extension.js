// Offers the pointer's position to HLV_Pelvoran on the session bus (GNOME
// Shell 43 and 44, which load extensions in this form). The shell's own
// connection answers GetPosition at /org/halvessan/Pelvoran/Pointer of
// org.gnome.Shell; nothing runs between two questions.
/* exported init enable disable */
const {Gio} = imports.gi;

const INTERFACE = `
<node>
  <interface name="org.halvessan.Pelvoran.Pointer">
    <method name="GetPosition">
      <arg type="i" direction="out" name="x"/>
      <arg type="i" direction="out" name="y"/>
    </method>
  </interface>
</node>`;
const PATH = '/org/halvessan/Pelvoran/Pointer';

let service = null;

function init() {
}

function enable() {
    service = Gio.DBusExportedObject.wrapJSObject(INTERFACE, {
        // The pointer in the stage's logical pixels, as Xwayland gives
        // X programs their screen.
        GetPosition() {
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
