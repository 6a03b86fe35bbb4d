#!/bin/sh
# x-server-killed.sh PROGRAM
# The X server dies under the running program: it must end within one second
# with a non-zero exit and exactly one line on standard error, which starts
# with the application title like every report of the program.
set -u
prog=$1
tmp=$(mktemp -d "${TMPDIR:-/tmp}/x-killed.XXXXXX")
xvfb_pid=""
cleanup() {
    [ -n "$xvfb_pid" ] && kill -9 "$xvfb_pid" 2>/dev/null
    rm -rf "$tmp"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1280x1024x24 -s 0 -nolisten tcp 3>"$tmp/display" >/dev/null 2>&1 &
xvfb_pid=$!
i=0
while [ ! -s "$tmp/display" ]; do
    [ $i -ge 100 ] && { echo "Xvfb did not start"; exit 2; }
    sleep 0.05; i=$((i + 1))
done
DISPLAY=":$(head -n1 "$tmp/display")"
export DISPLAY
# NOTE: as in with-xvfb: after a server of the same number was killed with -9,
# Xvfb can name its display a moment before it accepts connections.
i=0
until xwininfo -root >/dev/null 2>&1; do
    [ $i -ge 100 ] && { echo "Xvfb accepts no connection"; exit 2; }
    sleep 0.05; i=$((i + 1))
done

"$prog" 2>"$tmp/stderr" &
pid=$!
# Wait until the window is on the screen (generously: a loaded machine's
# first start can be slow), and say what there was if it never comes.
i=0
until xwininfo -root -tree 2>/dev/null | grep -q 'Halvessan Pelvoran'; do
    if [ $i -ge 400 ]; then
        echo "the window never appeared within 20 s"
        kill -0 "$pid" 2>/dev/null && echo "the program is still running" ||
            echo "the program has ended"
        echo "its standard error:"
        cat "$tmp/stderr"
        echo "the display's windows:"
        xwininfo -root -tree 2>&1 | head -n 20
        exit 1
    fi
    sleep 0.05; i=$((i + 1))
done
sleep 0.5  # a few ticks

kill -9 "$xvfb_pid"
killed_at=$(date +%s%N)
xvfb_pid=""
while kill -0 "$pid" 2>/dev/null; do
    now=$(date +%s%N)
    if [ $(((now - killed_at) / 1000000)) -gt 1000 ]; then
        echo "still running one second after the X server died"
        kill -9 "$pid"
        exit 1
    fi
    sleep 0.01
done
wait "$pid"
rc=$?
ended_ms=$((($(date +%s%N) - killed_at) / 1000000))
lines=$(wc -l <"$tmp/stderr")
echo "ended after ${ended_ms} ms with exit code $rc; standard error:"
cat "$tmp/stderr"
[ "$rc" -ne 0 ] || { echo "exit code 0 after losing the display"; exit 1; }
[ "$lines" -eq 1 ] || { echo "expected one line on standard error, got $lines"; exit 1; }
grep -q '^Hlv_pelvoran: ' "$tmp/stderr" || { echo "the line does not start with the title Hlv_pelvoran"; exit 1; }
exit 0
