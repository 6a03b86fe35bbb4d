#!/bin/sh
# beside-another.sh PROGRAM CMD...: runs CMD (the driver with its own copy of
# the program) while a second copy of PROGRAM runs beside it, and kills that
# second copy outright after 3 seconds: the driven program's counts must not
# change by either.
set -u
prog=$1
shift
"$prog" 2>/dev/null &
other=$!
i=0
until xdotool search --all --pid $other --name '^Halvessan Pelvoran' >/dev/null 2>&1; do
    [ $i -ge 200 ] && { echo "the other program showed no window"; kill -9 $other; exit 1; }
    sleep 0.05; i=$((i + 1))
done
echo "the other program runs as $other"
(sleep 3 && kill -KILL $other && echo "the other program killed") &
killer=$!
"$@"
status=$?
kill $killer 2>/dev/null
kill -KILL $other 2>/dev/null
exit $status
