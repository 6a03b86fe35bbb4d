#!/bin/sh
# setup-wine32.sh [PACKAGE...]: makes this machine run 32-bit Windows
# programs under Wine,
# so that the tests can run the PE32 product itself. Run as root; every step
# is skipped when already done, so running it again is cheap.
#
# A kernel built without IA-32 emulation runs no 32-bit x86 code (Wine's
# WoW64 mode then dies on the 32-bit code segment), so Wine's 32-bit half runs
# under QEMU user-mode emulation, which works on every x86-64 kernel:
#   1. the bookworm-backports suite, from the same archive and with the same
#      keyring as the machine's bookworm sources;
#   2. qemu-user from bookworm-backports (bookworm's own QEMU 7.2 cannot map
#      Wine's shared user data);
#   3. binfmt_misc mounted and qemu-i386 registered for 32-bit x86 ELF
#      programs, with the F flag (the registration is lost with the machine,
#      so this step runs every time);
#   4. the i386 architecture in dpkg and wine32:i386, with the PACKAGEs
#      named (the 32-bit libraries Wine's X driver loads, which are among
#      Wine's recommends and so not installed with it).
# A Wine prefix must be made after step 3: one made before has an empty
# syswow64 and every 32-bit program fails to load kernel32.dll.
#
# As another user it only checks, prints the steps still missing and exits 1.
set -eu

# The project's one apt routine: apt_installed, apt_install, apt_wait, apt_line.
APT_INSTALL_LIB=1 . "$(dirname "$0")/apt-install.sh"

binfmt=/proc/sys/fs/binfmt_misc
qemu=/usr/bin/qemu-i386
# 32-bit x86 ELF executables and shared objects (as QEMU's own binfmt table).
magic='\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00'
mask='\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff'

# qemu-user from the backports suite: version 8 or later.
have_qemu() {
    apt_installed qemu-user && [ -x "$qemu" ] &&
        dpkg --compare-versions "$(dpkg-query -W -f='${Version}' qemu-user)" ge 1:8
}
registered() {
    [ -f "$binfmt/qemu-i386" ] && grep -qx enabled "$binfmt/qemu-i386" &&
        grep -qx "interpreter $qemu" "$binfmt/qemu-i386" && grep -q '^flags:.*F' "$binfmt/qemu-i386"
}
have_i386() { dpkg --print-foreign-architectures | grep -qx i386; }
have_wine32() {
    for p in wine32:i386 "$@"; do
        apt_installed "$p" || return 1
    done
}


if [ "$(id -u)" != 0 ]; then
    steps=""
    step() { steps="$steps$1
"; }
    have_backports || step "$(backports_line)"
    if ! have_qemu; then
        step "$(apt_line -t bookworm-backports qemu-user)"
    fi
    if ! registered; then
        grep -qs " $binfmt " /proc/mounts ||
            step "sudo mount -t binfmt_misc binfmt_misc $binfmt"
        step "printf '%s\\n' ':qemu-i386:M::$magic:$mask:$qemu:F' | sudo tee $binfmt/register"
    fi
    have_i386 || step "sudo dpkg --add-architecture i386"
    have_wine32 "$@" || step "$(apt_line wine32:i386 "$@")"
    [ -z "$steps" ] && exit 0
    echo "32-bit Windows programs cannot run under Wine here yet. Run:"
    printf '%s' "$steps" | sed 's/^/  /'
    echo "(or this script as root: sudo $0)"
    exit 1
fi


have_backports || add_backports

if ! have_qemu; then
    echo "setup-wine32: installing qemu-user from bookworm-backports"
    apt_install -t bookworm-backports qemu-user
fi

if ! registered; then
    grep -qs " $binfmt " /proc/mounts || mount -t binfmt_misc binfmt_misc "$binfmt"
    # Another interpreter registered under the same name (e.g. an older
    # QEMU's) is replaced.
    [ -f "$binfmt/qemu-i386" ] && echo -1 >"$binfmt/qemu-i386"
    echo "setup-wine32: registering $qemu for 32-bit x86 programs"
    printf '%s\n' ":qemu-i386:M::$magic:$mask:$qemu:F" >"$binfmt/register"
    registered || { echo "setup-wine32: the binfmt_misc registration did not take" >&2; exit 1; }
fi

if ! have_i386; then
    echo "setup-wine32: adding the i386 architecture"
    apt_wait dpkg --add-architecture i386
fi

if ! have_wine32 "$@"; then
    echo "setup-wine32: installing wine32:i386 $*"
    apt_install wine32:i386 "$@"
fi
