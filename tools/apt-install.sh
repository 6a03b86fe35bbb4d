#!/bin/sh
# apt-install.sh [-t SUITE] PACKAGE...: makes sure the Debian packages named
# are installed, each without its recommended extras (what the project needs
# is named in full). Packages already installed are left as they are.
#   As root: installs the missing ones with apt-get (one `apt-get update`
#   first), waiting while another apt or dpkg holds the lock.
#   As another user: prints the exact apt-get line to run and exits 1.
# The Makefile's deps-* targets and tools/setup-wine32.sh both install
# through this script. Sourced (APT_INSTALL_LIB=1), it only defines the
# functions.
set -eu

apt_installed() {
    dpkg-query -W -f='${Status}\n' "$1" 2>/dev/null | grep -q '^install ok installed'
}

# apt_wait COMMAND...: runs an apt-get or dpkg command, waiting (up to 20
# minutes) while another one holds the lock; never interrupts it.
apt_wait() {
    tries=0
    while :; do
        log=$(mktemp)
        if DEBIAN_FRONTEND=noninteractive "$@" >"$log" 2>&1; then
            rm -f "$log"
            return 0
        fi
        if grep -qi 'lock' "$log" && [ $tries -lt 120 ]; then
            [ $tries = 0 ] && echo "apt-install: apt/dpkg is busy; waiting for the lock" >&2
            rm -f "$log"
            tries=$((tries + 1))
            sleep 10
            continue
        fi
        cat "$log" >&2
        rm -f "$log"
        return 1
    done
}

# apt_install [-t SUITE] PACKAGE...: installs them (as root), whether or not
# they are installed already.
apt_install() {
    apt_wait apt-get update -qq
    apt_wait apt-get install -y -qq --no-install-recommends "$@"
}

# The exact line a user other than root is to run.
apt_line() {
    echo "sudo apt-get update && sudo apt-get install -y --no-install-recommends $*"
}

[ "${APT_INSTALL_LIB:-0}" = 1 ] && return 0

suite=""
if [ "${1:-}" = -t ]; then
    suite=$2
    shift 2
fi
missing=""
for p in "$@"; do
    apt_installed "$p" || missing="$missing $p"
done
[ -n "$missing" ] || exit 0
# shellcheck disable=SC2086
set -- ${suite:+-t "$suite"} $missing
if [ "$(id -u)" = 0 ]; then
    echo "Installing:$missing"
    apt_install "$@"
else
    echo "Missing packages. Run:"
    echo "  $(apt_line "$@")"
    exit 1
fi
