#!/bin/sh
# What a Wayland desktop pays for the program: the CPU of the compositor
# (kwin_wayland or gnome-shell, with its Xwayland), the session bus
# (dbus-daemon) and the program, the program's wake-ups (voluntary context
# switches of all its threads, /proc/PID/task/*/status), and the messages on
# the session bus, with the pointer at rest for PHASE seconds, then moved
# through the compositor at about 125 and about 1000 moves a second; once
# without the program and once with it, in one private session. KWin's
# pointer is moved through its fake input, GNOME Shell's through mutter's
# RemoteDesktop (tests/wayland/gnome_pointer.py --stream; GNOME runs the
# build's extension, switched on before the shell starts). CPU is the scheduler's
# run time (/proc/PID/schedstat) per second; bus messages per second are
# counted by dbus-monitor in a second run of each phase, apart from the CPU
# figures (the monitor makes the bus copy every message).
# Usage: bench/wayland/desktop-cost.sh BUILD_DIR kwin|gnome [PHASE_SECONDS]
set -eu
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
BUILD=$(cd "${1:-build}" && pwd)
DESKTOP=${2:-kwin}
PHASE=${3:-10}
PROGRAM=$BUILD/window/HLV_Pelvoran
case $DESKTOP in
kwin)
    MOVER=$BUILD/tests/wayland/pelvoran-kwin-pointer
    MOVER_ARGS=""
    COMPOSITOR=org.kde.KWin
    SESSION="$ROOT/tests/wayland/with-kwin" ;;
gnome)
    MOVER=$ROOT/tests/wayland/gnome_pointer.py
    MOVER_ARGS=--stream  # each move sent without waiting for mutter's answer
    COMPOSITOR=org.gnome.Shell
    # The extension's forms as the build made them (each answers the
    # build's program).
    SESSION="$ROOT/tests/wayland/with-gnome --extension $BUILD/window/gnome-extension" ;;
*) echo "usage: desktop-cost.sh BUILD_DIR kwin|gnome [PHASE_SECONDS]"; exit 2 ;;
esac
for f in "$PROGRAM" "$MOVER"; do
    [ -x "$f" ] || { echo "desktop-cost: $f is not built"; exit 1; }
done
if [ "${DESKTOP_COST_INSIDE:-}" != 1 ]; then
    # shellcheck disable=SC2086
    DESKTOP_COST_INSIDE=1 exec $SESSION "$0" "$BUILD" "$DESKTOP" "$PHASE"
fi

bus_pid() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.GetConnectionUnixProcessID "string:$1" | awk '/uint32/ { print $2 }'
}
BUS=$(bus_pid org.freedesktop.DBus)
COMP=$(bus_pid $COMPOSITOR)
XWAYLAND=$(ps -o pid=,comm= --ppid "$COMP" | awk '$2 == "Xwayland" { print $1 }')
cpu_ns() { [ -n "$1" ] && awk '{ print $1 }' "/proc/$1/schedstat" 2>/dev/null || echo 0; }
# The voluntary context switches of all of a process's threads.
wakeups() {
    [ -n "$1" ] && cat /proc/"$1"/task/*/status 2>/dev/null |
        awk '/^voluntary_ctxt_switches/ { n += $2 } END { print n + 0 }' || echo 0
}
# count_messages COMMAND...: runs COMMAND while a bus monitor counts every
# message on the session bus; prints the count per second.
count_messages() {
    log=$(mktemp)
    dbus-monitor --session --profile >"$log" 2>/dev/null &
    mon=$!
    sleep 0.5
    t0=$(date +%s%N)
    "$@"
    t1=$(date +%s%N)
    kill $mon
    wait $mon 2>/dev/null || true
    awk -v s="$(((t1 - t0) / 1000000))" '$1 ~ /^(mc|mr|sig|err)$/ { n++ }
        END { printf "%.1f", n / (s / 1000) }' "$log"
    rm -f "$log"
}
# moves SECONDS HZ: HZ "X Y" lines a second, on a circle around the desktop's middle.
moves() {
    python3 -c '
import math, sys, time
secs, hz = float(sys.argv[1]), int(sys.argv[2])
start = time.monotonic()
for i in range(int(secs * hz)):
    a = i * 2 * math.pi / 1260 * 1000 / hz
    print(int(640 + 400 * math.cos(a)), int(400 + 300 * math.sin(a)), flush=True)
    time.sleep(max(0, start + (i + 1) / hz - time.monotonic()))
' "$1" "$2"
}
move() { moves "$PHASE" "$1" | "$MOVER" $MOVER_ARGS >/dev/null; }
# phase NAME PROGRAM_PID COMMAND...: one row.
phase() {
    name=$1 prog=$2
    shift 2
    k0=$(cpu_ns "$COMP"); x0=$(cpu_ns "$XWAYLAND"); b0=$(cpu_ns "$BUS"); p0=$(cpu_ns "$prog")
    w0=$(wakeups "$prog")
    t0=$(date +%s%N)
    "$@"
    t1=$(date +%s%N)
    k1=$(cpu_ns "$COMP"); x1=$(cpu_ns "$XWAYLAND"); b1=$(cpu_ns "$BUS"); p1=$(cpu_ns "$prog")
    w1=$(wakeups "$prog")
    awk -v n="$name" -v s="$(((t1 - t0) / 1000000))" -v k=$((k1 - k0 + x1 - x0)) \
        -v b=$((b1 - b0)) -v p=$((p1 - p0)) -v w=$((w1 - w0)) -v m="$(count_messages "$@")" 'BEGIN {
        s /= 1000
        printf "%-28s %9.2f %9.2f %8.2f %8.2f %11.1f %9.1f\n", n, k / 1e6 / s, b / 1e6 / s,
            p / 1e6 / s, (k + b + p) / 1e6 / s, m, w / s }'
}
rows() {
    phase "$1, at rest" "$2" sleep "$PHASE"
    phase "$1, 125 Hz" "$2" move 125
    phase "$1, 1000 Hz" "$2" move 1000
}
echo "CPU in ms per second (the compositor with its Xwayland; dbus-daemon; the program); session bus messages per second; the program's wake-ups per second"
printf "%-28s %9s %9s %8s %8s %11s %9s\n" "" "$DESKTOP" "bus" "program" "sum" "messages/s" "wake-ups"
sleep 3  # the desktop settles after its start, as the program after its own
rows "without the program" ""
"$PROGRAM" 2>/dev/null &
P=$!
trap 'kill $P 2>/dev/null || true' EXIT
sleep 3
rows "with the program" "$P"
kill $P
wait $P 2>/dev/null || true
trap - EXIT
