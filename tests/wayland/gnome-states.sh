#!/bin/sh
# gnome-states.sh FORMS NOTICE: in a real GNOME Shell session for each state
# the shell can report of the extension, what the program tells the user
# (NOTICE is pelvoran-gnome-notice, FORMS the build's folder of the
# extension's forms): not installed, installed but off, out of date for
# this shell, failed with the shell's own error text.
set -u
forms=$1 notice=$2
here=$(cd "$(dirname "$0")" && pwd)
failed=0
tmp=$(mktemp -d "${TMPDIR:-/tmp}/gnome-states.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
major=$(gnome-shell --version | sed -n 's/^GNOME Shell \([0-9]*\).*/\1/p')
form=$(awk -v m="$major" '!/^#/ { for (i = 2; i <= NF; i++) if ($i == m) print $1 }' \
    "$forms/shell-versions" | head -n1)
[ -n "$form" ] || { echo "FAIL: GNOME Shell $major is in no list of $forms/shell-versions"; exit 1; }
ext=$(find "$forms/$form" -mindepth 1 -maxdepth 1 -type d | head -n1)
uuid=$(basename "$ext")

# expect NAME TEXT WITH-GNOME-ARGS...: the notice in that session holds TEXT.
expect() {
    name=$1 text=$2
    shift 2
    "$here/with-gnome" "$@" "$notice" >"$tmp/$name.out" 2>&1
    if grep -qF -- "$text" "$tmp/$name.out"; then
        echo "ok: $name: the notice says \"$text\""
    else
        echo "FAIL: $name: the notice lacks \"$text\":"
        cat "$tmp/$name.out"
        failed=1
    fi
}

expect not_installed '"make install"'
expect off "gnome-extensions enable $uuid" --extension-off "$ext"
grep -q "nicht eingeschaltet" "$tmp/off.out" || { echo "FAIL: off: not said to be off"; failed=1; }

# A copy whose list lacks this shell's major: the shell calls it out of date.
mkdir -p "$tmp/old"
cp -r "$ext" "$tmp/old/$uuid"
sed -i 's/"shell-version": *\[[^]]*\]/"shell-version": ["3.38"]/' "$tmp/old/$uuid/metadata.json"
expect out_of_date "Diese Sitzung läuft unter GNOME $major" --extension "$tmp/old/$uuid"
grep -q "neueres" "$tmp/out_of_date.out" || { echo "FAIL: out of date: no newer Pelvoran named"; failed=1; }

# A copy that throws when switched on: the shell's own error text.
mkdir -p "$tmp/broken"
cp -r "$ext" "$tmp/broken/$uuid"
sed -i 's/^\( *\)\(function \)\{0,1\}enable() {/&\n\1    throw new Error("Pelvoran test: enable fails");/' \
    "$tmp/broken/$uuid/extension.js"
expect failed "Pelvoran test: enable fails" --extension "$tmp/broken/$uuid"

[ $failed -eq 0 ] && echo "all passed" || echo "some failed"
exit $failed
