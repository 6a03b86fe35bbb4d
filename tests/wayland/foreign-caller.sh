#!/bin/sh
# foreign-caller.sh PATH INTERFACE METHOD CMD...: runs CMD (the driver with
# its program) while another program, gdbus, asks GNOME Shell's extension
# for the pointer twice a second. The extension must answer it never (it
# is refused with AccessDenied at least once, once the extension is up),
# and CMD's counts must stay exact.
set -u
path=$1 iface=$2 method=$3
shift 3
command -v gdbus >/dev/null 2>&1 || { echo "gdbus (libglib2.0-bin) is not installed"; exit 1; }
"$@" &
cmd=$!
asked=0 refused=0 answered=0
while kill -0 $cmd 2>/dev/null; do
    out=$(gdbus call --session --dest org.gnome.Shell --object-path "$path" \
        --method "$iface.$method" 2>&1)
    asked=$((asked + 1))
    case $out in
    *org.freedesktop.DBus.Error.AccessDenied*) refused=$((refused + 1)) ;;
    "("*) answered=$((answered + 1)); echo "another program was answered: $out" ;;
    esac
    sleep 0.5
done
wait $cmd
status=$?
echo "another program asked $asked times: refused $refused, answered $answered"
[ $answered -eq 0 ] && [ $refused -gt 0 ] || exit 1
exit $status
