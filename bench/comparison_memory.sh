#!/usr/bin/env bash
# Peak memory (maximum resident set size, from /usr/bin/time -v) of the
# comparison of every method on x^3-2*x-5 over [2, 3] at eps = 0, where
# most methods run to the cap: the table alone, as rownania-cli --table
# runs it, and with every step kept, as the window and the CSV need them.
#   comparison_memory.sh <comparison-memory> [cap]
set -eu
program=$1
cap=${2:-100000}

peak_kb() {  # arguments...
    /usr/bin/time -v "$program" "$@" 2>&1 >/dev/null | awk -F': ' '/Maximum resident set size/ {print $2}'
}

table=$(peak_kb 'x^3-2*x-5' 2 3 0 "$cap")
steps=$(peak_kb 'x^3-2*x-5' 2 3 0 "$cap" steps)
printf 'cap %d, table alone:      %8.1f MB\n' "$cap" "$(awk -v k="$table" 'BEGIN {print k / 1024}')"
printf 'cap %d, every step kept:  %8.1f MB\n' "$cap" "$(awk -v k="$steps" 'BEGIN {print k / 1024}')"
