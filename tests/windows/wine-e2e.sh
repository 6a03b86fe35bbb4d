#!/bin/sh
# wine-e2e.sh DRIVER EXE SCENARIO OUTDIR [DRIVER_ARGS...]: plays SCENARIO with pelvoran-e2e
# against the Windows program EXE under Wine, on the current (private) X
# display. The Wine prefix gets the settings of wine-settings.reg (system
# colours, double-click time) once; the headless render the pictures are
# compared with uses the same colours.
set -eu
[ $# -ge 4 ] || { echo "usage: wine-e2e.sh DRIVER EXE SCENARIO OUTDIR [DRIVER_ARGS...]" >&2; exit 2; }
driver=$1 exe=$2 scenario=$3 out=$4
shift 4
here=$(cd "$(dirname "$0")" && pwd)
e2e=$here/../e2e
if [ ! -f "$exe" ]; then
    echo "wine-e2e.sh: $exe is missing: \`make windows\` builds it" >&2
    exit 1
fi

prefix=$("$e2e/wine-run.sh" --init)
settings=$here/wine-settings.reg
marker=$prefix/.pelvoran-settings-$(cksum <"$settings" | cut -d' ' -f1)
if [ ! -f "$marker" ]; then
    # regedit takes a Windows path; Wine's drive Z: is the Unix root.
    reg=$(printf 'Z:%s' "$settings" | tr / '\\')
    "$e2e/wine-run.sh" regedit /S "$reg"
    # The registry reaches the disk when the wineserver ends by itself.
    WINEPREFIX=$prefix /usr/lib/wine/wineserver -w
    touch "$marker"
fi

colours=$(sed -n 's/^"\(ButtonFace\|ButtonShadow\|ButtonHilight\|WindowText\)"="\([0-9]*\) \([0-9]*\) \([0-9]*\)"/\1 \2 \3 \4/p' \
    "$settings" | while read -r name r g b; do
        case $name in
        ButtonFace) name=BtnFace ;;
        ButtonShadow) name=BtnShadow ;;
        ButtonHilight) name=BtnHighlight ;;
        esac
        printf -- '--color %s=%02X%02X%02X ' "$name" "$r" "$g" "$b"
    done)
mkdir -p "$out"
exec "$driver" --wine --sim-args "$colours" --out "$out" "$@" "$exe" "$scenario"
