#!/bin/sh
# window-destroyed.sh WITH_XVFB PROGRAM
# Another client destroys the program's window behind its back (xdotool
# windowclose): the program takes that as the window closing and ends at
# once with exit code 0, writing nothing to standard error.
set -u
with_xvfb=$1
prog=$2
command -v xdotool >/dev/null 2>&1 || { echo "xdotool is not installed"; exit 1; }
tmp=$(mktemp -d "${TMPDIR:-/tmp}/x-destroyed.XXXXXX")
trap 'rm -rf "$tmp"' EXIT

# shellcheck disable=SC2016
"$with_xvfb" sh -c '
    "$1" 2>"$2/stderr" &
    pid=$!
    i=0
    until win=$(xdotool search --name "^Halvessan Pelvoran" 2>/dev/null | head -n1) && [ -n "$win" ]; do
        [ $i -ge 400 ] && { echo "the window never appeared"; kill -9 $pid; exit 1; }
        sleep 0.05; i=$((i + 1))
    done
    sleep 0.5  # a few ticks: repaints are on their way
    xdotool windowclose "$win"
    gone_at=$(date +%s%N)
    while kill -0 $pid 2>/dev/null; do
        if [ $((($(date +%s%N) - gone_at) / 1000000)) -gt 2000 ]; then
            echo "still running two seconds after its window was destroyed"
            kill -9 $pid
            exit 1
        fi
        sleep 0.01
    done
    wait $pid
    rc=$?
    echo "ended after $((($(date +%s%N) - gone_at) / 1000000)) ms with exit code $rc; standard error:"
    cat "$2/stderr"
    [ $rc -eq 0 ] || { echo "expected exit code 0"; exit 1; }
    [ ! -s "$2/stderr" ] || { echo "expected nothing on standard error"; exit 1; }
' sh "$prog" "$tmp"
