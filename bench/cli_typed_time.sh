#!/usr/bin/env bash
# Whole-process time of rownania-cli at eps = 0 (every method to the cap)
# with the built-in f1 and with the same function typed: the median of N
# runs each, in milliseconds, and their ratio. The two commands take turns,
# so that other work on the machine slows both alike.
#   cli_typed_time.sh <rownania-cli> [runs]
set -eu
cli=$1
runs=${2:-21}

run_us() {  # command...
    local start end
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1
    end=$(date +%s%N)
    echo $(((end - start) / 1000))
}

median_ms() {  # microseconds...
    printf '%s\n' "$@" | sort -n | awk '{a[NR] = $1} END {printf "%.1f", a[int((NR + 1) / 2)] / 1000}'
}

builtin=() typed=()
for ((i = 0; i <= runs; i++)); do
    b=$(run_us "$cli" --eps 0)
    t=$(run_us "$cli" --function 'cos(p*x)+exp(-x)' --eps 0)
    if ((i > 0)); then  # the first round warms up
        builtin+=("$b")
        typed+=("$t")
    fi
done
b=$(median_ms "${builtin[@]}")
t=$(median_ms "${typed[@]}")
printf '%-40s %8s ms\n' "--function 1 --eps 0" "$b"
printf '%-40s %8s ms\n' "--function 'cos(p*x)+exp(-x)' --eps 0" "$t"
awk -v a="$b" -v b="$t" 'BEGIN {printf "%-40s %8.2f\n", "ratio", b / a}'
