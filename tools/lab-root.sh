#!/bin/sh
# lab-root.sh DIR: builds the lab's root, a Debian testing system with
# today's desktops (tests/lab/root.list names its suite and packages), at
# DIR/root, or leaves it as it is when it was built from the same list.
# DIR/cache keeps the downloaded packages, so that a rebuild after a change
# of the list downloads only what is new. The root never reaches the host's
# apt sources: debootstrap and apt inside the root fetch from the mirror the
# host's sources name.
#
# Everything that is mounted for the build is mounted in a mount namespace
# of this script's own (unshare), so nothing stays mounted when it ends,
# however it ends. Fails with the reason when the root cannot be built.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
list=$here/tests/lab/root.list
[ $# -eq 1 ] || { echo "usage: lab-root.sh DIR" >&2; exit 2; }
fail() { echo "lab-root: $*" >&2; exit 1; }
[ "$(id -u)" = 0 ] || fail "building the lab's root needs root (debootstrap, chroot, mounts)"
for tool in debootstrap unshare chroot flock sha256sum; do
    command -v $tool >/dev/null 2>&1 ||
        fail "$tool is not installed (apt-get install -y --no-install-recommends debootstrap)"
done
mkdir -p "$1"
dir=$(cd "$1" && pwd)
root=$dir/root

suite=$(sed -n 's/^suite[[:space:]]\{1,\}\([a-z]*\).*/\1/p' "$list")
[ -n "$suite" ] || fail "$list names no suite"
packages=$(grep -v -e '^#' -e '^suite[[:space:]]' -e '^[[:space:]]*$' "$list" | tr '\n' ' ')
stamp=$(sha256sum <"$list" | cut -d' ' -f1)

# One build at a time under DIR.
exec 9>"$dir/.lock"
flock 9

if [ -f "$dir/root.stamp" ] && [ "$(cat "$dir/root.stamp")" = "$stamp" ] && [ -x "$root/bin/sh" ]; then
    echo "lab-root: $root is up to date ($suite)"
    exit 0
fi

# The mirror of the host's own sources (deb822 or one-line form).
mirror=$(cat /etc/apt/sources.list.d/*.sources /etc/apt/sources.list 2>/dev/null |
    sed -n -e 's|^URIs:[[:space:]]*\(https\{0,1\}://[^ ]*/debian\)/*$|\1|p' \
        -e 's|^deb[[:space:]]\{1,\}\(\[[^]]*\][[:space:]]\{1,\}\)\{0,1\}\(https\{0,1\}://[^ ]*/debian\)/*[[:space:]].*|\2|p' |
    head -n1)
mirror=${mirror:-http://deb.debian.org/debian}

# Nothing of a root is removed while something is mounted inside it.
mounted_under() {
    awk -v d="$1/" 'index($2 "/", d) == 1 { print $2 }' /proc/self/mounts
}
for old in "$root" "$dir/root.new"; do
    [ -z "$(mounted_under "$old")" ] || fail "something is still mounted in $old: $(mounted_under "$old" | head -n3)"
done
rm -f "$dir/root.stamp"
rm -rf "$dir/root.new"
mkdir -p "$dir/cache"

echo "lab-root: building $root: Debian $suite from $mirror"
start=$(date +%s)
# NOTE: the suites' Release files carry a Valid-Until that these machines'
# clocks have passed; apt refuses them without the option below. debootstrap
# itself does not check it. Signatures are checked as always.
unshare --mount --propagation private /bin/sh -eu -s "$dir/root.new" "$suite" "$mirror" "$dir/cache" "$packages" "$dir" <<'BUILD'
new=$1 suite=$2 mirror=$3 cache=$4 packages=$5 logs=$6
begun=$(date +%s)
# A debootstrap older than the suite has no script of its name; testing is
# made like sid.
script=/usr/share/debootstrap/scripts/$suite
[ -e "$script" ] || script=/usr/share/debootstrap/scripts/sid
debootstrap --variant=minbase --cache-dir="$cache" "$suite" "$new" "$mirror" "$script" \
    >"$logs/debootstrap.log" 2>&1 || {
    tail -n 20 "$logs/debootstrap.log" >&2
    echo "lab-root: debootstrap $suite failed (log: $logs/debootstrap.log)" >&2
    exit 1
}
echo "lab-root: debootstrap done after $(($(date +%s) - begun)) s"
mount -t proc proc "$new/proc"
mount -t sysfs sysfs "$new/sys"
mount --rbind /dev "$new/dev"
mount -t tmpfs -o mode=755 tmpfs "$new/run"
mount -t tmpfs -o mode=1777 tmpfs "$new/dev/shm"
mount --bind "$cache" "$new/var/cache/apt/archives"
cp /etc/resolv.conf "$new/etc/resolv.conf" 2>/dev/null || true
# Services are not started inside the root.
printf '#!/bin/sh\nexit 101\n' >"$new/usr/sbin/policy-rc.d"
chmod +x "$new/usr/sbin/policy-rc.d"
apt_opts="-o Acquire::Check-Valid-Until=false -o APT::Keep-Downloaded-Packages=true -o Dpkg::Use-Pty=0"
# shellcheck disable=SC2086
chroot "$new" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin DEBIAN_FRONTEND=noninteractive LC_ALL=C.UTF-8 \
    sh -c "apt-get $apt_opts update -qq && apt-get $apt_opts install -y -qq --no-install-recommends $packages" \
    >"$logs/apt.log" 2>&1 || {
    tail -n 30 "$logs/apt.log" >&2
    echo "lab-root: installing the lab's packages into $new failed (log: $logs/apt.log)" >&2
    exit 1
}
umount "$new/var/cache/apt/archives" "$new/dev/shm" "$new/run" "$new/sys" "$new/proc"
umount -R "$new/dev"
BUILD

# The new root replaces the old one only once it is whole.
[ -z "$(mounted_under "$dir/root.new")" ] || fail "something is still mounted in $dir/root.new"
rm -rf "$root"
mv "$dir/root.new" "$root"
echo "$stamp" >"$dir/root.stamp"
echo "lab-root: $root built in $(($(date +%s) - start)) s, $(du -sh "$root" | cut -f1) (packages cached in $dir/cache: $(du -sh "$dir/cache" | cut -f1))"
