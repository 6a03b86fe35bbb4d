#!/bin/sh
# make bench: every benchmark, medians of repeated runs.
# Usage: tools/bench.sh BUILD_DIR
set -eu
BUILD=${1:-build}
ROOT=$(cd "$(dirname "$0")/.." && pwd)
REPS="--benchmark_repetitions=10 --benchmark_report_aggregates_only=true"

echo "== Machine"
uname -srm
grep -m1 'model name' /proc/cpuinfo 2>/dev/null || true
echo "cores: $(nproc)"

echo
echo "== Measurement core (medians)"
"$BUILD/bench/measure/measure_bench" $REPS 2>/dev/null | grep -E '^Benchmark|_median'

echo
echo "== Window tick on the headless platform (medians; px_per_tick = pixels presented)"
"$BUILD/bench/window/window_bench" $REPS 2>/dev/null | grep -E '^Benchmark|_median'

if [ -x "$ROOT/bench/x11/process-bench.sh" ]; then
    echo
    echo "== Whole programs on one Xvfb"
    "$ROOT/bench/x11/process-bench.sh" "$BUILD"
    echo
    echo "== What the X11 desktop pays (Xvfb, openbox, the program)"
    "$ROOT/bench/x11/desktop-cost.sh" "$BUILD"
fi

if command -v kwin_wayland >/dev/null 2>&1 && [ -x "$BUILD/tests/wayland/pelvoran-kwin-pointer" ]; then
    echo
    echo "== The program in a KDE Plasma (KWin) Wayland session"
    "$ROOT/bench/wayland/kwin-bench.sh" "$BUILD"
    echo
    echo "== What the KWin desktop pays (KWin, the session bus, the program)"
    "$ROOT/bench/wayland/desktop-cost.sh" "$BUILD" kwin
fi

if command -v gnome-shell >/dev/null 2>&1; then
    echo
    echo "== What the GNOME desktop pays (GNOME Shell, the session bus, the program)"
    "$ROOT/bench/wayland/desktop-cost.sh" "$BUILD" gnome
fi

echo
echo "== Windows program size"
if [ ! -f "$ROOT/dist/win32/HLV_Pelvoran.exe" ]; then
    make -C "$ROOT" --no-print-directory windows >/dev/null
fi
tmp=$(mktemp)
i686-w64-mingw32-strip -o "$tmp" "$ROOT/dist/win32/HLV_Pelvoran.exe"
size=$(stat -c %s "$tmp")
rm -f "$tmp"
echo "dist/win32/HLV_Pelvoran.exe stripped: $size bytes ($((size / 1024)) KB; target <= 300 KB)"
