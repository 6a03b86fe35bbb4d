#!/bin/sh
# one-notice.sh PROGRAM: the program shows exactly one box at start (the
# notice of a session it cannot count everywhere in) and runs on.
set -u
prog=$1
"$prog" 2>/dev/null &
pid=$!
trap 'kill -9 $pid 2>/dev/null' EXIT
i=0
until [ "$(xdotool search --name '^Hlv_pelvoran$' 2>/dev/null | wc -l)" -ge 1 ]; do
    if [ $i -ge 200 ] || ! kill -0 $pid 2>/dev/null; then
        echo "FAIL: no box captioned Hlv_pelvoran"; exit 1
    fi
    sleep 0.05; i=$((i + 1))
done
sleep 1  # a second box would come now
boxes=$(xdotool search --name '^Hlv_pelvoran$' 2>/dev/null | wc -l)
mains=$(xdotool search --name '^Halvessan Pelvoran' 2>/dev/null | wc -l)
echo "$boxes box(es), $mains main window(s)"
[ "$boxes" -eq 1 ] && [ "$mains" -eq 1 ] && kill -0 $pid 2>/dev/null
