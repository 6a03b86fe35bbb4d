#!/bin/sh
# extension-gjs.sh FORM FORMS_DIR PATH INTERFACE METHOD WATCH SIGNAL: runs
# extension_test.js on one form (esm or legacy) of the GNOME Shell extension
# as the build fills it in (FORMS_DIR/FORM/extension.js) in gjs, on a session
# bus of its own, asking PATH, INTERFACE, METHOD and WATCH, and receiving
# SIGNAL (the program's names).
# GNOME Shell's Extension base class, which the ES-module form imports from
# the shell's resources, is stood in for by a plain class. The list of the
# programs the extension answers is set to the gjs that asks.
set -eu
form=$1
src=$2
shift 2
here=$(cd "$(dirname "$0")" && pwd)
command -v gjs >/dev/null 2>&1 || { echo "gjs is not installed"; exit 1; }
tmp=$(mktemp -d "${TMPDIR:-/tmp}/extension-gjs.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
if [ "$form" = esm ]; then
    grep -q "^import {Extension} from 'resource:///org/gnome/shell/extensions/extension.js';" \
        "$src/esm/extension.js" || { echo "the ES-module form no longer imports Extension as expected"; exit 1; }
    sed "s|'resource:///org/gnome/shell/extensions/extension.js'|'./stub-extension.js'|" \
        "$src/esm/extension.js" >"$tmp/extension.js"
    cat >"$tmp/stub-extension.js" <<'JS'
export class Extension {
    constructor(metadata) {
        this.metadata = metadata;
        this.uuid = metadata.uuid;
        this.path = metadata.path;
    }
}
JS
else
    cp "$src/legacy/extension.js" "$tmp/extension.js"
fi
# The extension answers only the programs its list names: here the gjs that
# runs the test (its own questions), not gdbus (the foreign caller it starts).
grep -q "^const PROGRAMS = \[.*\];$" "$tmp/extension.js" ||
    { echo "the extension has no list of the programs it answers"; exit 1; }
gjs_exe=$(readlink -f "$(command -v gjs)")
sed -i "s|^const PROGRAMS = \[.*\];$|const PROGRAMS = ['$gjs_exe'];|" "$tmp/extension.js"
dbus-run-session -- gjs -m "$here/extension_test.js" "$form" "$tmp" "$@"
