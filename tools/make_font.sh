#!/bin/sh
# Rebuilds ui/font_data.inc from Liberation Sans with tools/make_font.cpp.
# Needs FreeType (Debian: libfreetype-dev); the normal build does not.
#   tools/make_font.sh [PREVIEW.png [SCALE]]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
font=${PELVORAN_FONT:-/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
c++ -std=c++20 -O2 -Wall -Wextra -Wpedantic -Werror "$root/tools/make_font.cpp" \
    -o "$work/make_font" $(pkg-config --cflags --libs freetype2)
"$work/make_font" "$font" "$root/ui/font_data.inc" "$@"
