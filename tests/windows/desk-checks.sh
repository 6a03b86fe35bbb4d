# desk-checks.sh: sourced by the Wine desk tests (wine-taskbar.sh, wine-box.sh,
# wine-minimised.sh) after they set `me` to their own name and take their
# arguments EXE CAPTION TITLE. Checks that EXE and the X tools are there,
# and gives the counters, polls, window predicates and the closing they use.
[ $# -eq 3 ] || { echo "usage: $me EXE CAPTION TITLE" >&2; exit 2; }
exe=$1 caption=$2 title=$3
windows=$(cd "$(dirname "$0")" && pwd)
[ -f "$exe" ] || { echo "$me: $exe is missing: \`make windows\` builds it" >&2; exit 1; }
for tool in xdotool wmctrl xprop xwininfo; do
    command -v $tool >/dev/null 2>&1 || { echo "$me: $tool is not installed" >&2; exit 1; }
done

failed=0
passed=0
ok() { echo "ok: $1"; passed=$((passed + 1)); }
fail() { echo "FAIL: $1"; failed=$((failed + 1)); }
check() { if eval "$1"; then ok "$2"; else fail "$2"; fi; }
# until_ok SECONDS COMMAND...: polls COMMAND every 0.1 s until it succeeds.
until_ok() {
    n=$(($1 * 10))
    shift
    while [ $n -gt 0 ]; do
        "$@" && return 0
        sleep 0.1
        n=$((n - 1))
    done
    return 1
}
mapped() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }
unmapped() { ! mapped "$1"; }
iconic() { xprop -id "$1" WM_STATE 2>/dev/null | grep -q 'window state: Iconic'; }
active_is() {
    [ "$(xprop -root _NET_ACTIVE_WINDOW 2>/dev/null | sed 's/.*# //')" = "$(printf '%#x' "$1")" ]
}
# Windows of the program (any process of this prefix) named exactly $1.
find_windows() { xdotool search --name "^$1\$" 2>/dev/null; }
is_dialog() { xprop -id "$1" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q DIALOG; }
# Closes the program's window $win, as the window manager's close does, and
# checks that the program (process $pid, a child of the test) ends with 0.
close_program() {
    wmctrl -i -c "$win"
    if until_ok 20 sh -c "! kill -0 $pid 2>/dev/null"; then
        wait "$pid"
        check '[ $? = 0 ]' "closed: exit code 0"
    else
        fail "closed: still running"
    fi
    pid=""
}
