// Offers the pointer to HLV_Pelvoran on the session bus (GNOME Shell 40 to
// 44, which load extensions in this form): GNOME Shell's own connection
// answers the position method at the program's object of org.gnome.Shell,
// and tells the program of the first move once its sampler sleeps. Nothing
// runs while the program neither asks nor waits for a move. The build puts
// in the object (pointer_service.js) and the caller check (caller_gate.js)
// that both forms share, with the names from the program's
// ui/platform/wayland_pointer/pointer_names.h.
/* exported init enable disable */
const {Gio, GLib} = imports.gi;

// Gate: the caller check (caller_gate.js). It uses the GLib and Gio above.
@PELVORAN_GNOME_GATE@

// Mutter's cursor tracker: the backend's from GNOME 44 on, the display's
// before (Meta is imported only there: outside the shell it is not found).
function cursorTracker() {
    if (global.backend?.get_cursor_tracker)
        return global.backend.get_cursor_tracker();
    return imports.gi.Meta.CursorTracker.get_for_display(global.display);
}

// PointerService: the object (pointer_service.js). It uses the GLib and Gio
// above, cursorTracker() and the Gate.
@PELVORAN_GNOME_SERVICE@

let service = null;

function init() {
}

function enable() {
    service = new PointerService(Gio.DBus.session);
}

function disable() {
    service?.stop();
    service = null;
}
