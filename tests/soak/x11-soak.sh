#!/bin/sh
# x11-soak.sh PROGRAM CHECKED_PROGRAM WIGGLE SECONDS CHECKPOINT
# Inside a display made by with-xvfb: runs the program twice while the
# pointer never rests: PROGRAM plain, and CHECKED_PROGRAM (PROGRAM itself, or
# its dynamic twin where PROGRAM is static) under valgrind memcheck. Passes when memcheck reports no error and
# no leak, and the plain run's resident memory at the end is within 64 KB of
# its value at CHECKPOINT seconds.
set -u
prog=$1 checked_prog=$2 wiggle=$3 seconds=$4 checkpoint=$5
caption_pattern='Halvessan Pelvoran'
tmp=$(mktemp -d "${TMPDIR:-/tmp}/x11-soak.XXXXXX")
trap 'rm -rf "$tmp"' EXIT

rss_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$1/status"; }

"$prog" 2>"$tmp/plain.err" &
plain=$!
valgrind --quiet --leak-check=full --show-leak-kinds=definite,indirect \
    --errors-for-leak-kinds=definite,indirect --error-exitcode=3 \
    "$checked_prog" 2>"$tmp/memcheck.log" &
checked=$!

"$wiggle" "$seconds" &
wiggle_pid=$!
sleep "$checkpoint"
rss_start=$(rss_kb "$plain")
wait "$wiggle_pid"
rss_end=$(rss_kb "$plain")

windows() { wmctrl -l | awk -v p="$caption_pattern" 'index($0, p) { print $1 }'; }
# Both windows are up by now; a copy under memcheck that is not, or that
# does not end, is ended after a bound rather than waited for without end.
i=0
while [ "$(windows | wc -l)" -lt 2 ] && [ $i -lt 300 ]; do sleep 0.1; i=$((i + 1)); done
shown=$(windows | wc -l)
# Close both windows the way a user does: through the window manager.
for id in $(windows); do
    wmctrl -i -c "$id"
done
sh -c 'sleep 60; kill -9 "$0" "$1"' "$plain" "$checked" >/dev/null 2>&1 &
watchdog=$!
wait "$plain"
plain_rc=$?
wait "$checked"
checked_rc=$?
pkill -P "$watchdog" sleep; kill "$watchdog" 2>/dev/null

echo "resident memory: ${rss_start} KB after ${checkpoint} s, ${rss_end} KB after ${seconds} s"
fail=0
if [ "$shown" -ne 2 ]; then
    echo "$shown of the 2 windows were shown after ${seconds} s"; fail=1
fi
if [ "$plain_rc" -ne 0 ]; then
    echo "the plain run exited with $plain_rc:"; cat "$tmp/plain.err"; fail=1
fi
if [ "$checked_rc" -ne 0 ]; then
    echo "memcheck run exited with $checked_rc:"; cat "$tmp/memcheck.log"; fail=1
fi
if [ -s "$tmp/memcheck.log" ]; then
    echo "memcheck reported:"; cat "$tmp/memcheck.log"; fail=1
fi
if [ $((rss_end - rss_start)) -gt 64 ]; then
    echo "resident memory grew by $((rss_end - rss_start)) KB"; fail=1
fi
[ $fail -eq 0 ] && echo "no leak, no error, memory flat"
exit $fail
