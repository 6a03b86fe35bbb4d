#!/bin/sh
# foreign-caller.sh PATH INTERFACE METHOD WATCH CMD...: runs CMD (the driver
# with its program) while another program, gdbus, asks GNOME Shell's
# extension for the pointer and to watch for the pointer's first move (the
# method WATCH) twice a second. The extension must answer it never (each
# method refuses it with AccessDenied at least once, once the extension is
# up), and CMD's counts must stay exact.
set -u
path=$1 iface=$2 method=$3 watch=$4
shift 4
command -v gdbus >/dev/null 2>&1 || { echo "gdbus (libglib2.0-bin) is not installed"; exit 1; }
"$@" &
cmd=$!
asked=0 refused=0 answered=0 watchRefused=0 watched=0
while kill -0 $cmd 2>/dev/null; do
    out=$(gdbus call --session --dest org.gnome.Shell --object-path "$path" \
        --method "$iface.$method" 2>&1)
    asked=$((asked + 1))
    case $out in
    *org.freedesktop.DBus.Error.AccessDenied*) refused=$((refused + 1)) ;;
    "("*) answered=$((answered + 1)); echo "another program was answered: $out" ;;
    esac
    out=$(gdbus call --session --dest org.gnome.Shell --object-path "$path" \
        --method "$iface.$watch" 0 0 1 2>&1)
    case $out in
    *org.freedesktop.DBus.Error.AccessDenied*) watchRefused=$((watchRefused + 1)) ;;
    "("*) watched=$((watched + 1)); echo "another program's watch was taken: $out" ;;
    esac
    sleep 0.5
done
wait $cmd
status=$?
echo "another program asked $asked times: refused $refused, answered $answered;" \
    "watch refused $watchRefused, taken $watched"
[ $answered -eq 0 ] && [ $refused -gt 0 ] && [ $watched -eq 0 ] && [ $watchRefused -gt 0 ] || exit 1
exit $status
