#!/usr/bin/env bash
# The worst case (start-up problem, eps = 0: every method to the cap) as a
# whole process: rownania-cli --eps 0 against worst-case-reference, the same
# work with the C library's expl and cosl, in alternating runs. Prints for
# each the median and the best of the processor time (user + system, which
# other work on a shared machine disturbs least) and of the wall time, in
# milliseconds, and the ratios.
#   worst_case_time.sh <rownania-cli> <worst-case-reference> [pairs]
set -eu
cli=$1
reference=$2
pairs=${3:-31}

TIMEFORMAT='%3U %3S %3R'
one_run() {  # command... -> "cpu_ms wall_ms" of one run
    local t
    t=$({ time "$@" >/dev/null; } 2>&1)
    awk '{printf "%.0f %.0f\n", ($1 + $2) * 1000, $3 * 1000}' <<<"$t"
}

"$cli" --eps 0 >/dev/null  # warm the caches once
"$reference" >/dev/null
ours=$(mktemp) theirs=$(mktemp)
trap 'rm -f "$ours" "$theirs"' EXIT
for ((i = 0; i < pairs; i++)); do
    one_run "$cli" --eps 0 >>"$ours"
    one_run "$reference" >>"$theirs"
done

stats() {  # file column -> "median best"
    sort -n -k"$2" "$1" | awk -v c="$2" '{a[NR] = $c} END {printf "%d %d", a[int((NR + 1) / 2)], a[1]}'
}
read -r ourCpu ourCpuBest <<<"$(stats "$ours" 1)"
read -r theirCpu theirCpuBest <<<"$(stats "$theirs" 1)"
read -r ourWall ourWallBest <<<"$(stats "$ours" 2)"
read -r theirWall theirWallBest <<<"$(stats "$theirs" 2)"
printf '%-26s %14s %14s\n' "" "cpu med/best" "wall med/best"
printf '%-26s %8s/%-5s %8s/%-5s ms\n' "rownania-cli --eps 0" "$ourCpu" "$ourCpuBest" "$ourWall" "$ourWallBest"
printf '%-26s %8s/%-5s %8s/%-5s ms\n' "reference (expl, cosl)" "$theirCpu" "$theirCpuBest" "$theirWall" "$theirWallBest"
awk -v a="$ourCpu" -v b="$theirCpu" -v c="$ourCpuBest" -v d="$theirCpuBest" -v e="$ourWall" -v f="$theirWall" \
    -v g="$ourWallBest" -v h="$theirWallBest" \
    'BEGIN {printf "%-26s %8.2f/%-5.2f %8.2f/%-5.2f\n", "ratio", a / b, c / d, e / f, g / h}'
