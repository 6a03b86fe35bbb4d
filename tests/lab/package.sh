#!/bin/sh
# package.sh BUILD_DIR OUT_DIR E2E_DRIVER SCENARIO: run inside the lab's root
# (in-root). Builds the Debian package there as `make package` does on this
# release, installs it with apt as a user of the release would, and checks
# that the extension it carries is the form and version list this root's
# GNOME Shell loads: in a GNOME session with only the package's extension
# (installed for every user, switched on), the installed program counts a
# path over the desktop exactly. The package is removed again at the end,
# so the root stays as its list describes it.
set -u
build=$1 out=$2 driver=$3 scenario=$4
here=$(cd "$(dirname "$0")/../.." && pwd)
failed=0
check() {  # check STATUS TEXT...
    status=$1
    shift
    if [ "$status" -eq 0 ]; then echo "ok: $*"; else echo "FAIL: $*"; failed=1; fi
}
. /etc/os-release
echo "building the package on ${PRETTY_NAME:-this system}, $(gnome-shell --version 2>/dev/null)"
start=$(date +%s)
"$here/packaging/build-deb.sh" "$build" "$out" >"$out.log" 2>&1
status=$?
deb=$(tail -n1 "$out.log")
[ $status -eq 0 ] && [ -f "$deb" ]
check $? "package built in $(($(date +%s) - start)) s: $deb"
[ $status -eq 0 ] || { tail -n 20 "$out.log"; exit 1; }

trap 'apt-get purge -y -qq pelvoran >/dev/null 2>&1' EXIT
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$deb" >"$out.apt.log" 2>&1
check $? "apt installs it$(grep -m1 -E '^E:' "$out.apt.log" | sed 's/^/: /')"
dpkg-query -W -f='${Status}\n' pelvoran 2>/dev/null | grep -q 'install ok installed'
check $? "dpkg knows it as installed"
[ -x /usr/bin/HLV_Pelvoran ]
check $? "/usr/bin/HLV_Pelvoran is there"

uuid=$(sed -n 's/.*kGnomeExtensionUuid = "\([^"]*\)".*/\1/p' "$here/ui/platform/wayland_pointer/pointer_gnome.h")
meta=/usr/share/gnome-shell/extensions/$uuid/metadata.json
major=$(gnome-shell --version | sed -n 's/^GNOME Shell \([0-9]*\).*/\1/p')
tr -d '\n ' <"$meta" 2>/dev/null | grep -q "\"shell-version\":\[[^]]*\"$major\""
check $? "the installed extension lists GNOME $major ($meta: $(tr -d '\n' <"$meta" 2>/dev/null | sed -n 's/.*\("shell-version": *\[[^]]*\]\).*/\1/p'))"
if [ "$major" -ge 45 ]; then
    grep -q '^export default class' "/usr/share/gnome-shell/extensions/$uuid/extension.js"
    check $? "it is in the ES module form GNOME $major loads"
fi

# The package's extension, loaded by this root's shell, and the installed
# program: the desktop path counts exactly.
"$here/tests/wayland/with-gnome" --enable "$uuid" env \
    PELVORAN_E2E_POINTER="$here/tests/wayland/gnome_pointer.py" \
    "$driver" --logical --out "$(dirname "$out")" /usr/bin/HLV_Pelvoran "$scenario"
check $? "the installed program counts through the installed extension"
[ $failed -eq 0 ] && echo "all passed" || echo "some failed"
exit $failed
