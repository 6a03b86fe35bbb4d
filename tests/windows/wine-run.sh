#!/bin/sh
# wine-run.sh EXE [ARGS...]: runs a Windows program under Wine in a private
# Wine prefix, made on first use and reused after (making one takes several
# seconds and about 700 MB). The loader follows EXE's machine type: a PE32
# (i386) runs under the 32-bit loader `wine`, anything else (an x86-64
# program, or a Wine tool such as regedit) under `wine64`.
# wine-run.sh --init [EXE]: only makes the prefix fit to run EXE, and prints
# its path.
#
# The prefix is $PELVORAN_WINEPREFIX (the tests put it in the build folder);
# without it, a prefix of this user under the temporary folder. HOME points
# beside the prefix, because a new prefix links its user folders into HOME.
# wine-stop.sh ends this prefix's wineserver and nothing else.
#
# A PE32 needs Wine's 32-bit half, which a kernel without 32-bit x86 support
# runs only through QEMU user-mode emulation registered with binfmt_misc
# (tools/setup-wine32.sh sets it up). Where it cannot run, the run fails
# with the reason, exit code 3.
set -eu
[ $# -ge 1 ] || { echo "usage: wine-run.sh EXE [ARGS...] | --init [EXE]" >&2; exit 2; }

prefix=${PELVORAN_WINEPREFIX:-${TMPDIR:-/tmp}/pelvoran-wine-$(id -u)/prefix}
wine64=/usr/lib/wine/wine64
wine32=/usr/lib/wine/wine
wineserver=/usr/lib/wine/wineserver
# NOTE: call the loaders themselves; the `wine` wrapper on the PATH fails with
# "Exec format error" where the 32-bit half is installed but cannot run, and
# `wine64` hands a PE32 to a separate `start.exe /exec` process.
[ -x "$wine64" ] || wine64=$(command -v wine64) || { echo "wine-run.sh: wine64 not found" >&2; exit 127; }
[ -x "$wineserver" ] || wineserver=$(command -v wineserver) || { echo "wine-run.sh: wineserver not found" >&2; exit 127; }

init_only=0
if [ "$1" = "--init" ]; then
    init_only=1
    shift
fi
exe=${1:-}

# pe_machine FILE: "i386", "x86-64", another PE machine number in hex, or
# nothing when FILE is not a PE file.
pe_machine() {
    [ -f "$1" ] || return 0
    [ "$(head -c 2 "$1")" = MZ ] || return 0
    pe=$(od -An -tu4 -j 60 -N 4 "$1" | tr -d ' ')
    [ "$(od -An -c -j "$pe" -N 4 "$1" | tr -d ' ')" = 'PE\0\0' ] || return 0
    machine=$(od -An -tx2 -j $((pe + 4)) -N 2 "$1" | tr -d ' ')
    case $machine in
    014c) echo i386 ;;
    8664) echo x86-64 ;;
    *) echo "$machine" ;;
    esac
}

need32=0
wine=$wine64
if [ -n "$exe" ] && [ "$(pe_machine "$exe")" = i386 ]; then
    need32=1
    wine=$wine32
    # Wine's 32-bit half runs where the kernel runs 32-bit x86 programs by
    # itself or through an emulator registered with binfmt_misc: try it.
    binfmt=/proc/sys/fs/binfmt_misc/qemu-i386
    why=""
    if [ ! -x "$wine32" ]; then
        why="Wine's 32-bit loader $wine32 is missing (package wine32:i386)"
    elif ! out=$("$wine32" --version 2>&1); then
        if grep -qsx enabled "$binfmt"; then
            why="the registered emulator ($(sed -n 's/^interpreter //p' "$binfmt")) does not run it${out:+: $out}"
        else
            why="the kernel runs no 32-bit x86 program by itself ($out) and no QEMU user-mode emulation is registered for them ($binfmt)"
        fi
    fi
    if [ -n "$why" ]; then
        echo "wine-run.sh: cannot run the PE32 $exe: $why. Run tools/setup-wine32.sh as root." >&2
        exit 3
    fi
fi

mkdir -p "$(dirname "$prefix")" "$prefix.home"
export WINEPREFIX="$prefix" HOME="$prefix.home" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# Wine turns Unix file names into Windows ones through the locale's
# character set. The C locale of a bare machine (no LANG) has only ASCII, and
# a program file named beyond it (PELVORÄN.exe) is then not found; such a
# run takes the UTF-8 variant of C, as a desktop session would have UTF-8.
[ "$(locale charmap 2>/dev/null)" = UTF-8 ] || export LC_ALL=C.UTF-8

# Made once, under a lock so that two runs cannot both start making it. A
# prefix made while the 32-bit half could not run has an empty syswow64, and
# every PE32 fails to load kernel32.dll in it: such a prefix is made again.
has32() { [ -f "$prefix/drive_c/windows/syswow64/kernel32.dll" ]; }
if [ ! -f "$prefix/.pelvoran-ready" ] || { [ $need32 = 1 ] && ! has32; }; then
    (
        flock 9
        if [ -f "$prefix/.pelvoran-ready" ] && [ $need32 = 1 ] && ! has32; then
            echo "wine-run.sh: the prefix $prefix has no 32-bit system files; making it again" >&2
            "$wineserver" -k 2>/dev/null || true
            "$wineserver" -w 2>/dev/null || true
            rm -rf "$prefix"
        fi
        if [ ! -f "$prefix/.pelvoran-ready" ]; then
            "$wine64" wineboot --init >/dev/null 2>&1 || true
            "$wineserver" -w
            [ -f "$prefix/system.reg" ] || { echo "wine-run.sh: could not make the prefix $prefix" >&2; exit 1; }
            if [ $need32 = 1 ] && ! has32; then
                echo "wine-run.sh: the new prefix $prefix has no 32-bit system files (syswow64)" >&2
                exit 1
            fi
            touch "$prefix/.pelvoran-ready"
        fi
    ) 9>"$prefix.lock"
fi

if [ $init_only = 1 ]; then
    echo "$prefix"
    exit 0
fi
exec "$wine" "$@"
