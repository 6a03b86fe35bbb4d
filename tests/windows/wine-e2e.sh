#!/bin/sh
# wine-e2e.sh DRIVER EXE SCENARIO OUTDIR [DRIVER_ARGS...]: plays SCENARIO with pelvoran-e2e
# against the Windows program EXE under Wine, on the current (private) X
# display. wine-run.sh picks Wine's loader from EXE's machine type; a PE32
# that cannot run here fails with the reason. The prefix gets the settings of
# wine-prefix.sh: the system colours of wine-settings.reg (or of the file
# $PELVORAN_WINE_SETTINGS names), which the headless
# render the pictures are compared with uses too, the scenario's `dpi`, and
# Xinerama for the monitors when the scenario defines them.
set -eu
[ $# -ge 4 ] || { echo "usage: wine-e2e.sh DRIVER EXE SCENARIO OUTDIR [DRIVER_ARGS...]" >&2; exit 2; }
driver=$1 exe=$2 scenario=$3 out=$4
shift 4
here=$(cd "$(dirname "$0")" && pwd)
if [ ! -f "$exe" ]; then
    echo "wine-e2e.sh: $exe is missing: \`make windows\` builds it" >&2
    exit 1
fi

"$here/wine-prefix.sh" "$exe" "$scenario" >/dev/null
settings=${PELVORAN_WINE_SETTINGS:-$here/wine-settings.reg}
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
