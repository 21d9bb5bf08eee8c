#!/bin/sh
# An independent reader opens a saved chart: libwmf's wmf2svg converts it
# without a word on stderr, and the drawing holds the chart's title and the
# plotted curve as a polyline.
#   metafile_wmf2svg.sh <metafile_sample> <wmf2svg>
set -u
sample=$1
wmf2svg=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$sample" "$work/wykres.wmf" || { echo "saving the sample chart failed"; exit 1; }
"$wmf2svg" -o "$work/wykres.svg" "$work/wykres.wmf" 2>"$work/stderr"
status=$?
if [ $status -ne 0 ]; then
    echo "wmf2svg exited with $status"; cat "$work/stderr"; exit 1
fi
if [ -s "$work/stderr" ]; then
    echo "wmf2svg complained:"; cat "$work/stderr"; exit 1
fi
grep -q 'Wykres badanej funkcji f(x)' "$work/wykres.svg" || { echo "no chart title in the SVG"; exit 1; }
grep -q '<polyline' "$work/wykres.svg" || { echo "no polyline in the SVG"; exit 1; }
echo "wmf2svg read the chart"
