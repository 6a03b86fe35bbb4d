#!/bin/sh
# one-notice.sh PROGRAM: the program shows exactly one box at start (the
# notice of a session it cannot count everywhere in) and runs on.
set -u
prog=$1
"$prog" 2>/dev/null &
pid=$!
trap 'kill -9 $pid 2>/dev/null' EXIT
# The program's windows captioned $1: its process (_NET_WM_PID) as well as
# the caption, since GNOME 44+ frames each X window in a window of
# mutter-x11-frames that carries the client's title. Bounded, so that a
# server that stops answering fails the test rather than hanging it.
count() {
    timeout 5 xdotool search --all --pid $pid --name "$1" 2>/dev/null | wc -l
}
deadline=$(($(date +%s) + 20))
until [ "$(count '^Hlv_pelvoran$')" -ge 1 ]; do
    if [ "$(date +%s)" -ge $deadline ] || ! kill -0 $pid 2>/dev/null; then
        echo "FAIL: no box captioned Hlv_pelvoran within 20 s"; exit 1
    fi
    sleep 0.05
done
sleep 1  # a second box would come now
boxes=$(count '^Hlv_pelvoran$')
mains=$(count '^Halvessan Pelvoran')
echo "$boxes box(es), $mains main window(s)"
[ "$boxes" -eq 1 ] && [ "$mains" -eq 1 ] && kill -0 $pid 2>/dev/null
