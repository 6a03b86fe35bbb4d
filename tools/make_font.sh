#!/bin/sh
# Rebuilds ui/font_data.inc with tools/make_font.cpp: a face for every size
# from 11 to 55 pixels, each from Liberation Sans 2 unless Arimo's hints keep
# the stems of that size more even (at 17 pixels, for one; docs/font.md lists
# them). Needs FreeType (Debian: libfreetype-dev) and the fonts
# (fonts-liberation2, fonts-croscore); the normal build needs none of them.
#   tools/make_font.sh [PREVIEW.png [SCALE]]
# docs/font-candidates.png, the comparison that chose the font, was drawn with
#   make_font --compare OUT.png 2 LiberationSans-Regular.ttf Arimo-Regular.ttf \
#       helvR12-ISO8859-1.pcf.gz,helvR14-...,helvR18-...,helvR24-ISO8859-1.pcf.gz
# (the X11 Helvetica strikes from xfonts-75dpi nearest to each size).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
liberation=/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf
arimo=/usr/share/fonts/truetype/croscore/Arimo-Regular.ttf
font=${PELVORAN_FONT:-$liberation,$arimo}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
c++ -std=c++20 -O2 -Wall -Wextra -Wpedantic -Werror -I"$root" "$root/tools/make_font.cpp" \
    "$root/tools/png_write.cpp" -o "$work/make_font" $(pkg-config --cflags --libs freetype2)
"$work/make_font" "$font" "$root/ui/font_data.inc" "$@"
