#!/bin/sh
# wine-taskbar.sh EXE CAPTION TITLE: the application window and the tool
# window under Wine, on the current (private) X display with a window manager.
#
# Wine gives every Windows top-level window an X window and tells the window
# manager which of them belong on a taskbar. Checked here: only the
# application window (titled TITLE, with the key icon) is a taskbar entry and
# the tool window (CAPTION) belongs to it; minimising hides the tool window
# and iconifies the application; activating the application's entry, as a
# taskbar click does, brings the tool window back pinned or not as it was;
# closing ends the program with exit code 0.
set -u
me=wine-taskbar.sh
. "$(dirname "$0")/desk-checks.sh"
has_state() { xprop -id "$1" _NET_WM_STATE 2>/dev/null | grep -q "$2"; }
lacks_state() { ! has_state "$1" "$2"; }
find_window() { xdotool search --all --pid "$pid" --name "^$1\$" 2>/dev/null | head -n 1; }

# The prefix as every Wine test has it (and the reason, if EXE cannot run here).
"$(dirname "$0")/wine-prefix.sh" "$exe" >/dev/null || exit 1
"$windows/wine-run.sh" "$exe" &
pid=$!
finish() {
    kill "$pid" 2>/dev/null
    "$windows/wine-stop.sh"
}
trap finish EXIT

win=""
found_tool() { win=$(find_window "$caption") && [ -n "$win" ] && mapped "$win"; }
if ! until_ok 60 found_tool; then
    fail "window captioned \"$caption\" shown"
    echo "$passed passed, $failed failed"
    exit 1
fi
app=$(find_window "$title")
check '[ -n "$app" ]' "application window titled \"$title\" exists"

check 'has_state "$win" _NET_WM_STATE_SKIP_TASKBAR' "the tool window has no taskbar entry"
check 'lacks_state "$app" _NET_WM_STATE_SKIP_TASKBAR' "the application window is a taskbar entry"
check 'xprop -id "$win" WM_TRANSIENT_FOR | grep -qi "$(printf "%#x" "$app")"' \
    "the tool window belongs to the application window"
check 'xprop -id "$app" _NET_WM_ICON | grep -q "Icon (32 x 32)"' \
    "the application window carries the icon (32 x 32 among its sizes)"
check 'has_state "$win" _NET_WM_STATE_ABOVE' "pinned at start"

# minimise_restore PINNED: minimise through the window manager, then activate
# the application's entry; the tool window must come back as it was.
minimise_restore() {
    xdotool windowminimize "$win"
    check 'until_ok 5 unmapped "$win"' "minimised ($1): the tool window is hidden"
    check 'until_ok 5 iconic "$app"' "minimised ($1): the application is iconic"
    wmctrl -i -a "$app"
    check 'until_ok 5 mapped "$win"' "restored ($1): the tool window is shown again"
    if [ "$1" = pinned ]; then
        check 'until_ok 2 has_state "$win" _NET_WM_STATE_ABOVE' "restored: still pinned"
    else
        check 'until_ok 2 lacks_state "$win" _NET_WM_STATE_ABOVE' "restored: still not pinned"
    fi
}
minimise_restore pinned

# Unpin with a click on the pin picture (the client's top-left 20 x 20).
# Wine draws the frame inside the X window: equal borders left, right and
# bottom, the caption above.
eval "$(xwininfo -id "$win" | sed -n \
    -e 's/.*Absolute upper-left X: *\(-*[0-9]*\)/wx=\1/p' \
    -e 's/.*Absolute upper-left Y: *\(-*[0-9]*\)/wy=\1/p' \
    -e 's/.*Width: *\([0-9]*\)/ww=\1/p' \
    -e 's/.*Height: *\([0-9]*\)/wh=\1/p')"
border=$(((ww - 255) / 2))
# The pointer rests on the pin a moment before the press, as a person's
# would: a press at the very moment of the move was now and then lost
# under Wine's 32-bit half in emulation.
xdotool mousemove $((wx + border + 11)) $((wy + wh - border - 73 + 11))
sleep 0.3
xdotool click 1
check 'until_ok 3 lacks_state "$win" _NET_WM_STATE_ABOVE' "a click on the pin unpins"
minimise_restore "not pinned"

# A person's hand takes a moment from the taskbar to the close button; a
# close at the very moment of the restore was now and then not answered.
sleep 0.3
wmctrl -i -c "$win"
code=""
# Ended: gone, or a zombie waiting to be reaped (kill -0 still reaches those).
ended() { [ ! -r /proc/$pid/stat ] || sed 's/.*) //' /proc/$pid/stat | grep -q '^Z'; }
if until_ok 20 ended; then
    wait "$pid"
    code=$?
else
    # What a failure needs to be understood: the program's threads and what
    # became of its windows.
    ps -L -o pid,lwp,stat,wchan:20,args -p "$pid" | cut -c1-160
    for w in "$win" "$app"; do
        xwininfo -id "$w" 2>&1 | grep -E 'xwininfo:|Map State'
        xprop -id "$w" WM_STATE _NET_WM_STATE 2>&1
    done
fi
check '[ "$code" = 0 ]' "closed through the window manager: exit code ${code:-none (still running)}"

echo "$passed passed, $failed failed"
[ $failed -eq 0 ]
