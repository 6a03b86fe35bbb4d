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

# Close both windows the way a user does: through the window manager.
for id in $(wmctrl -l | awk -v p="$caption_pattern" 'index($0, p) { print $1 }'); do
    wmctrl -i -c "$id"
done
wait "$plain"
plain_rc=$?
wait "$checked"
checked_rc=$?

echo "resident memory: ${rss_start} KB after ${checkpoint} s, ${rss_end} KB after ${seconds} s"
fail=0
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
