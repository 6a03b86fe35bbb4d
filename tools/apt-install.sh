#!/bin/sh
# apt-install.sh [-t SUITE] PACKAGE...: makes sure the Debian packages named
# are installed, each without its recommended extras (what the project needs
# is named in full). Packages already installed are left as they are; one
# written NAME>=VERSION is installed anew while an older version is.
# -t bookworm-backports adds that suite first where it is missing.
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

# The bookworm-backports suite, from the same archive and with the same
# keyring as the machine's bookworm sources.
backports_file=/etc/apt/sources.list.d/bookworm-backports.sources
have_backports() { [ -f "$backports_file" ] || grep -rqs '^[^#]*bookworm-backports' /etc/apt/sources.list /etc/apt/sources.list.d/; }

# The archive address and keyring of the deb822 stanza that lists the
# bookworm suite, else of a one-line "deb URI bookworm ..." entry.
archive_of_bookworm() {
    for f in /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] || continue
        awk '
            function flush() {
                if (suites ~ /(^| )bookworm( |$)/ && uri != "") { print uri "|" key; found = 1; exit }
                uri = ""; key = ""; suites = ""
            }
            /^[ \t]*$/ { flush(); next }
            /^URIs:/ { uri = $2 }
            /^Suites:/ { suites = $0; sub(/^Suites:[ \t]*/, "", suites) }
            /^Signed-By:/ { key = $2 }
            END { if (!found) flush() }' "$f" | head -n 1
    done | head -n 1 | grep . && return 0
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$f" ] || continue
        sed -n 's/^deb \(\[[^]]*signed-by=\([^] ]*\)[^]]*\] \)\{0,1\}\([^ ]*\) bookworm .*/\3|\2/p' "$f"
    done | head -n 1 | grep .
}

# backports_line: the command a user other than root is to run.
backports_line() {
    if archive=$(archive_of_bookworm); then
        key=${archive#*|}
        echo "printf 'Types: deb\\nURIs: ${archive%%|*}\\nSuites: bookworm-backports\\nComponents: main\\n${key:+Signed-By: $key\\n}' | sudo tee $backports_file"
    else
        echo "add the bookworm-backports suite of your Debian archive to /etc/apt/sources.list.d/"
    fi
}

# add_backports: adds the suite (as root).
add_backports() {
    archive=$(archive_of_bookworm) || {
        echo "apt-install: no bookworm entry in the apt sources to take the archive address from" >&2
        return 1
    }
    key=${archive#*|}
    echo "apt-install: adding bookworm-backports from ${archive%%|*}"
    {
        echo "Types: deb"
        echo "URIs: ${archive%%|*}"
        echo "Suites: bookworm-backports"
        echo "Components: main"
        [ -n "$key" ] && echo "Signed-By: $key"
    } >"$backports_file"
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
# NAME>=VERSION counts as missing while an older version is installed.
missing=""
for p in "$@"; do
    name=${p%%>=*}
    if [ "$name" != "$p" ]; then
        version=$(dpkg-query -W -f='${Version}' "$name" 2>/dev/null || true)
        apt_installed "$name" && dpkg --compare-versions "$version" ge "${p#*>=}" && continue
    else
        apt_installed "$p" && continue
    fi
    missing="$missing $name"
done
[ -n "$missing" ] || exit 0
if [ "$suite" = bookworm-backports ] && ! have_backports; then
    if [ "$(id -u)" = 0 ]; then
        add_backports
    else
        echo "Missing packages from bookworm-backports. Run:"
        echo "  $(backports_line)"
        # shellcheck disable=SC2086
        echo "  $(apt_line -t "$suite" $missing)"
        exit 1
    fi
fi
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
