#!/bin/sh
# wine-icon.sh EXE TITLE DPI ICO: the icons the program gives its application
# window at DPI dots per inch under Wine (which hands them to X as
# _NET_WM_ICON): for each size the system asks for, an image of full colour,
# not a 16-colour image because it happens to have that size. At 192 dots
# per inch the system asks for 64 and 32 pixels; the icon file ICO has a
# 64-pixel image in 16 colours and a 48-pixel image in full colour. Full
# colour: at least as many colours as ICO's 32-bit image of that size shows,
# more than 16 where it has none.
set -u
[ $# -eq 4 ] || { echo "usage: wine-icon.sh EXE TITLE DPI ICO" >&2; exit 2; }
exe=$1 title=$2 dpi=$3 ico=$4
windows=$(cd "$(dirname "$0")" && pwd)
[ -f "$exe" ] || { echo "wine-icon.sh: $exe is missing: \`make windows\` builds it" >&2; exit 1; }
settings=$(mktemp)
trap 'rm -f "$settings"' EXIT
printf 'dpi %s\n' "$dpi" >"$settings"
"$(dirname "$0")/wine-prefix.sh" "$exe" "$settings" >/dev/null || exit 1
"$windows/wine-run.sh" "$exe" &
pid=$!
trap 'rm -f "$settings"; kill "$pid" 2>/dev/null; "$windows/wine-stop.sh"' EXIT

app=""
n=600
while [ $n -gt 0 ]; do
    app=$(xdotool search --all --pid "$pid" --name "^$title\$" 2>/dev/null | head -n 1)
    [ -n "$app" ] && xprop -id "$app" _NET_WM_ICON 2>/dev/null | grep -q Icon && break
    sleep 0.1
    n=$((n - 1))
done
[ -n "$app" ] || { echo "FAIL: no application window titled \"$title\""; exit 1; }

# The images as Wine set them: width, height, then ARGB pixels, repeated.
xprop -id "$app" -notype 32c _NET_WM_ICON | python3 -c '
import struct, sys

def opaque_colours(argb):
    return len({p & 0xFFFFFF for p in argb if p >> 24 == 255})

# The colours of the 32-bit images of the icon file, by size.
data = open(sys.argv[1], "rb").read()
full = {}
for k in range(struct.unpack_from("<H", data, 4)[0]):
    w, _h, _c, _r, _p, bits, size, off = struct.unpack_from("<BBBBHHII", data, 6 + 16 * k)
    if bits == 32:
        header = struct.unpack_from("<I", data, off)[0]
        rows = [struct.unpack_from("<%dI" % w, data, off + header + 4 * w * y) for y in range(w)]
        full[w] = opaque_colours([p for row in rows for p in row])

text = sys.stdin.read()
values = [int(v) & 0xFFFFFFFF for v in text.split("=", 1)[1].replace(",", " ").split()]
sizes, failed, i = [], 0, 0
while i + 2 <= len(values):
    w, h = values[i], values[i + 1]
    pixels = values[i + 2:i + 2 + w * h]
    i += 2 + w * h
    # Colours of the opaque pixels: what shows.
    colours = opaque_colours(pixels)
    sizes.append(w)
    wanted = full.get(w, 17)
    ok = colours >= wanted
    failed += not ok
    print(("ok: " if ok else "FAIL: ") + f"{w}x{h} image shows {colours} colours ({wanted} or more wanted)")
want = sorted(int(s) for s in sys.argv[2:])
ok = sorted(sizes) == want
failed += not ok
print(("ok: " if ok else "FAIL: ") + f"image sizes {sorted(sizes)} (wanted {want})")
sys.exit(1 if failed else 0)
' "$ico" $((32 * dpi / 96)) $((16 * dpi / 96))
