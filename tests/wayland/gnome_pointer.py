#!/usr/bin/python3
"""pelvoran-gnome-pointer: moves GNOME Shell's pointer through mutter's
RemoteDesktop interface, as the end-to-end driver's pointer helper: reads
"X Y" lines (logical pixels) on standard input and answers "ok" after each
move.

mutter takes only relative moves from a session without a screen cast; they
are not accelerated. With --stream (the benches' mover, which reads lines
at the rate it is to move) each move is sent without waiting for mutter to
take it, and "ok" means only that it was sent. The pointer is first pushed into the top-left corner,
so that from then on its place is known without asking anybody. A session
lives as long as the connection that made it: one process makes every move.
"""
import sys
import time

import dbus

MUTTER = "org.gnome.Mutter.RemoteDesktop"
SESSION = MUTTER + ".Session"
STREAM = "--stream" in sys.argv[1:]
WIDTH, HEIGHT = (int(v) for v in ([a for a in sys.argv[1:] if a != "--stream"] or
                                  ["1280x1024"])[0].split("x"))


def main():
    bus = dbus.SessionBus()
    desktop = bus.get_object(MUTTER, "/org/gnome/Mutter/RemoteDesktop")
    path = desktop.CreateSession(dbus_interface=MUTTER)
    session = dbus.Interface(bus.get_object(MUTTER, path), SESSION)
    session.Start()
    session.NotifyPointerMotionRelative(-4.0 * WIDTH, -4.0 * HEIGHT)
    x, y = 0, 0
    for line in sys.stdin:
        try:
            tx, ty = (int(v) for v in line.split())
        except ValueError:
            print("bad line: " + line.strip(), flush=True)
            continue
        # The pointer stays on the desktop: a move beyond its edge stops there.
        tx = min(max(tx, 0), WIDTH - 1)
        ty = min(max(ty, 0), HEIGHT - 1)
        if (tx, ty) != (x, y):
            session.NotifyPointerMotionRelative(float(tx - x), float(ty - y),
                                                ignore_reply=STREAM)
            x, y = tx, ty
        if not STREAM:
            time.sleep(0.02)  # mutter handles the event on its next frame
        print("ok", flush=True)
    session.Stop()


if __name__ == "__main__":
    main()
