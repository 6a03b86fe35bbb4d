#!/bin/sh
# wine-no-display.sh EXE TITLE: with no X display, Wine cannot create windows;
# the program must say so in one line on standard error ("TITLE: ...") and
# end with a non-zero exit code, not wait for a window that does not exist.
set -u
[ $# -eq 2 ] || { echo "usage: wine-no-display.sh EXE TITLE" >&2; exit 2; }
exe=$1 title=$2
windows=$(cd "$(dirname "$0")" && pwd)
[ -f "$exe" ] || { echo "wine-no-display.sh: $exe is missing: \`make windows\` builds it" >&2; exit 1; }
# The prefix as every Wine test has it (and the reason, if EXE cannot run here).
"$(dirname "$0")/wine-prefix.sh" "$exe" >/dev/null || exit 1
err=$(mktemp)
trap 'rm -f "$err"; "$windows/wine-stop.sh"' EXIT

env -u DISPLAY -u WAYLAND_DISPLAY timeout 60 "$windows/wine-run.sh" "$exe" 2>"$err" >/dev/null
code=$?
echo "exit code $code; standard error:"
cat "$err"
if [ $code -eq 124 ]; then
    echo "FAIL: still running after 60 s"
    exit 1
fi
if [ $code -eq 0 ] || ! grep -q "^$title: ." "$err"; then
    echo "FAIL: expected a non-zero exit code and a line \"$title: <reason>\""
    exit 1
fi
echo "ok: reported and ended"
