#!/usr/bin/env bash
# Whole-process time of rownania-cli without and with --plot, for each
# format: the median of N runs, in milliseconds. A run without --plot loads
# no Qt; with it, rownania-plot starts Qt on the offscreen platform.
#   cli_plot_time.sh <rownania-cli> [runs]
set -eu
cli=$1
runs=${2:-11}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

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

printf '%-28s %8s ms\n' "without --plot" "$(median_ms "$cli")"
for ext in svg pdf png wmf; do
    printf '%-28s %8s ms\n' "--plot wykres.$ext" "$(median_ms "$cli" --plot "$work/wykres.$ext")"
done
