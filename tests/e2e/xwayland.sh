#!/bin/sh
# xwayland.sh WITH_XVFB PROGRAM
# Under Xwayland (a headless weston) the program says once, in its own box
# captioned with the application title, that it can count only movement over
# X windows, and runs on; on a plain X server (Xvfb) it says nothing.
set -u
with_xvfb=$1
prog=$2
for tool in weston Xwayland xdotool; do
    command -v $tool >/dev/null 2>&1 || { echo "$tool is not installed"; exit 1; }
done
tmp=$(mktemp -d "${TMPDIR:-/tmp}/xwayland.XXXXXX")
weston_pid=""
prog_pid=""
cleanup() {
    [ -n "$prog_pid" ] && kill -9 "$prog_pid" 2>/dev/null
    [ -n "$weston_pid" ] && kill "$weston_pid" 2>/dev/null && wait "$weston_pid" 2>/dev/null
    rm -rf "$tmp"
}
trap cleanup EXIT

# windows TITLE_REGEX: how many windows with that exact caption exist now.
windows() {
    xdotool search --name "$1" 2>/dev/null | wc -l
}

# 1. Xwayland: the notice box appears, once, beside the main window.
mkdir -m 700 "$tmp/run"
XDG_RUNTIME_DIR="$tmp/run" weston --backend=headless-backend.so --xwayland \
    --socket=pelvoran-test --width=1280 --height=1024 >"$tmp/weston.log" 2>&1 &
weston_pid=$!
i=0
until display=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$tmp/weston.log") &&
    [ -n "$display" ]; do
    [ $i -ge 400 ] && { echo "weston announced no X display:"; cat "$tmp/weston.log"; exit 1; }
    sleep 0.05; i=$((i + 1))
done
echo "Xwayland on $display"
DISPLAY=$display "$prog" 2>"$tmp/stderr" &
prog_pid=$!
export DISPLAY=$display
i=0
until [ "$(windows '^Hlv_pelvoran$')" -ge 1 ]; do
    if [ $i -ge 600 ] || ! kill -0 $prog_pid 2>/dev/null; then
        echo "no box captioned Hlv_pelvoran under Xwayland; standard error:"
        cat "$tmp/stderr"
        exit 1
    fi
    sleep 0.05; i=$((i + 1))
done
sleep 1  # a second box would come now
boxes=$(windows '^Hlv_pelvoran$')
mains=$(windows '^Halvessan Pelvoran')
echo "Xwayland: $boxes box(es) captioned Hlv_pelvoran, $mains main window(s)"
[ "$boxes" -eq 1 ] || { echo "expected exactly one box"; exit 1; }
[ "$mains" -eq 1 ] || { echo "expected the main window beside the box"; exit 1; }
kill -0 $prog_pid 2>/dev/null || { echo "the program ended"; exit 1; }
kill -9 $prog_pid
prog_pid=""
unset DISPLAY

# 2. A plain X server: no notice.
# shellcheck disable=SC2016
"$with_xvfb" sh -c '
    "$1" 2>/dev/null &
    pid=$!
    i=0
    until [ "$(xdotool search --name "^Halvessan Pelvoran" 2>/dev/null | wc -l)" -ge 1 ]; do
        [ $i -ge 600 ] && { echo "the window never appeared on Xvfb"; kill -9 $pid; exit 1; }
        sleep 0.05; i=$((i + 1))
    done
    sleep 1
    boxes=$(xdotool search --name "^Hlv_pelvoran\$" 2>/dev/null | wc -l)
    kill -9 $pid
    echo "Xvfb: $boxes box(es) captioned Hlv_pelvoran"
    [ "$boxes" -eq 0 ] || { echo "expected no box on a plain X server"; exit 1; }
' sh "$prog"
