#!/bin/sh
# shell-versions.sh FORMS: FORMS is the build's folder of the GNOME Shell
# extension's forms (window/gnome-extension). Each form's metadata.json lists
# exactly the majors gnome-extension/shell-versions gives it, with no gap;
# and the GNOME Shell installed here (if any) has a major that a list
# holds: a GNOME release newer than the lists fails here at once, before a
# user finds the extension called out of date.
set -u
forms=$1
table=$forms/shell-versions
failed=0
check() {  # check STATUS TEXT...
    status=$1
    shift
    if [ "$status" -eq 0 ]; then echo "ok: $*"; else echo "FAIL: $*"; failed=1; fi
}
[ -f "$table" ] || { echo "FAIL: no $table: build the project first"; exit 1; }
rows=$(grep -v '^#' "$table" | grep .)
[ -n "$rows" ]
check $? "the table lists forms"
echo "$rows" | while read -r form majors; do
    meta=$(find "$forms/$form" -mindepth 2 -maxdepth 2 -name metadata.json | head -n1)
    built=$(tr -d '\n' <"$meta" 2>/dev/null | sed -n 's/.*"shell-version": *\[\([^]]*\)\].*/\1/p' |
        tr -d '" ' | tr ',' ' ')
    [ "$built" = "$majors" ]
    check $? "the $form form's metadata.json lists $majors (built: ${built:-nothing})"
    prev=""
    gap=""
    for m in $majors; do
        [ -z "$prev" ] || [ "$m" -eq $((prev + 1)) ] || gap="$gap $prev..$m"
        prev=$m
    done
    [ -z "$gap" ]
    check $? "the $form form's list has no gap${gap:+ (gaps:$gap)}"
done | tee "$forms/.shell-versions.out"
grep -q '^FAIL' "$forms/.shell-versions.out" && failed=1
rm -f "$forms/.shell-versions.out"
if command -v gnome-shell >/dev/null 2>&1; then
    version=$(gnome-shell --version 2>/dev/null)
    major=$(echo "$version" | sed -n 's/^GNOME Shell \([0-9]*\).*/\1/p')
    form=$(echo "$rows" | awk -v m="$major" '{ for (i = 2; i <= NF; i++) if ($i == m) print $1 }' | head -n1)
    if [ -n "$major" ] && [ -n "$form" ]; then
        check 0 "the installed $version is in the $form form's list"
    else
        check 1 "the installed ${version:-GNOME Shell} is in no list of gnome-extension/shell-versions:" \
            "test the extension on GNOME ${major:-?} and add it there"
    fi
else
    echo "no GNOME Shell installed here: only the lists were checked"
fi
[ $failed -eq 0 ] && echo "all passed"
exit $failed
