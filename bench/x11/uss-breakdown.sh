#!/bin/sh
# Where a running process's private memory (USS) lies: Private_Clean +
# Private_Dirty of every mapping in /proc/PID/smaps, summed per file (the
# program, each shared library) and for the heap, the stack and anonymous
# mappings. Usage: bench/x11/uss-breakdown.sh PID
set -eu
awk '
/^[0-9a-f]+-[0-9a-f]+ / {
    name = NF >= 6 ? $6 : "[anonymous]"
    sub(".*/", "", name)
    next
}
/^Private_(Clean|Dirty):/ { kb[name] += $2; total += $2 }
END {
    for (n in kb) if (kb[n] > 0) printf "%6d KB  %s\n", kb[n], n
    printf "%6d KB  total (USS)\n", total
}' "/proc/$1/smaps" | sort -rn
