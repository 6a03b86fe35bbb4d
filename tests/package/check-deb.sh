#!/bin/sh
# Unpacks the package into a scratch root and checks what a user gets: the
# program and what it needs, the menu entry and its icon, the manual page,
# the licence; then starts the installed program once on a private Xvfb and
# plays SCENARIO against it.
# Usage: check-deb.sh DEB WORK_DIR WITH_XVFB E2E_DRIVER SCENARIO
set -u
deb=$1 work=$2 with_xvfb=$3 driver=$4 scenario=$5
if [ ! -f "$deb" ]; then
    echo "check-deb: $deb is missing: run make package first" >&2
    exit 1
fi
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

root=$work/root
rm -rf "$work"
mkdir -p "$root"
dpkg-deb -x "$deb" "$root" || exit 1

# The control fields: name, architecture, and dependencies that dpkg-shlibdeps
# worked out from the program (libc and Xlib at least).
[ "$(dpkg-deb -f "$deb" Package)" = pelvoran ] || fail "Package is not pelvoran"
[ "$(dpkg-deb -f "$deb" Architecture)" = "$(dpkg --print-architecture)" ] ||
    fail "Architecture is not $(dpkg --print-architecture)"
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libc6 libx11-6; do
    echo "$depends" | grep -Eq "(^|, )$lib( \(>= [^)]+\))?(,|$)" || fail "Depends lacks $lib: $depends"
done

# Every file in place, with the right permissions.
bin=$root/usr/bin/HLV_Pelvoran
[ -f "$bin" ] && [ -x "$bin" ] || fail "usr/bin/HLV_Pelvoran missing or not executable"
desktop=$root/usr/share/applications/hlv-pelvoran.desktop
[ -f "$desktop" ] || fail "the menu entry is missing"
grep -qx 'Exec=HLV_Pelvoran' "$desktop" || fail "the menu entry does not start HLV_Pelvoran"
icon=$(sed -n 's/^Icon=//p' "$desktop")
for size in 16 32 48; do
    png=$root/usr/share/icons/hicolor/${size}x$size/apps/$icon.png
    if [ ! -f "$png" ]; then
        fail "icon $png missing"
    elif ! file "$png" | grep -q "PNG image data, $size x $size"; then
        fail "$png is not a ${size}x$size PNG: $(file -b "$png")"
    fi
done
man=$root/usr/share/man/man1/HLV_Pelvoran.1.gz
if ! gzip -t "$man" 2>/dev/null; then
    fail "manual page missing or not gzip"
elif ! gzip -dc "$man" | grep -q "^\.TH HLV_PELVORAN 1 .*Pelvoran $(dpkg-deb -f "$deb" Version)"; then
    fail "the manual page's header does not carry the package version"
elif gzip -dc "$man" | grep -q '@[A-Z_]*@'; then
    fail "the manual page holds a setting never filled in: $(gzip -dc "$man" | grep '@[A-Z_]*@')"
fi
# The description names the sampling period, filled in from the build.
if dpkg-deb -f "$deb" Description | grep -q '@[A-Z_]*@'; then
    fail "the description holds a setting never filled in: $(dpkg-deb -f "$deb" Description)"
fi
copyright=$root/usr/share/doc/pelvoran/copyright
[ -f "$copyright" ] || fail "usr/share/doc/pelvoran/copyright missing"
grep -q '^License: Expat' "$copyright" || fail "copyright lacks the program's licence"
grep -q '^Files: ui/font_data.inc' "$copyright" || fail "copyright lacks the font's notice"
[ -f "$root/usr/share/doc/pelvoran/changelog.gz" ] || fail "changelog.gz missing"
# The Wayland pointer sources: the module in the program's private folder,
# and the GNOME Shell extension in the folder named by its UUID.
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
module=$root/usr/lib/$multiarch/pelvoran/pelvoran-pointer.so
[ -f "$module" ] || fail "usr/lib/$multiarch/pelvoran/pelvoran-pointer.so missing"
if [ -f "$module" ] && ldd "$module" | grep -q 'not found'; then
    fail "the module's libraries unresolved: $(ldd "$module" | grep 'not found')"
fi
ext=$root/usr/share/gnome-shell/extensions/pelvoran-pointer@halvessan
grep -q '"uuid": "pelvoran-pointer@halvessan"' "$ext/metadata.json" 2>/dev/null ||
    fail "the GNOME Shell extension's metadata.json is missing or names another UUID"
[ -f "$ext/extension.js" ] || fail "the GNOME Shell extension's extension.js is missing"
# Nothing the package does not need, and nothing outside /usr.
unexpected=$(cd "$root" && find . -type f | grep -v -e '^\./usr/bin/HLV_Pelvoran$' \
    -e '^\./usr/share/applications/' -e '^\./usr/share/icons/hicolor/' \
    -e '^\./usr/share/man/man1/' -e '^\./usr/share/doc/pelvoran/' \
    -e "^\./usr/lib/$multiarch/pelvoran/pelvoran-pointer\.so\$" \
    -e '^\./usr/share/gnome-shell/extensions/pelvoran-pointer@halvessan/')
[ -z "$unexpected" ] || fail "unexpected files: $unexpected"
bad_mode=$(find "$root" -type f ! -perm 0644 ! -path '*/usr/bin/*')
[ -z "$bad_mode" ] || fail "files not 0644: $bad_mode"

# The installed program finds every library it names on this system.
if ldd "$bin" | grep -q 'not found'; then
    fail "unresolved libraries: $(ldd "$bin" | grep 'not found')"
fi

# Started once from the scratch root: the first frame equals the headless
# render, and closing it through the window manager ends it with status 0.
if [ $failures -eq 0 ]; then
    mkdir -p "$work/e2e"
    "$with_xvfb" "$driver" --out "$work/e2e" "$bin" "$scenario" || fail "the installed program"
fi

if [ $failures -ne 0 ]; then
    echo "check-deb: $failures failure(s)" >&2
    exit 1
fi
echo "check-deb: $deb passed"
