// A stand-in for GNOME Shell on the session bus: owns org.gnome.Shell and,
// with "extension", runs the project's extension (the legacy form, loaded as
// GNOME 43 does) on that connection, with the pointer read from a file
// ("X Y"). Control: org.halvessan.Test.Switch(b) at /test switches the
// extension on and off. Prints "ready" once the name is owned.
// gjs -m shell_standin.js EXTENSION_DIR|none POINTER_FILE
import Gio from 'gi://Gio';
import GLib from 'gi://GLib';
import System from 'system';

const [dir, pointerFile] = System.programArgs;
globalThis.global = {
    get_pointer() {
        const [, bytes] = GLib.file_get_contents(pointerFile);
        const [x, y] = new TextDecoder().decode(bytes).trim().split(/\s+/).map(Number);
        return [x, y, 0];
    },
};
let ext = null;
if (dir !== 'none') {
    imports.searchPath.unshift(dir);
    ext = imports.extension;
    ext.init();
}
const control = Gio.DBusExportedObject.wrapJSObject(`
<node><interface name="org.halvessan.Test">
  <method name="Switch"><arg type="b" direction="in" name="on"/></method>
</interface></node>`, {
    Switch(on) {
        if (on)
            ext?.enable();
        else
            ext?.disable();
    },
});
const loop = new GLib.MainLoop(null, false);
Gio.bus_own_name(Gio.BusType.SESSION, 'org.gnome.Shell', Gio.BusNameOwnerFlags.NONE, null,
    () => {
        control.export(Gio.DBus.session, '/test');
        ext?.enable();
        print('ready');
    },
    () => loop.quit());
loop.run();
