#!/bin/sh
# wine-prefix.sh EXE [SCENARIO]: makes wine-run.sh's private prefix fit to
# run EXE (failing with the reason when a PE32 cannot run here), gives it the
# settings of the Wine tests and prints its path. The settings:
#   - wine-settings.reg (system colours, double-click time), or the file
#     $PELVORAN_WINE_SETTINGS names instead;
#   - the scenario's `dpi D` before `start` (default 96), Wine's LogPixels;
#   - where Wine reads the monitors from: a scenario with `monitor` lines
#     has pelvoran-e2e divide the virtual X server's screen into RandR
#     monitors. Wine's RandR 1.4 code counts the screen's outputs, and a
#     virtual X server has one, so such monitors reach Wine only through
#     Xinerama (which the X server answers from its RandR monitors): for
#     those scenarios the prefix has UseXRandR=N, otherwise Wine's default.
# Every Wine test calls this first, so a test always finds the prefix as it
# asked for, whichever test ran before. The registry is only written when
# something changed (about 2.5 s).
set -eu
if [ $# -lt 1 ] || [ $# -gt 2 ]; then
    echo "usage: wine-prefix.sh EXE [SCENARIO]" >&2
    exit 2
fi
exe=$1 scenario=${2:-/dev/null}
if [ ! -r "$scenario" ]; then
    echo "wine-prefix.sh: cannot read $scenario" >&2
    exit 2
fi
# The scenario's `dpi` before its `start` (one after it is a change while running).
dpi=$(awk '$1 == "start" { exit } $1 == "dpi" && $2 ~ /^[0-9]+$/ { d = $2 } END { print d }' "$scenario")
dpi=${dpi:-96}
here=$(cd "$(dirname "$0")" && pwd)

prefix=$("$here/wine-run.sh" --init "$exe")

if grep -q '^[[:space:]]*monitor[[:space:]]' "$scenario"; then
    xrandr='"N"'
else
    xrandr='-'
fi
settings=$(
    cat "${PELVORAN_WINE_SETTINGS:-$here/wine-settings.reg}"
    printf '\n[HKEY_CURRENT_USER\\Control Panel\\Desktop]\n"LogPixels"=dword:%08x\n' "$dpi"
    printf '\n[HKEY_CURRENT_USER\\Software\\Wine\\X11 Driver]\n"UseXRandR"=%s\n' "$xrandr"
)
sum=$(printf '%s\n' "$settings" | cksum | cut -d' ' -f1)
marker=$prefix/.pelvoran-settings
if [ "$(cat "$marker" 2>/dev/null)" != "$sum" ]; then
    reg=$prefix/pelvoran-settings.reg
    printf '%s\n' "$settings" >"$reg"
    # regedit takes a Windows path; Wine's drive Z: is the Unix root.
    "$here/wine-run.sh" regedit /S "$(printf 'Z:%s' "$reg" | tr / '\\')"
    # The registry reaches the disk when the wineserver ends by itself.
    WINEPREFIX=$prefix /usr/lib/wine/wineserver -w
    echo "$sum" >"$marker"
fi
echo "$prefix"
