// Loads one form of the GNOME Shell extension in gjs, with GNOME Shell's
// own parts stood in for (`global`, and for the ES-module form the
// Extension base class), and asks it for the pointer on the session bus
// from a connection of its own, as the program does.
// gjs -m extension_test.js esm|legacy DIR PATH INTERFACE METHOD
// (DIR holds the built extension.js; PATH, INTERFACE and METHOD are the
// program's names for the object it asks)
import Gio from 'gi://Gio';
import GLib from 'gi://GLib';
import System from 'system';

const [form, dir, PATH, IFACE, METHOD] = System.programArgs;

let asked = 0;
let pointer = [321, 654];
globalThis.global = {
    get_pointer() {
        asked++;
        return [...pointer, 0];
    },
};

let failures = 0;
function check(ok, what) {
    print(`${ok ? 'ok' : 'FAIL'}: ${what}`);
    if (!ok)
        failures++;
}

async function load() {
    if (form === 'esm') {
        const module = await import(`file://${dir}/extension.js`);
        const ext = new module.default({uuid: 'pelvoran-pointer@test', path: dir});
        return {enable: () => ext.enable(), disable: () => ext.disable()};
    }
    imports.searchPath.unshift(dir);
    const ext = imports.extension;
    ext.init();
    return {enable: () => ext.enable(), disable: () => ext.disable()};
}

const address = Gio.dbus_address_get_for_bus_sync(Gio.BusType.SESSION, null);
const asker = Gio.DBusConnection.new_for_address_sync(address,
    Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT |
    Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, null, null);
const shell = Gio.DBus.session.get_unique_name();

function ask() {
    return new Promise(resolve => {
        asker.call(shell, PATH, IFACE, METHOD, null, new GLib.VariantType('(ii)'),
            Gio.DBusCallFlags.NONE, 2000, null, (conn, result) => {
                try {
                    resolve(conn.call_finish(result).deepUnpack());
                } catch (e) {
                    resolve(null);
                }
            });
    });
}

// Asks as another program would: gdbus, whose process the extension's list
// does not name. Gives [exit status, what it printed on standard error].
function askAsAnother() {
    return new Promise(resolve => {
        const proc = Gio.Subprocess.new(['gdbus', 'call', '--session', '--dest', shell,
            '--object-path', PATH, '--method', `${IFACE}.${METHOD}`],
        Gio.SubprocessFlags.STDOUT_SILENCE | Gio.SubprocessFlags.STDERR_PIPE);
        proc.communicate_utf8_async(null, null, (p, result) => {
            const [, , stderr] = p.communicate_utf8_finish(result);
            resolve([p.get_exit_status(), stderr]);
        });
    });
}

function pause(ms) {
    return new Promise(resolve => GLib.timeout_add(GLib.PRIORITY_DEFAULT, ms, () => {
        resolve();
        return GLib.SOURCE_REMOVE;
    }));
}

async function main() {
    const ext = await load();
    check(await ask() === null, 'nothing answers before the extension is switched on');
    ext.enable();
    await pause(300);
    check(asked === 0, `nothing is read while nobody asks (read ${asked} times)`);
    let got = await ask();
    check(got !== null && got[0] === 321 && got[1] === 654, `GetPosition gives the pointer: ${got}`);
    pointer = [-1280, 2047];
    got = await ask();
    check(got !== null && got[0] === -1280 && got[1] === 2047, `and follows it: ${got}`);
    check(asked === 2, `one read per question (read ${asked} times)`);
    const [status, said] = await askAsAnother();
    check(status !== 0 && said.includes('org.freedesktop.DBus.Error.AccessDenied'),
        `another program is refused: exit ${status}, ${said.trim()}`);
    check(asked === 2, `and the pointer is not read for it (read ${asked} times)`);
    got = await ask();
    check(got !== null && got[0] === -1280, `the program is still answered: ${got}`);
    check(asked === 3, `one read for it (read ${asked} times)`);
    ext.disable();
    check(await ask() === null, 'nothing answers once it is switched off');
    ext.enable();
    got = await ask();
    check(got !== null && got[0] === -1280, `switched on again, it answers again: ${got}`);
    ext.disable();
}

const loop = new GLib.MainLoop(null, false);
main().catch(e => {
    print(`FAIL: ${e}\n${e.stack}`);
    failures++;
}).finally(() => loop.quit());
loop.run();
print(`${form}: ${failures ? 'failed' : 'passed'}`);
System.exit(failures ? 1 : 0);
