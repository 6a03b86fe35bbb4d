// Offers the pointer to HLV_Pelvoran on the session bus (GNOME Shell 45 and
// later, which load extensions as ES modules): GNOME Shell's own connection
// answers the position method at the program's object of org.gnome.Shell,
// and tells the program of the first move once its sampler sleeps. Nothing
// runs while the program neither asks nor waits for a move. The build puts
// in the object (pointer_service.js) and the caller check (caller_gate.js)
// that both forms share, with the names from the program's
// ui/platform/wayland_pointer/pointer_names.h.
import GLib from 'gi://GLib';
import Gio from 'gi://Gio';

import {Extension} from 'resource:///org/gnome/shell/extensions/extension.js';

// Gate: the caller check (caller_gate.js). It uses the GLib and Gio above.
@PELVORAN_GNOME_GATE@

// Mutter's cursor tracker (the backend's since GNOME 44).
function cursorTracker() {
    return global.backend.get_cursor_tracker();
}

// PointerService: the object (pointer_service.js). It uses the GLib and Gio
// above, cursorTracker() and the Gate.
@PELVORAN_GNOME_SERVICE@

export default class PelvoranPointerExtension extends Extension {
    enable() {
        this._service = new PointerService(Gio.DBus.session);
    }

    disable() {
        this._service?.stop();
        this._service = null;
    }
}
