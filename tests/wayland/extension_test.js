// Loads one form of the GNOME Shell extension in gjs, with GNOME Shell's
// own parts stood in for (`global`, and for the ES-module form the
// Extension base class), and asks it for the pointer on the session bus
// from a connection of its own, as the program does; and has it watch for
// the first move, as the program does when its sampler sleeps.
// gjs -m extension_test.js esm|legacy DIR PATH INTERFACE METHOD WATCH SIGNAL
// (DIR holds the built extension.js; PATH, INTERFACE, METHOD, WATCH and
// SIGNAL are the program's names for the object it asks)
import Gio from 'gi://Gio';
import GLib from 'gi://GLib';
import System from 'system';

const [form, dir, PATH, IFACE, METHOD, WATCH, SIGNAL] = System.programArgs;

let asked = 0;
let pointer = [321, 654];
// Mutter's cursor tracker: emit() is a move of the pointer.
const tracker = {
    handlers: new Map(),
    next: 1,
    connect(signal, handler) {
        if (signal === 'position-invalidated')
            this.handlers.set(this.next, handler);
        return this.next++;
    },
    disconnect(id) {
        this.handlers.delete(id);
    },
    emit() {
        for (const handler of [...this.handlers.values()])
            handler();
    },
};
globalThis.global = {
    get_pointer() {
        asked++;
        return [...pointer, 0];
    },
    backend: {get_cursor_tracker: () => tracker},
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
function connect() {
    return Gio.DBusConnection.new_for_address_sync(address,
        Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT |
        Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, null, null);
}
const asker = connect();
const shell = Gio.DBus.session.get_unique_name();

// The signals `connection` receives from the shell, as [x, y, time, watch].
function received(connection) {
    const list = [];
    connection.signal_subscribe(shell, IFACE, SIGNAL, PATH, null, Gio.DBusSignalFlags.NONE,
        (conn, sender, path, iface, name, params) => list.push(params.deepUnpack()));
    return list;
}

// Asks the extension to watch from (x, y); true when it took the watch.
function watch(connection, x, y, serial) {
    return new Promise(resolve => {
        connection.call(shell, PATH, IFACE, WATCH, new GLib.Variant('(iiu)', [x, y, serial]),
            null, Gio.DBusCallFlags.NONE, 2000, null, (conn, result) => {
                try {
                    conn.call_finish(result);
                    resolve(true);
                } catch (e) {
                    resolve(false);
                }
            });
    });
}

// Moves the pointer to (x, y) as mutter would tell of it.
function move(x, y) {
    pointer = [x, y];
    tracker.emit();
}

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
function askAsAnother(...call) {
    return new Promise(resolve => {
        const proc = Gio.Subprocess.new(['gdbus', 'call', '--session', '--dest', shell,
            '--object-path', PATH, '--method', ...call.length ? call : [`${IFACE}.${METHOD}`]],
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
    await watching(ext);
    ext.disable();
    check(await ask() === null, 'nothing answers once it is switched off');
    ext.enable();
    got = await ask();
    check(got !== null && got[0] === pointer[0] && got[1] === pointer[1],
        `switched on again, it answers again: ${got}`);
    ext.disable();
}

// The watch for the first move, which lets the program's sampler sleep.
async function watching(ext) {
    const signals = received(asker);
    const others = received(connect());
    check(tracker.handlers.size === 0, 'the tracker is not listened to before a watch');
    // Asked from where the pointer is: nothing until it moves, once, then
    // nothing more (nor anything listening) until asked again.
    pointer = [100, 200];
    check(await watch(asker, 100, 200, 7), `${WATCH} is taken`);
    await pause(100);
    check(signals.length === 0 && tracker.handlers.size === 1,
        `no signal at rest, the tracker listened to: ${signals.length} signals, ` +
        `${tracker.handlers.size} handlers`);
    move(100, 200);
    await pause(100);
    check(signals.length === 0, 'a move that ends where it began sends nothing');
    const before = GLib.get_monotonic_time();
    move(101, 200);
    const after = GLib.get_monotonic_time();
    move(150, 250);
    await pause(200);
    check(signals.length === 1, `the first move sends one signal: ${signals.length}`);
    const [x, y, time, serial] = signals[0] ?? [];
    check(x === 101 && y === 200 && serial === 7,
        `with the position and the watch's number: ${signals[0]}`);
    check(time >= before && time <= after, `and the move's monotonic time: ${before} <= ${time} <= ${after}`);
    check(tracker.handlers.size === 0, `then the tracker is left alone: ${tracker.handlers.size}`);
    check(others.length === 0, `no other connection gets it: ${others.length}`);
    // The pointer moved between the program's read and its request: the
    // signal comes at once.
    check(await watch(asker, 100, 200, 8), `${WATCH} again`);
    await pause(200);
    check(signals.length === 2 && signals[1][0] === 150 && signals[1][3] === 8,
        `a watch from an old position is answered at once: ${signals[1]}`);
    check(tracker.handlers.size === 0, `and ends: ${tracker.handlers.size}`);
    // Another program is refused and never watched for.
    const [status, said] = await askAsAnother(`${IFACE}.${WATCH}`, '150', '250', '9');
    check(status !== 0 && said.includes('org.freedesktop.DBus.Error.AccessDenied'),
        `another program may not watch: exit ${status}, ${said.trim()}`);
    check(tracker.handlers.size === 0, `nothing watches for it: ${tracker.handlers.size}`);
    // A program that leaves the bus while it waits ends its watch.
    const leaving = connect();
    check(await watch(leaving, 150, 250, 1), `${WATCH} from a second connection`);
    check(tracker.handlers.size === 1, 'which is watched for');
    leaving.close_sync(null);
    await pause(300);
    check(tracker.handlers.size === 0, `until it leaves the bus: ${tracker.handlers.size}`);
    // Switched off while the program waits: the program is told, so that
    // it reads again and finds the extension gone.
    check(await watch(asker, 150, 250, 10), `${WATCH} before switching off`);
    ext.disable();
    await pause(200);
    check(signals.length === 3 && signals[2][3] === 10,
        `switching off tells the waiting program: ${signals[2]}`);
    check(tracker.handlers.size === 0, `and leaves the tracker: ${tracker.handlers.size}`);
    ext.enable();
}

const loop = new GLib.MainLoop(null, false);
main().catch(e => {
    print(`FAIL: ${e}\n${e.stack}`);
    failures++;
}).finally(() => loop.quit());
loop.run();
print(`${form}: ${failures ? 'failed' : 'passed'}`);
System.exit(failures ? 1 : 0);
