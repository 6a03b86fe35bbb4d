// Offers the pointer's position to HLV_Pelvoran on the session bus (GNOME
// Shell 45 and later, which load extensions as ES modules). The shell's own
// connection answers the position method at the program's object of
// org.gnome.Shell; nothing runs between two questions. The build puts in the
// names between at signs from the program's
// ui/platform/wayland_pointer/pointer_names.h.
import GLib from 'gi://GLib';
import Gio from 'gi://Gio';

import {Extension} from 'resource:///org/gnome/shell/extensions/extension.js';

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

export default class PelvoranPointerExtension extends Extension {
    enable() {
        const gate = new Gate();
        this._service = Gio.DBusExportedObject.wrapJSObject(INTERFACE, {
            // The pointer in the stage's logical pixels, as Xwayland gives
            // X programs their screen; read only for the program.
            [`${METHOD}Async`](params, invocation) {
                gate.answer(invocation, () => {
                    const [x, y] = global.get_pointer();
                    return new GLib.Variant('(ii)', [x, y]);
                });
            },
        });
        this._service.export(Gio.DBus.session, PATH);
    }

    disable() {
        this._service?.unexport();
        this._service = null;
    }
}
