// Offers the pointer's position to HLV_Pelvoran on the session bus (GNOME
// Shell 45 and later, which load extensions as ES modules). The shell's own
// connection answers GetPosition at /org/halvessan/Pelvoran/Pointer of
// org.gnome.Shell; nothing runs between two questions.
import Gio from 'gi://Gio';

import {Extension} from 'resource:///org/gnome/shell/extensions/extension.js';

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

export default class PelvoranPointerExtension extends Extension {
    enable() {
        this._service = Gio.DBusExportedObject.wrapJSObject(INTERFACE, {
            // The pointer in the stage's logical pixels, as Xwayland gives
            // X programs their screen.
            GetPosition() {
                const [x, y] = global.get_pointer();
                return [x, y];
            },
        });
        this._service.export(Gio.DBus.session, PATH);
    }

    disable() {
        this._service?.unexport();
        this._service = null;
    }
}
