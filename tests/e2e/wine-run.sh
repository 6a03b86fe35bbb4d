#!/bin/sh
# wine-run.sh EXE [ARGS...]: runs a 64-bit Windows program under wine64 in a
# private Wine prefix, made on first use and reused after (making one takes
# several seconds and about 700 MB).
# wine-run.sh --init: only makes the prefix, and prints its path.
#
# The prefix is $PELVORAN_WINEPREFIX (the tests put it in the build folder);
# without it, a prefix of this user under the temporary folder. HOME points
# beside the prefix, because a new prefix links its user folders into HOME.
# wine-stop.sh ends this prefix's wineserver and nothing else.
set -eu
[ $# -ge 1 ] || { echo "usage: wine-run.sh EXE [ARGS...] | --init" >&2; exit 2; }

prefix=${PELVORAN_WINEPREFIX:-${TMPDIR:-/tmp}/pelvoran-wine-$(id -u)/prefix}
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver
# NOTE: call wine64 itself; the `wine` wrapper fails with "Exec format
# error" where the 32-bit half of Wine is installed but cannot run.
[ -x "$wine" ] || wine=$(command -v wine64) || { echo "wine-run.sh: wine64 not found" >&2; exit 127; }
[ -x "$wineserver" ] || wineserver=$(command -v wineserver) || { echo "wine-run.sh: wineserver not found" >&2; exit 127; }

mkdir -p "$(dirname "$prefix")" "$prefix.home"
export WINEPREFIX="$prefix" HOME="$prefix.home" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

# Made once, under a lock so that two runs cannot both start making it.
if [ ! -f "$prefix/.pelvoran-ready" ]; then
    (
        flock 9
        if [ ! -f "$prefix/.pelvoran-ready" ]; then
            "$wine" wineboot --init >/dev/null 2>&1 || true
            "$wineserver" -w
            [ -f "$prefix/system.reg" ] || { echo "wine-run.sh: could not make the prefix $prefix" >&2; exit 1; }
            touch "$prefix/.pelvoran-ready"
        fi
    ) 9>"$prefix.lock"
fi

if [ "$1" = "--init" ]; then
    echo "$prefix"
    exit 0
fi
exec "$wine" "$@"
