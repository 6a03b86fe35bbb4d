#!/bin/sh
# The program in a private KWin session (Xwayland, the pointer read through
# its KWin script): CPU time and wake-ups per second while the pointer rests
# and while it moves (about 100 moves a second through KWin's fake input),
# and its memory. Wake-ups are the voluntary context switches of
# /proc/PID/status (each sleep in poll() that ends is one); the involuntary
# ones (the program preempted by the compositor and the bus on a busy
# machine) are shown beside them.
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
wakeups() { awk '/^voluntary_ctxt_switches:/ { print $2 }' "/proc/$1/status"; }
preempted() { awk '/^nonvoluntary_ctxt_switches:/ { print $2 }' "/proc/$1/status"; }
uss_kb() { awk '/^Private_(Clean|Dirty):/ { u += $2 } END { print u }' "/proc/$1/smaps_rollup"; }
# moves SECONDS: 100 "X Y" lines a second, on a circle around the desktop's middle.
moves() {
    python3 -c '
import math, sys, time
start = time.monotonic()
for i in range(int(sys.argv[1]) * 100):
    print(int(640 + 400 * math.cos(i / 50)), int(300 + 200 * math.sin(i / 50)), flush=True)
    time.sleep(max(0, start + (i + 1) / 100 - time.monotonic()))
' "$1"
}

"$PROGRAM" 2>/dev/null &
P=$!
trap 'kill $P 2>/dev/null || true' EXIT
sleep 3

n0=$(cpu_ns $P); s0=$(wakeups $P); i0=$(preempted $P)
sleep "$SECS"
n1=$(cpu_ns $P); s1=$(wakeups $P); i1=$(preempted $P)
t1=$(date +%s%N)
moves "$SECS" | "$MOVER" >/dev/null
t2=$(date +%s%N)
n2=$(cpu_ns $P); s2=$(wakeups $P); i2=$(preempted $P)
uss=$(uss_kb $P)

awk -v secs="$SECS" -v move_secs="$(((t2 - t1) / 1000000))" -v moves="$((SECS * 100))" \
    -v rest_ns="$((n1 - n0))" -v rest_sw="$((s1 - s0))" -v rest_in="$((i1 - i0))" \
    -v move_ns="$((n2 - n1))" -v move_sw="$((s2 - s1))" -v move_in="$((i2 - i1))" -v uss="$uss" 'BEGIN {
    m = move_secs / 1000
    printf "Session: private kwin_wayland --virtual --xwayland, 1280x1024\n"
    printf "%-30s %12s %12s %12s\n", "HLV_Pelvoran", "CPU", "wake-ups", "preempted"
    printf "%-30s %7.2f ms/s %10.1f/s %10.1f/s\n", "pointer resting (" secs " s)", rest_ns / 1e6 / secs, rest_sw / secs, rest_in / secs
    printf "%-30s %7.2f ms/s %10.1f/s %10.1f/s\n", sprintf("pointer moving (%.0f moves/s)", moves / m), move_ns / 1e6 / m, move_sw / m, move_in / m
    printf "USS with the session bus library loaded: %d KB\n", uss
}'
