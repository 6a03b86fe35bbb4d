#!/bin/sh
# wine-minimised.sh EXE CAPTION TITLE: the program minimised under Wine, on the
# current (private) X display with a window manager and a second X screen.
#
# Checked here:
#   - started to show minimised (`start /min`, as a shortcut set to
#     "Minimized" starts it): the application is iconic and the tool window
#     hidden until the taskbar entry is activated;
#   - minimised with the error box open (the pointer on the second X screen,
#     where it cannot be read), the box opened before the minimising or
#     while minimised, then restored through the taskbar entry (`wmctrl -a`
#     on the application window): the tool window and the box come back, the
#     box is the active window, and Return closes it.
set -u
me=wine-minimised.sh
. "$(dirname "$0")/desk-checks.sh"

"$(dirname "$0")/wine-prefix.sh" "$exe" >/dev/null || exit 1
pid=""
finish() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
    "$windows/wine-stop.sh"
}
trap finish EXIT

# start_program [/min]: starts EXE (through Wine's `start`, which passes the
# show state as Windows' own does) and finds its two windows.
win="" app=""
start_program() {
    # start.exe takes a Windows path; Wine's drive Z: is the Unix root.
    "$windows/wine-run.sh" start /wait "$@" "$(printf 'Z:%s' "$(realpath "$exe")" | tr / '\\')" &
    pid=$!
    found() {
        win=$(find_windows "$caption" | head -n 1)
        app=$(for w in $(find_windows "$title"); do is_dialog "$w" || echo "$w"; done | head -n 1)
        [ -n "$win" ] && [ -n "$app" ] && xprop -id "$app" WM_STATE 2>/dev/null | grep -q 'window state'
    }
    until_ok 60 found
}

# --- started minimised --------------------------------------------------------
if start_program /min; then
    check 'until_ok 5 iconic "$app"' "started minimised: the application is iconic"
    sleep 1
    check 'unmapped "$win"' "started minimised: the tool window stays hidden"
    wmctrl -i -a "$app"
    check 'until_ok 5 mapped "$win"' "restored: the tool window is shown"
    close_program
else
    fail "window captioned \"$caption\" created (started with /min)"
fi
"$windows/wine-stop.sh"

# --- minimised with the error box open -------------------------------------------
box=""
found_box() {
    box=$(for w in $(find_windows "$title"); do is_dialog "$w" && mapped "$w" && echo "$w"; done | head -n 1)
    [ -n "$box" ]
}
box_exists() {
    box=$(for w in $(find_windows "$title"); do is_dialog "$w" && echo "$w"; done | head -n 1)
    [ -n "$box" ]
}
# The pointer on the second X screen, where it cannot be read, opens the box;
# back on the first, the ticks read it again and the box stays.
open_box() {
    xdotool mousemove --screen 1 20 20
    check "until_ok 10 $1" "the error box opened ($2)"
    xdotool mousemove --screen 0 5 5
    sleep 0.5
}
minimise() {
    xdotool windowminimize "$app"
    check 'until_ok 5 iconic "$app"' "minimised ($1): the application is iconic"
    check 'until_ok 5 unmapped "$win"' "minimised ($1): the tool window is hidden"
}
# box_case ORDER: box-first (the box opens, then the user minimises) or
# minimised-first (the box opens while the program is minimised, as the
# ticks go on); then the taskbar entry is activated.
box_case() {
    if ! start_program; then
        fail "window captioned \"$caption\" created ($1)"
        return
    fi
    check 'until_ok 10 mapped "$win"' "started normally: the tool window is shown ($1)"
    if [ "$1" = box-first ]; then
        open_box found_box "$1"
        minimise "$1"
        check 'until_ok 5 unmapped "$box"' "minimised ($1): the error box is hidden"
    else
        minimise "$1"
        open_box box_exists "$1"
    fi
    sleep 0.5
    wmctrl -i -a "$app"
    check 'until_ok 5 mapped "$win"' "restored ($1): the tool window is shown again"
    check 'until_ok 5 mapped "$box"' "restored ($1): the error box is shown"
    check 'until_ok 5 active_is "$box"' "restored ($1): the error box is the active window"
    # The key goes where Windows' keyboard focus is, which X does not show.
    xdotool key Return
    check 'until_ok 5 unmapped "$box"' "Return closes the error box ($1)"
    close_program
    "$windows/wine-stop.sh"
}
box_case box-first
box_case minimised-first

echo "$passed passed, $failed failed"
[ $failed -eq 0 ]
