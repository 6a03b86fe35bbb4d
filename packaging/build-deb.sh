#!/bin/sh
# make package: builds the Linux program the way a Debian package is built
# (the distribution's compiler flags, installed under /usr, stripped) and
# writes OUT_DIR/pelvoran_<version>_<arch>.deb with dpkg-deb. The package's
# dependencies come from the program's shared libraries (dpkg-shlibdeps).
# Usage: packaging/build-deb.sh BUILD_DIR OUT_DIR
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
HERE=$ROOT/packaging
BUILD=${1:?usage: build-deb.sh BUILD_DIR OUT_DIR}
OUT=${2:?usage: build-deb.sh BUILD_DIR OUT_DIR}
mkdir -p "$BUILD" "$OUT"
BUILD=$(cd "$BUILD" && pwd)
GEN=""
command -v ninja >/dev/null 2>&1 && GEN="-G Ninja"

# The distribution's hardening flags (stack protector, fortified functions,
# read-only relocations) on top of an optimised build.
eval "$(dpkg-buildflags --export=sh)"
# shellcheck disable=SC2086
cmake -S "$ROOT" -B "$BUILD" $GEN -DCMAKE_BUILD_TYPE=None -DCMAKE_INSTALL_PREFIX=/usr \
    -DCMAKE_CXX_FLAGS="$CPPFLAGS $CXXFLAGS" -DCMAKE_C_FLAGS="$CPPFLAGS $CFLAGS" \
    -DCMAKE_EXE_LINKER_FLAGS="$LDFLAGS" \
    -DPELVORAN_TESTS=OFF -DPELVORAN_BENCH=OFF -DPELVORAN_STATIC_LINK=OFF >/dev/null
cmake --build "$BUILD" -j "$(nproc 2>/dev/null || echo 2)"

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$BUILD/CMakeCache.txt")
period=$(sed -n 's/^PELVORAN_SAMPLING_PERIOD_MS:INTERNAL=//p' "$BUILD/CMakeCache.txt")
arch=$(dpkg --print-architecture)
changelog_version=$(dpkg-parsechangelog -l "$HERE/changelog" -S Version)
if [ "$changelog_version" != "$version" ]; then
    echo "build-deb: packaging/changelog's newest entry is $changelog_version," \
        "the project is $version: add an entry" >&2
    exit 1
fi

# Staged where dpkg-shlibdeps expects a package's files: debian/<package>
# beside the debian/control it reads.
work=$BUILD/deb
stage=$work/debian/pelvoran
rm -rf "$work"
DESTDIR=$stage cmake --install "$BUILD" >/dev/null
# The program and its module of Wayland pointer sources.
objects=$(cd "$stage" && find usr/bin usr/lib -type f \( -name HLV_Pelvoran -o -name '*.so' \) | sort)
for f in $objects; do
    strip --remove-section=.comment --remove-section=.note --strip-unneeded "$stage/$f"
done
gzip -9n "$stage/usr/share/man/man1/HLV_Pelvoran.1"
doc=$stage/usr/share/doc/pelvoran
install -d "$doc"
install -m 644 "$HERE/copyright" "$doc/copyright"
gzip -9nc "$HERE/changelog" >"$doc/changelog.gz"
chmod 644 "$doc/changelog.gz"

# dpkg-shlibdeps finds the package's root by its DEBIAN folder.
install -d "$stage/DEBIAN"
printf 'Source: pelvoran\n\nPackage: pelvoran\nArchitecture: any\n' >"$work/debian/control"
# shellcheck disable=SC2086
(cd "$work" && dpkg-shlibdeps -O $(for f in $objects; do echo "debian/pelvoran/$f"; done)) >"$work/substvars"
depends=$(sed -n 's/^shlibs:Depends=//p' "$work/substvars")
[ -n "$depends" ] || { echo "build-deb: dpkg-shlibdeps found no dependencies" >&2; exit 1; }

(cd "$stage" && find usr -type f -print0 | sort -z | xargs -0 md5sum) >"$stage/DEBIAN/md5sums"
installed_size=$(du -k -s --exclude=DEBIAN "$stage" | cut -f1)
sed -e "s/@VERSION@/$version/" -e "s/@ARCH@/$arch/" -e "s/@DEPENDS@/$depends/" \
    -e "s/@INSTALLED_SIZE@/$installed_size/" -e "s/@SAMPLING_PERIOD_MS@/$period/" \
    "$HERE/control.in" >"$stage/DEBIAN/control"
chmod 644 "$stage/DEBIAN/control" "$stage/DEBIAN/md5sums"

deb=$OUT/pelvoran_${version}_${arch}.deb
dpkg-deb --root-owner-group -Zxz --build "$stage" "$deb" >/dev/null
echo "$deb"
