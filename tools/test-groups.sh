#!/bin/sh
# test-groups.sh BUILD_DIR INCLUDE [EXCLUDE [NOT_RUN_BY]]: after a ctest run
# that passed, names the test groups (ctest labels) of BUILD_DIR with their
# counts. INCLUDE and EXCLUDE are the regular expressions the run gave ctest
# (-L, -LE: a label is chosen when the expression matches part of it); the
# groups they left out are named as not run, followed by NOT_RUN_BY, the
# command that runs them. Exits 1 when a test carries no label, since a
# group it belongs to cannot be chosen or counted.
set -eu
build=$1
include=$2
exclude=${3:-}
not_run_by=${4:-}

count() {
    ctest --test-dir "$build" -N "$@" | sed -n 's/^Total Tests: //p'
}

unlabelled=$(ctest --test-dir "$build" -N -LE '.' | sed -n 's/^ *Test *#[0-9]*: //p')
if [ -n "$unlabelled" ]; then
    echo "test-groups: these tests carry no label (every test belongs to a group):" >&2
    echo "$unlabelled" | sed 's/^/  /' >&2
    exit 1
fi

labels=$(ctest --test-dir "$build" --print-labels | sed -n 's/^  *//p')
run_lines=""
other_lines=""
for label in $labels; do
    line=$(printf '  %-10s %4s tests' "$label" "$(count -L "^$label\$")")
    if echo "$label" | grep -Eq "$include" &&
        ! { [ -n "$exclude" ] && echo "$label" | grep -Eq "$exclude"; }; then
        run_lines="$run_lines$line
"
    else
        other_lines="$other_lines$line
"
    fi
done
echo "Test groups run in $build:"
printf '%s' "${run_lines:-  (none)
}"
if [ -n "$other_lines" ]; then
    echo "Not run here${not_run_by:+ ($not_run_by)}:"
    printf '%s' "$other_lines"
fi
