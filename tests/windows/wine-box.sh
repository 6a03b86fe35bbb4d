#!/bin/sh
# wine-box.sh EXE CAPTION TITLE: the error box of the program under Wine, on
# the current (private) X display with a window manager and a second X
# screen, where the pointer cannot be read (GetCursorPos fails and leaves no
# error code), which opens the box.
#
# Checked here:
#   - the box shows the program's own text alone: Windows gave no code, so
#     it names none;
#   - after every way of minimising and restoring the program while the box
#     is open (the window manager's minimise and the taskbar entry;
#     ShowWindow(SW_MINIMIZE) from inside Windows, as a taskbar or Win+M
#     does, then WM_SYSCOMMAND SC_RESTORE or ShowWindow(SW_RESTORE)), the box
#     is shown, is the active window, and lies above the tool window: in the
#     window manager's stacking order and in Windows' own order of windows;
#   - Return closes it.
# Needs PELVORAN_WINE_DESK (wine-desk.exe), which acts from inside Wine.
set -u
me=wine-box.sh
. "$(dirname "$0")/desk-checks.sh"
desk=${PELVORAN_WINE_DESK:-}
[ -f "$desk" ] || { echo "$me: PELVORAN_WINE_DESK (wine-desk.exe) is missing" >&2; exit 1; }
# Whether window $1 lies above window $2 in the window manager's stacking
# order (listed from the bottom up).
stacked_above() {
    order=$(xprop -root _NET_CLIENT_LIST_STACKING 2>/dev/null | sed 's/.*# //' | tr -d ' ' | tr ',' '\n')
    upper=$(echo "$order" | grep -n -x "$(printf '%#x' "$1")" | cut -d: -f1)
    lower=$(echo "$order" | grep -n -x "$(printf '%#x' "$2")" | cut -d: -f1)
    [ -n "$upper" ] && [ -n "$lower" ] && [ "$upper" -gt "$lower" ]
}
desk() { "$windows/wine-run.sh" "$desk" "$@" 2>/dev/null | tr -d '\r'; }

"$(dirname "$0")/wine-prefix.sh" "$exe" >/dev/null || exit 1
pid=""
finish() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
    "$windows/wine-stop.sh"
}
trap finish EXIT

win="" app="" box=""
found() {
    win=$(find_windows "$caption" | head -n 1)
    app=$(for w in $(find_windows "$title"); do is_dialog "$w" || echo "$w"; done | head -n 1)
    [ -n "$win" ] && [ -n "$app" ] && mapped "$win"
}
found_box() {
    box=$(for w in $(find_windows "$title"); do is_dialog "$w" && mapped "$w" && echo "$w"; done | head -n 1)
    [ -n "$box" ]
}

"$windows/wine-run.sh" "$exe" &
pid=$!
if ! until_ok 60 found; then
    fail "window captioned \"$caption\" shown"
    echo "$passed passed, $failed failed"
    exit 1
fi
# The pointer on the second X screen opens the box; back on the first, the
# ticks read it again and the box stays.
xdotool mousemove --screen 1 20 20
check 'until_ok 10 found_box' "the error box opened"
xdotool mousemove --screen 0 5 5
sleep 0.5
text=$(desk box | sed -n 's/^wine-desk: box text: //p')
check '[ "$text" = "Die Mauszeigerposition kann nicht gelesen werden." ]' \
    "the box names no code Windows did not give: \"$text\""

# restored HOW: the box comes back above the tool window, active.
restored() {
    check 'until_ok 5 mapped "$win"' "$1: the tool window is shown again"
    check 'until_ok 5 mapped "$box"' "$1: the error box is shown"
    check 'until_ok 5 active_is "$box"' "$1: the error box is the active window"
    check 'until_ok 5 stacked_above "$box" "$win"' \
        "$1: the error box lies above the tool window (window manager)"
    check '[ "$(desk box | sed -n "s/^wine-desk: box //p" | tail -n 1)" = above ]' \
        "$1: the error box lies above the tool window (Windows)"
}
minimised() {
    check 'until_ok 5 iconic "$app"' "$1: the application is iconic"
    check 'until_ok 5 unmapped "$win"' "$1: the tool window is hidden"
    sleep 0.5
}
xdotool windowminimize "$app"
minimised "window manager's minimise"
wmctrl -i -a "$app"
restored "window manager's minimise, taskbar entry"

desk minimize >/dev/null
minimised "ShowWindow(SW_MINIMIZE)"
desk restore syscommand >/dev/null
restored "ShowWindow(SW_MINIMIZE), SC_RESTORE"

desk minimize >/dev/null
minimised "ShowWindow(SW_MINIMIZE) again"
desk restore show >/dev/null
restored "ShowWindow(SW_MINIMIZE), ShowWindow(SW_RESTORE)"


# The key goes where Windows' keyboard focus is, which X does not show.
xdotool key Return
check 'until_ok 5 unmapped "$box"' "Return closes the error box"
close_program

echo "$passed passed, $failed failed"
[ $failed -eq 0 ]
