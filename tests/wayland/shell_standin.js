// A stand-in for GNOME Shell on the session bus: owns org.gnome.Shell and,
// with "extension", runs the project's extension (the legacy form, loaded as
// GNOME 43 does) on that connection, with the pointer read from a file
// ("X Y"). Control at /test, interface org.halvessan.Test: Switch(b)
// switches the extension on and off; Moved() says "position-invalidated" as
// mutter's cursor tracker does at a move (write the file first); Listeners()
// gives how many handlers listen to the tracker. Answers org.gnome.Shell.Extensions.GetExtensionInfo
// with the dictionary in INFO_FILE (JSON: numbers as doubles, strings,
// booleans, as the shell's serializeExtension gives them; {} when the file
// is missing) and ShellVersion "50.1". Prints "ready" once the name is owned.
// gjs -m shell_standin.js EXTENSION_DIR|none POINTER_FILE [INFO_FILE]
import Gio from 'gi://Gio';
import GLib from 'gi://GLib';
import System from 'system';

const [dir, pointerFile, infoFile] = System.programArgs;
// Mutter's cursor tracker, as far as the extension uses it.
const tracker = {
    _handlers: new Map(),
    _next: 1,
    connect(signal, handler) {
        if (signal !== 'position-invalidated')
            throw new Error(`no signal ${signal} here`);
        this._handlers.set(this._next, handler);
        return this._next++;
    },
    disconnect(id) {
        this._handlers.delete(id);
    },
    emit() {
        for (const handler of [...this._handlers.values()])
            handler();
    },
};
globalThis.global = {
    get_pointer() {
        const [, bytes] = GLib.file_get_contents(pointerFile);
        const [x, y] = new TextDecoder().decode(bytes).trim().split(/\s+/).map(Number);
        return [x, y, 0];
    },
    backend: {get_cursor_tracker: () => tracker},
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
  <method name="Moved"/>
  <method name="Listeners"><arg type="u" direction="out" name="count"/></method>
</interface></node>`, {
    Moved() {
        tracker.emit();
    },
    Listeners() {
        return tracker._handlers.size;
    },
    Switch(on) {
        if (on)
            ext?.enable();
        else
            ext?.disable();
    },
});
const extensions = Gio.DBusExportedObject.wrapJSObject(`
<node><interface name="org.gnome.Shell.Extensions">
  <method name="GetExtensionInfo">
    <arg type="s" direction="in" name="uuid"/>
    <arg type="a{sv}" direction="out" name="info"/>
  </method>
  <property name="ShellVersion" type="s" access="read"/>
</interface></node>`, {
    GetExtensionInfo(_uuid) {
        let info = {};
        if (infoFile && GLib.file_test(infoFile, GLib.FileTest.EXISTS))
            info = JSON.parse(new TextDecoder().decode(GLib.file_get_contents(infoFile)[1]));
        const out = {};
        for (const [key, value] of Object.entries(info)) {
            const type = {number: 'd', string: 's', boolean: 'b'}[typeof value];
            out[key] = new GLib.Variant(type, value);
        }
        return out;
    },
    ShellVersion: '50.1',
});
const loop = new GLib.MainLoop(null, false);
Gio.bus_own_name(Gio.BusType.SESSION, 'org.gnome.Shell', Gio.BusNameOwnerFlags.NONE, null,
    () => {
        control.export(Gio.DBus.session, '/test');
        extensions.export(Gio.DBus.session, '/org/gnome/Shell');
        ext?.enable();
        print('ready');
    },
    () => loop.quit());
loop.run();
