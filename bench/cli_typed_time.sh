#!/usr/bin/env bash
# Whole-process time of rownania-cli at eps = 0 (every method to the cap)
# with the built-in f1 and with the same function typed: the median of N
# runs, in milliseconds, and their ratio.
#   cli_typed_time.sh <rownania-cli> [runs]
set -eu
cli=$1
runs=${2:-21}

median_ms() {  # command...
    local times=() start end
    for ((i = 0; i <= runs; i++)); do
        start=$(date +%s%N)
        "$@" >/dev/null 2>&1
        end=$(date +%s%N)
        ((i > 0)) && times+=($(((end - start) / 1000)))  # the first run warms up
    done
    printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR] = $1} END {printf "%.1f", a[int((NR + 1) / 2)] / 1000}'
}

builtin=$(median_ms "$cli" --eps 0)
typed=$(median_ms "$cli" --function 'cos(p*x)+exp(-x)' --eps 0)
printf '%-40s %8s ms\n' "--function 1 --eps 0" "$builtin"
printf '%-40s %8s ms\n' "--function 'cos(p*x)+exp(-x)' --eps 0" "$typed"
awk -v a="$builtin" -v b="$typed" 'BEGIN {printf "%-40s %8.2f\n", "ratio", b / a}'
