#!/bin/sh
# kwin-script.sh PROGRAM POINTER: run inside with-kwin (at scale 1); POINTER
# is pelvoran-kwin-pointer, which clicks through KWin. The KWin script the program
# loads lives exactly as long as the program: it is there while the program
# runs (and its file is gone from the runtime folder), and gone after every
# way the program can end: closed, SIGTERM, SIGINT, killed outright (the
# script stops by itself), the X connection lost. A script stopped from
# outside gives one error box, and the program loads a new one by itself.
set -u
prog=$1
pointer=$2
for tool in xdotool xwininfo wmctrl dbus-send; do
    command -v $tool >/dev/null 2>&1 || { echo "$tool is not installed"; exit 1; }
done
failed=0
pid=""
check() {  # check CONDITION_STATUS TEXT
    if [ "$1" -eq 0 ]; then echo "ok: $2"; else echo "FAIL: $2"; failed=1; fi
}

# The scripts KWin runs now, one object each: /N in KWin 5, /Scripting/ScriptN in KWin 6.
scripts() {
    {
        dbus-send --session --print-reply --dest=org.kde.KWin / \
            org.freedesktop.DBus.Introspectable.Introspect 2>/dev/null |
            grep -o '<node name="[0-9][0-9]*"/>' | sed 's|.*"\([0-9]*\)".*|/\1|'
        dbus-send --session --print-reply --dest=org.kde.KWin /Scripting \
            org.freedesktop.DBus.Introspectable.Introspect 2>/dev/null |
            grep -o '<node name="Script[0-9][0-9]*"/>' | sed 's|.*"\(Script[0-9]*\)".*|/Scripting/\1|'
    } | sort
}
count_scripts() { scripts | wc -l; }
# The running program's boxes, by its process (_NET_WM_PID) as well as the
# caption: GNOME 44+ frames X windows in windows of its own that carry the
# client's title.
box_ids() { xdotool search --all --pid "$pid" --name '^Hlv_pelvoran$' 2>/dev/null; }
boxes() { box_ids | wc -l; }
# wait_for SECONDS COMMAND...: true as soon as COMMAND is.
wait_for() {
    limit=$(($1 * 20)); shift
    i=0
    until "$@"; do
        [ $i -ge $limit ] && return 1
        sleep 0.05; i=$((i + 1))
    done
}
scripts_are() { [ "$(count_scripts)" -eq "$1" ]; }
has_window() { xdotool search --all --pid "$1" --name '^Halvessan Pelvoran' >/dev/null 2>&1; }
ended() { ! kill -0 "$1" 2>/dev/null; }

start_program() {
    # A shell starts background jobs with SIGINT ignored; the program keeps
    # an ignored SIGINT ignored, so it gets the default back here.
    env --default-signal=INT "$prog" 2>>"$XDG_RUNTIME_DIR/../program.err" &
    pid=$!
    wait_for 10 has_window $pid || { echo "FAIL: no window from $prog"; cat "$XDG_RUNTIME_DIR/../program.err"; exit 1; }
}

base=$(count_scripts)
echo "KWin runs $base script(s) of its own"

# While it runs: one script more, its file already gone, no notice.
start_program
wait_for 5 scripts_are $((base + 1))
check $? "one script more while the program runs ($(count_scripts))"
ls "$XDG_RUNTIME_DIR"/pelvoran-*.js >/dev/null 2>&1
check $((! $?)) "the script file is gone from the runtime folder once KWin has read it"
sleep 1
[ "$(boxes)" -eq 0 ]
check $? "no notice where KWin gives the pointer"

# Closed through the window manager.
wmctrl -c 'Halvessan Pelvoran'
wait_for 5 ended $pid
check $? "closed through the window manager"
kill -KILL $pid 2>/dev/null
wait $pid; code=$?
check $code "exit code 0 after closing"
wait_for 2 scripts_are "$base"
check $? "closing unloads the script"

for sig in TERM INT; do
    start_program
    wait_for 5 scripts_are $((base + 1))
    kill -$sig $pid
    wait_for 5 ended $pid
    check $? "SIG$sig ends the program"
    kill -KILL $pid 2>/dev/null
    wait $pid; code=$?
    check $code "exit code 0 after SIG$sig"
    wait_for 2 scripts_are "$base"
    check $? "SIG$sig unloads the script"
done

# Killed outright: the script notices its calls go unanswered and goes.
start_program
wait_for 5 scripts_are $((base + 1))
kill -KILL $pid
wait $pid 2>/dev/null
killed=$(date +%s%N)
wait_for 10 scripts_are "$base"
check $? "a killed program's script stops by itself ($((($(date +%s%N) - killed) / 1000000)) ms)"

# Stopped from outside: one box, then a new script without any help.
start_program
wait_for 5 scripts_are $((base + 1))
script=$(scripts | tail -n1)
dbus-send --session --print-reply --dest=org.kde.KWin "$script" org.kde.kwin.Script.stop >/dev/null
wait_for 2 scripts_are "$base"
check $? "the script was stopped from outside"
has_box() { [ "$(boxes)" -ge 1 ]; }
no_box() { [ "$(boxes)" -eq 0 ]; }
wait_for 6 has_box
check $? "an error box within seconds"
wait_for 5 scripts_are $((base + 1))
check $? "a new script loaded by the program itself"
sleep 3
[ "$(boxes)" -eq 1 ]
check $? "exactly one box ($(boxes))"
# OK, as a user presses it: a click through the compositor (KWin 6 hands
# XTest's key presses to no X client). The button is centred 24 pixels above
# the box's bottom edge (ui/error_box.cpp); at scale 1 X pixels are KWin's.
box=$(box_ids | head -n1)
geometry=$(xwininfo -id "$box" 2>/dev/null)
bx=$(echo "$geometry" | sed -n 's/.*Absolute upper-left X: *//p')
by=$(echo "$geometry" | sed -n 's/.*Absolute upper-left Y: *//p')
bw=$(echo "$geometry" | sed -n 's/.*Width: *//p')
bh=$(echo "$geometry" | sed -n 's/.*Height: *//p')
if [ -n "$bx" ] && [ -n "$bh" ]; then
    echo "click $((bx + bw / 2)) $((by + bh - 24))" | "$pointer" | grep -qx ok
    check $? "a click on OK through KWin at $((bx + bw / 2)),$((by + bh - 24))"
else
    check 1 "the box's place ($box)"
fi
wait_for 3 no_box
check $? "the box dismissed"
sleep 3
[ "$(boxes)" -eq 0 ]
check $? "no box after it: the new script answers"
kill -TERM $pid
wait_for 5 ended $pid
wait_for 2 scripts_are "$base"
check $? "and exit unloads the new script"

# The X connection lost: Xwayland ends under the program.
start_program
wait_for 5 scripts_are $((base + 1))
xwayland=$(pgrep -x Xwayland -P "$KWIN_PID" | head -n1)
if [ -n "$xwayland" ]; then
    kill -KILL "$xwayland"
    wait_for 5 ended $pid
    check $? "the program ends with its X connection"
    wait_for 2 scripts_are "$base"
    check $? "a lost X connection unloads the script"
else
    check 1 "Xwayland of this session not found"
fi

[ $failed -eq 0 ] && echo "all passed" || echo "some failed"
exit $failed
