// Only the program may ask: on Wayland no other program can see where the
// pointer is, and the extension must not open that to every client of the
// session bus. A caller is the program when the process the bus names for
// its connection runs one of these files (the build puts in the installed
// program's path; the copy the tests install adds the build's own).
const PROGRAMS = [@PELVORAN_GNOME_CALLERS@];
const ACCESS_DENIED = 'org.freedesktop.DBus.Error.AccessDenied';

// The process id the bus has for `sender`'s connection (0 when it cannot tell).
function callerPid(connection, sender) {
    return new Promise(resolve => {
        connection.call('org.freedesktop.DBus', '/org/freedesktop/DBus', 'org.freedesktop.DBus',
            'GetConnectionUnixProcessID', new GLib.Variant('(s)', [sender]),
            new GLib.VariantType('(u)'), Gio.DBusCallFlags.NONE, -1, null, (conn, result) => {
                try {
                    resolve(conn.call_finish(result).deepUnpack()[0]);
                } catch (e) {
                    resolve(0);
                }
            });
    });
}

// Whether process `pid` runs the program. A program file replaced while it
// runs (an upgrade) shows as "PATH (deleted)": still the program's path.
function runsProgram(pid) {
    if (!pid)
        return false;
    let exe;
    try {
        exe = GLib.file_read_link(`/proc/${pid}/exe`);
    } catch (e) {
        return false;
    }
    return PROGRAMS.includes(exe.replace(/ \(deleted\)$/, ''));
}

// Answers the program and refuses everyone else. A connection found to be
// the program's is remembered (the bus never hands its unique name to
// another connection), so its later questions are answered at once; a few
// are kept, for the program and a copy or two beside it.
class Gate {
    constructor() {
        this._programs = [];
    }

    answer(invocation, reply) {
        const sender = invocation.get_sender();
        if (this._programs.includes(sender)) {
            invocation.return_value(reply());
            return;
        }
        callerPid(invocation.get_connection(), sender).then(pid => {
            if (!runsProgram(pid)) {
                invocation.return_dbus_error(ACCESS_DENIED,
                    'Only HLV_Pelvoran may ask for the pointer');
                return;
            }
            this._programs.push(sender);
            if (this._programs.length > 4)
                this._programs.shift();
            invocation.return_value(reply());
        });
    }
}
