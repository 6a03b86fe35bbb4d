#!/bin/sh
# Whole programs on one private Xvfb (with openbox), side by side:
# HLV_Pelvoran, xeyes (which also follows the pointer) and the floor (a bare
# Xlib loop asking for the pointer at 5 Hz). First 10 s with the pointer at
# rest: wake-ups, counted as context switches (voluntary and involuntary, of
# every thread, from /proc/PID/task/*/status); then 10 s of XTest motion at
# 20 Hz and 10 s at 250 Hz: CPU time (scheduler). With PELVORAN_BASELINE set
# to another build of the program, that one runs beside them too (before and
# after a change, in one run). Then 30 s of motion at 100 Hz.
# Prints memory at the end of the motion from /proc/PID/smaps_rollup: USS
# (Private_Clean + Private_Dirty, the memory only this process holds), PSS
# (that plus its proportional share of pages shared with other processes)
# and RSS (every resident page, shared library pages counted whole, so not
# what the program costs); CPU time over the motion (utime+stime from
# /proc/PID/stat, and the scheduler's nanosecond count from
# /proc/PID/schedstat); and the time from process start to the first drawn
# window (median of 5 starts, see first_frame.cpp).
# Usage: [PELVORAN_BASELINE=PROGRAM] bench/x11/process-bench.sh BUILD_DIR [SECONDS]
set -eu
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
BUILD=$(cd "${1:-build}" && pwd)
SECONDS_OF_MOTION=${2:-30}
PROGRAM=$BUILD/window/HLV_Pelvoran
FLOOR=$BUILD/bench/x11/pelvoran-pointer-floor
MOVER=$BUILD/bench/x11/pelvoran-pointer-mover
FIRST=$BUILD/bench/x11/pelvoran-first-frame

for f in "$PROGRAM" "$FLOOR" "$MOVER" "$FIRST"; do
    [ -x "$f" ] || { echo "process-bench: $f is not built (PELVORAN_BENCH=ON)"; exit 1; }
done
if ! command -v xeyes >/dev/null 2>&1; then
    echo "process-bench: xeyes not installed (Debian package x11-apps)"
    exit 1
fi

if [ "${PROCESS_BENCH_INSIDE:-}" != 1 ]; then
    PROCESS_BENCH_INSIDE=1 exec "$ROOT/tests/e2e/with-xvfb" "$0" "$BUILD" "$SECONDS_OF_MOTION"
fi

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
cpu_ns() { awk '{ print $1 }' "/proc/$1/schedstat"; }
ctx_switches() {
    cat /proc/"$1"/task/*/status 2>/dev/null |
        awk '/^(nonvoluntary|voluntary)_ctxt_switches:/ { s += $2 } END { print s + 0 }'
}
# USS PSS RSS in kB.
memory_kb() {
    awk '/^Rss:/ { r = $2 } /^Pss:/ { p = $2 } /^Private_(Clean|Dirty):/ { u += $2 }
         END { print u, p, r }' "/proc/$1/smaps_rollup"
}

"$PROGRAM" & P=$!
xeyes & E=$!
"$FLOOR" & F=$!
B=
if [ -n "${PELVORAN_BASELINE:-}" ]; then
    "$PELVORAN_BASELINE" & B=$!
fi
trap 'kill $P $E $F $B 2>/dev/null || true' EXIT
sleep 2

# Rest, then motion at 20 Hz and at 250 Hz: one line per program.
phases=$(mktemp)
for pid in $P $E $F $B; do echo "$pid $(ctx_switches $pid)"; done >"$phases.c0"
sleep 10
for pid in $P $E $F $B; do echo "$pid $(ctx_switches $pid) $(cpu_ns $pid)"; done >"$phases.c1"
"$MOVER" 10 20
for pid in $P $E $F $B; do echo "$pid $(cpu_ns $pid)"; done >"$phases.c2"
"$MOVER" 10 250
for pid in $P $E $F $B; do echo "$pid $(cpu_ns $pid)"; done >"$phases.c3"
echo "Pointer at rest for 10 s, then XTest motion for 10 s at 20 Hz and 10 s at 250 Hz:"
printf "%-20s %14s %16s %17s\n" "program" "wake-ups/s" "CPU at 20 Hz" "CPU at 250 Hz"
for pid in $P $E $F $B; do
    case $pid in
        "$P") name=HLV_Pelvoran ;;
        "$E") name=xeyes ;;
        "$F") name="floor (5 Hz)" ;;
        *) name="baseline" ;;
    esac
    c0=$(awk -v p=$pid '$1 == p { print $2 }' "$phases.c0")
    set -- $(awk -v p=$pid '$1 == p { print $2, $3 }' "$phases.c1")
    c1=$1 n1=$2
    n2=$(awk -v p=$pid '$1 == p { print $2 }' "$phases.c2")
    n3=$(awk -v p=$pid '$1 == p { print $2 }' "$phases.c3")
    awk -v name="$name" -v c="$((c1 - c0))" -v a="$((n2 - n1))" -v b="$((n3 - n2))" 'BEGIN {
        printf "%-20s %14.1f %13.1f ms %14.1f ms\n", name, c / 10, a / 1e6, b / 1e6 }'
done
rm -f "$phases" "$phases".c*
[ -n "$B" ] && echo "baseline: $PELVORAN_BASELINE"
echo
p_t0=$(cpu_ticks $P); e_t0=$(cpu_ticks $E); f_t0=$(cpu_ticks $F)
p_n0=$(cpu_ns $P); e_n0=$(cpu_ns $E); f_n0=$(cpu_ns $F)
"$MOVER" "$SECONDS_OF_MOTION"
p_t1=$(cpu_ticks $P); e_t1=$(cpu_ticks $E); f_t1=$(cpu_ticks $F)
p_n1=$(cpu_ns $P); e_n1=$(cpu_ns $E); f_n1=$(cpu_ns $F)
p_mem=$(memory_kb $P); e_mem=$(memory_kb $E); f_mem=$(memory_kb $F)
b_mem=
[ -n "$B" ] && b_mem=$(memory_kb $B)
kill $P $E $F $B 2>/dev/null || true
wait $P $E $F $B 2>/dev/null || true
trap - EXIT

p_first=$("$FIRST" 5 "$PROGRAM")
e_first=$("$FIRST" 5 xeyes)
# The same without a window manager: what the program itself takes, without
# openbox's reparenting and framing before the first Expose.
p_first_nowm=$("$ROOT/tests/e2e/with-xvfb" --no-wm "$FIRST" 5 "$PROGRAM")
hz=$(getconf CLK_TCK)

awk -v secs="$SECONDS_OF_MOTION" -v hz="$hz" \
    -v p_mem="$p_mem" -v e_mem="$e_mem" -v f_mem="$f_mem" -v b_mem="$b_mem" \
    -v p_t="$((p_t1 - p_t0))" -v e_t="$((e_t1 - e_t0))" -v f_t="$((f_t1 - f_t0))" \
    -v p_n="$((p_n1 - p_n0))" -v e_n="$((e_n1 - e_n0))" -v f_n="$((f_n1 - f_n0))" \
    -v p_first="$p_first" -v e_first="$e_first" -v p_first_nowm="$p_first_nowm" 'BEGIN {
    split(p_mem, p, " "); split(e_mem, e, " "); split(f_mem, f, " ")
    printf "Display: private Xvfb 1280x1024x24 with openbox; %d s of pointer motion at 100 Hz\n", secs
    printf "Memory at the end of the motion (/proc/PID/smaps_rollup). USS: private pages only;\n"
    printf "PSS: USS plus a share of the shared pages; RSS counts shared library pages whole.\n"
    printf "%-14s %9s %9s %9s %12s %12s %12s\n", "program", "USS", "PSS", "(RSS)", "CPU (stat)", "CPU (sched)", "first frame"
    printf "%-14s %6d KB %6d KB %6d KB %9d ms %9.1f ms %9.1f ms\n", "HLV_Pelvoran", p[1], p[2], p[3], p_t * 1000 / hz, p_n / 1e6, p_first
    printf "%-14s %6d KB %6d KB %6d KB %9d ms %9.1f ms %9.1f ms\n", "xeyes", e[1], e[2], e[3], e_t * 1000 / hz, e_n / 1e6, e_first
    printf "%-14s %6d KB %6d KB %6d KB %9d ms %9.1f ms %12s\n", "floor (5 Hz)", f[1], f[2], f[3], f_t * 1000 / hz, f_n / 1e6, "no window"
    if (b_mem != "") {
        split(b_mem, b, " ")
        printf "%-14s %6d KB %6d KB %6d KB\n", "baseline", b[1], b[2], b[3]
    }
    ok = "met"; bad = "MISSED"
    printf "Targets:\n"
    printf "  USS <= 0.8 x xeyes (%d KB): %.2f x, %s\n", 0.8 * e[1], p[1] / e[1], (p[1] <= 0.8 * e[1] ? ok : bad)
    printf "  USS <= 2 x floor (%d KB): %.2f x, %s\n", 2 * f[1], p[1] / f[1], (p[1] <= 2 * f[1] ? ok : bad)
    printf "  PSS <= xeyes (%d KB): %.2f x, %s\n", e[2], p[2] / e[2], (p[2] <= e[2] ? ok : bad)
    ratio = f_n > 0 ? p_n / f_n : 0
    printf "  CPU <= 1.5 x floor (scheduler time): %.2f x, %s\n", ratio, (ratio <= 1.5 ? ok : bad)
    printf "  first frame <= 20 ms: %.1f ms, %s (without a window manager: %.1f ms)\n", p_first, (p_first <= 20 ? ok : bad), p_first_nowm
}'
