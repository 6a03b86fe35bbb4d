#!/bin/sh
# The program in a private KWin session (Xwayland, the pointer read through
# its KWin script): CPU time and wake-ups per second while the pointer rests
# and while it moves (100 moves a second through KWin's fake input), and its
# memory. Wake-ups are the context switches of /proc/PID/status (voluntary +
# involuntary): each return from poll() is one.
# Usage: bench/wayland/kwin-bench.sh BUILD_DIR [SECONDS]
set -eu
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
BUILD=$(cd "${1:-build}" && pwd)
SECS=${2:-10}
PROGRAM=$BUILD/window/HLV_Pelvoran
MOVER=$BUILD/tests/wayland/pelvoran-kwin-pointer
for f in "$PROGRAM" "$MOVER"; do
    [ -x "$f" ] || { echo "kwin-bench: $f is not built"; exit 1; }
done
if [ "${KWIN_BENCH_INSIDE:-}" != 1 ]; then
    KWIN_BENCH_INSIDE=1 exec "$ROOT/tests/wayland/with-kwin" "$0" "$BUILD" "$SECS"
fi

cpu_ns() { awk '{ print $1 }' "/proc/$1/schedstat"; }
switches() { awk '/^(non)?voluntary_ctxt_switches:/ { n += $2 } END { print n }' "/proc/$1/status"; }
uss_kb() { awk '/^Private_(Clean|Dirty):/ { u += $2 } END { print u }' "/proc/$1/smaps_rollup"; }
# moves SECONDS: 100 "X Y" lines a second, on a circle around the desktop's middle.
moves() {
    awk -v n="$(($1 * 100))" 'BEGIN {
        for (i = 0; i < n; i++) {
            printf "%d %d\n", 640 + 400 * cos(i / 50), 300 + 200 * sin(i / 50)
            fflush(); system("sleep 0.01")
        }
    }'
}

"$PROGRAM" 2>/dev/null &
P=$!
trap 'kill $P 2>/dev/null || true' EXIT
sleep 3

n0=$(cpu_ns $P); s0=$(switches $P)
sleep "$SECS"
n1=$(cpu_ns $P); s1=$(switches $P)
moves "$SECS" | "$MOVER" >/dev/null
n2=$(cpu_ns $P); s2=$(switches $P)
uss=$(uss_kb $P)

awk -v secs="$SECS" -v rest_ns="$((n1 - n0))" -v rest_sw="$((s1 - s0))" \
    -v move_ns="$((n2 - n1))" -v move_sw="$((s2 - s1))" -v uss="$uss" 'BEGIN {
    printf "Session: private kwin_wayland --virtual --xwayland, 1280x1024; %d s each\n", secs
    printf "%-22s %14s %14s\n", "HLV_Pelvoran", "CPU", "wake-ups"
    printf "%-22s %9.2f ms/s %11.1f /s\n", "pointer resting", rest_ns / 1e6 / secs, rest_sw / secs
    printf "%-22s %9.2f ms/s %11.1f /s\n", "pointer moving 100 Hz", move_ns / 1e6 / secs, move_sw / secs
    printf "USS with the session bus library loaded: %d KB\n", uss
}'
