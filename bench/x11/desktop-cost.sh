#!/bin/sh
# What the whole X11 desktop pays for the program: the CPU of the X server
# (a private Xvfb), the window manager (openbox) and the program, with the
# pointer at rest for 10 s, then moved through XTest for 10 s at 125 Hz and
# 10 s at 1000 Hz (a gaming mouse's rate); once without the program and once
# with it, one after the other on the same display. CPU is the scheduler's
# run time (/proc/PID/schedstat) per second of each phase; wake-ups are the
# program's voluntary context switches per second.
# Usage: bench/x11/desktop-cost.sh BUILD_DIR [PHASE_SECONDS]
set -eu
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
BUILD=$(cd "${1:-build}" && pwd)
PHASE=${2:-10}
PROGRAM=$BUILD/window/HLV_Pelvoran
MOVER=$BUILD/bench/x11/pelvoran-pointer-mover
for f in "$PROGRAM" "$MOVER"; do
    [ -x "$f" ] || { echo "desktop-cost: $f is not built (PELVORAN_BENCH=ON)"; exit 1; }
done
if [ "${DESKTOP_COST_INSIDE:-}" != 1 ]; then
    DESKTOP_COST_INSIDE=1 exec "$ROOT/tests/e2e/with-xvfb" "$0" "$BUILD" "$PHASE"
fi

# with-xvfb started the X server and runs this script: the server is our sibling.
XSERVER=$(ps -o pid=,comm= --ppid "$PPID" | awk '$2 == "Xvfb" { print $1 }')
WM=${WITH_XVFB_WM_PID:-}
[ -n "$XSERVER" ] || { echo "desktop-cost: the Xvfb of this display not found"; exit 1; }

cpu_ns() { [ -n "$1" ] && awk '{ print $1 }' "/proc/$1/schedstat" 2>/dev/null || echo 0; }
wakeups() {
    [ -n "$1" ] || { echo 0; return; }
    cat /proc/"$1"/task/*/status 2>/dev/null | awk '/^voluntary_ctxt_switches:/ { s += $2 } END { print s + 0 }'
}
# phase NAME PROGRAM_PID COMMAND...: runs COMMAND (a rest or the mover) and
# prints one row: CPU ms/s of the server, the window manager, the program,
# their sum, and the program's wake-ups per second.
phase() {
    name=$1 prog=$2
    shift 2
    x0=$(cpu_ns "$XSERVER"); w0=$(cpu_ns "$WM"); p0=$(cpu_ns "$prog"); v0=$(wakeups "$prog")
    "$@"
    x1=$(cpu_ns "$XSERVER"); w1=$(cpu_ns "$WM"); p1=$(cpu_ns "$prog"); v1=$(wakeups "$prog")
    awk -v n="$name" -v s="$PHASE" -v x=$((x1 - x0)) -v w=$((w1 - w0)) -v p=$((p1 - p0)) \
        -v v=$((v1 - v0)) 'BEGIN {
        printf "%-28s %8.2f %8.2f %8.2f %8.2f %10.1f\n", n, x / 1e6 / s, w / 1e6 / s,
            p / 1e6 / s, (x + w + p) / 1e6 / s, v / s }'
}
rows() {
    label=$1 prog=$2
    phase "$label, at rest" "$prog" sleep "$PHASE"
    phase "$label, 125 Hz" "$prog" "$MOVER" "$PHASE" 125
    phase "$label, 1000 Hz" "$prog" "$MOVER" "$PHASE" 1000
}

echo "CPU in ms per second; wake-ups of the program per second"
printf "%-28s %8s %8s %8s %8s %10s\n" "" "Xvfb" "openbox" "program" "sum" "wake-ups/s"
sleep 1
rows "without the program" ""
"$PROGRAM" & P=$!
trap 'kill $P 2>/dev/null || true' EXIT
sleep 2
rows "with the program" "$P"
kill $P
wait $P 2>/dev/null || true
trap - EXIT
