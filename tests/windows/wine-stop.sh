#!/bin/sh
# wine-stop.sh: ends the wineserver of wine-run.sh's private prefix (and with
# it whatever still runs there) and waits until it is gone. Other prefixes'
# wineservers are left alone.
set -u
prefix=${PELVORAN_WINEPREFIX:-${TMPDIR:-/tmp}/pelvoran-wine-$(id -u)/prefix}
wineserver=/usr/lib/wine/wineserver
[ -x "$wineserver" ] || wineserver=$(command -v wineserver) || exit 0
[ -d "$prefix" ] || exit 0
export WINEPREFIX="$prefix" HOME="$prefix.home"
"$wineserver" -k 2>/dev/null
"$wineserver" -w 2>/dev/null
exit 0
