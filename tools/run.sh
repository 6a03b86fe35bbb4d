#!/bin/sh
# make run: starts HLV_Pelvoran on $DISPLAY. With no display reachable, plays
# a ten-second demo on a private Xvfb instead: the real program under a
# scripted pointer tour, a screenshot in BUILD/pelvoran-demo.png, and the
# final counts.
# Usage: tools/run.sh BUILD_DIR
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=$(cd "${1:-build}" && pwd)
PROGRAM=$BUILD/window/HLV_Pelvoran
DRIVER=$BUILD/tests/e2e/pelvoran-e2e

if [ ! -x "$PROGRAM" ]; then
    echo "run.sh: $PROGRAM is not built" >&2
    exit 1
fi

reachable() {
    [ -n "${DISPLAY:-}" ] || return 1
    if [ -x "$DRIVER" ]; then
        "$DRIVER" --probe
    elif command -v xdpyinfo >/dev/null 2>&1; then
        xdpyinfo >/dev/null 2>&1
    else
        return 0  # the program says so itself if it cannot connect
    fi
}

if reachable; then
    echo "Starting $PROGRAM on display $DISPLAY"
    exec "$PROGRAM"
fi

echo "No X display reachable (DISPLAY=${DISPLAY:-not set})."
echo "Running a 10-second demo on a private Xvfb instead: the real program,"
echo "a scripted pointer tour through XTest, then a screenshot."
if [ ! -x "$DRIVER" ]; then
    echo "run.sh: the demo needs $DRIVER (build with PELVORAN_TESTS=ON)" >&2
    exit 1
fi
LOG=$BUILD/pelvoran-demo.log
rm -f "$BUILD/pelvoran-demo.png"
status=0
# Each position of the tour is held for two of the program's sampling periods,
# as the build read it (CMakeLists.txt), like every other user of it outside C++.
PERIOD=$(sed -n 's/^PELVORAN_SAMPLING_PERIOD_MS:INTERNAL=//p' "$BUILD/CMakeCache.txt")
(cd "$BUILD" && "$ROOT/tests/e2e/with-xvfb" "$DRIVER" --out "$BUILD" --hold $((2 * PERIOD)) \
    "$PROGRAM" "$ROOT/tests/e2e/scenarios/demo.scn") >"$LOG" 2>&1 || status=$?

counts=$(grep '^dump: ' "$LOG" | tail -n 1 | sed 's/^dump: //')
summary=$(tail -n 1 "$LOG")
echo
echo "Final counts, from the headless replay of the same tour (pelvoran-sim):"
echo "  ${counts:-(none)}"
if grep -q '^ok: dump at line .*: window pixels equal the headless render' "$LOG"; then
    echo "The real window's pixels equal that replay, pixel for pixel, so it shows the same counts."
else
    echo "The real window did NOT match the replay; see $LOG"
fi
if [ -f "$BUILD/pelvoran-demo.png" ]; then
    echo "Screenshot of the window: $BUILD/pelvoran-demo.png"
fi
echo "Checks: $summary (details in $LOG)"
exit "$status"
