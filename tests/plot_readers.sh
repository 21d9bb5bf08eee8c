#!/usr/bin/env bash
# rownania-cli --plot without a display, each format opened by a reader that
# is not ours: xmllint and rsvg-convert (SVG), pdfinfo, pdftotext and
# pdfimages (PDF), the PNG header, libwmf's wmf2svg (WMF). Also: another
# extension is a usage error, a write beyond the file-size limit keeps the
# earlier file, and rownania-cli itself links no Qt.
#   plot_readers.sh <rownania-cli>
set -u
cli=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
title='Wykres badanej funkcji f(x)'

fail() { echo "FAIL $*"; failures=$((failures + 1)); }
ok() { echo "ok   $*"; }
need() { command -v "$1" >/dev/null || { echo "missing reader: $1"; exit 1; }; }
for reader in xmllint rsvg-convert pdfinfo pdftotext pdfimages wmf2svg ldd; do need "$reader"; done

# No display of any kind.
plot() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$cli" "$@"; }

# PNG width and height from its header.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{printf "%dx%d", $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}'; }

declare -A problems=(
    [start-up]=""
    [huge-range]="--function 3 --p 1 --a 0 --b 700"
)
for name in "${!problems[@]}"; do
    # shellcheck disable=SC2086
    args=(${problems[$name]})
    for ext in svg pdf png wmf; do
        file="$work/$name.$ext"
        if ! plot "${args[@]}" --plot "$file" >"$work/rows" 2>"$work/err"; then
            fail "$name.$ext: exit $? $(cat "$work/err")"; continue
        fi
        [ "$(wc -l <"$work/rows")" = 3 ] || fail "$name.$ext: the rows are not printed"
        [ -s "$work/err" ] && fail "$name.$ext: stderr: $(cat "$work/err")"
        case $ext in
        svg)
            xmllint --noout "$file" 2>"$work/err" || fail "$name.svg: xmllint: $(cat "$work/err")"
            # 793 x 481 pixels, which the size in millimetres may round up by one.
            rsvg-convert -o "$work/$name-svg.png" "$file" 2>"$work/err" &&
                [[ "$(png_size "$work/$name-svg.png")" =~ ^79[34]x48[12]$ ]] ||
                fail "$name.svg: rsvg-convert: $(cat "$work/err") $(png_size "$work/$name-svg.png")"
            grep -q "$title" "$file" || fail "$name.svg: no title"
            grep -q '<image' "$file" && fail "$name.svg: holds a bitmap"
            ;;
        pdf)
            info=$(pdfinfo "$file" 2>&1) || fail "$name.pdf: pdfinfo: $info"
            grep -q '^Pages: *1$' <<<"$info" || fail "$name.pdf: not one page"
            grep -q "^Title: *$title$" <<<"$info" || fail "$name.pdf: no title in the document info"
            grep -q "^Page size: *595 x 361 pts" <<<"$info" || fail "$name.pdf: page size: $(grep 'Page size' <<<"$info")"
            pdftotext "$file" - | grep -qF "$title" || fail "$name.pdf: title not in the text"
            [ "$(pdfimages -list "$file" | tail -n +3 | wc -l)" = 0 ] || fail "$name.pdf: holds a bitmap"
            ;;
        png)
            [ "$(head -c 8 "$file" | od -An -tx1 | tr -d ' ')" = 89504e470d0a1a0a ] || fail "$name.png: not a PNG"
            [ "$(png_size "$file")" = 1586x962 ] || fail "$name.png: size $(png_size "$file")"
            ;;
        wmf)
            wmf2svg -o "$work/$name-wmf.svg" "$file" 2>"$work/err" && [ ! -s "$work/err" ] ||
                fail "$name.wmf: wmf2svg: $(cat "$work/err")"
            grep -qF "$title" "$work/$name-wmf.svg" || fail "$name.wmf: no title"
            ;;
        esac
        ok "$name.$ext"
    done
done

# The extension is read whatever its case.
plot --plot "$work/DUZE.SVG" >/dev/null 2>&1 && xmllint --noout "$work/DUZE.SVG" 2>/dev/null && ok "upper-case extension" ||
    fail "upper-case extension"

# Another extension: a usage error that names the formats, before any row.
out=$(plot --plot "$work/wykres.txt" 2>"$work/err"); rc=$?
if [ $rc = 64 ] && [ -z "$out" ] && grep -q '\.svg, \.pdf, \.png lub \.wmf' "$work/err" && [ ! -e "$work/wykres.txt" ]; then
    ok "other extension"
else
    fail "other extension: exit $rc, $(cat "$work/err")"
fi

# A rejected number writes no plot.
plot --eps abc --plot "$work/odrzucony.svg" >/dev/null 2>&1; rc=$?
[ $rc = 2 ] && [ ! -e "$work/odrzucony.svg" ] && ok "rejected number" || fail "rejected number: exit $rc"

# Beyond the file-size limit: an error and exit 73, not SIGXFSZ; the
# earlier file stays as it was.
echo "the earlier picture" >"$work/limit.svg"
(ulimit -f 8; plot --plot "$work/limit.svg" >/dev/null 2>"$work/err"); rc=$?
if [ $rc = 73 ] && grep -q 'nie można zapisać pliku' "$work/err" && [ "$(cat "$work/limit.svg")" = "the earlier picture" ]; then
    ok "file-size limit"
else
    fail "file-size limit: exit $rc, $(cat "$work/err")"
fi

# A folder that cannot be created in.
plot --plot "$work/brak/wykres.pdf" >/dev/null 2>"$work/err"; rc=$?
[ $rc = 73 ] && grep -q 'nie można utworzyć pliku' "$work/err" && ok "no such folder" || fail "no such folder: exit $rc"

# Without the plotting program beside it (and none installed there), the
# plot step says so and exits 69; the rows are still printed.
cp "$cli" "$work/rownania-cli"
out=$("$work/rownania-cli" --plot "$work/sam.svg" 2>"$work/err"); rc=$?
if [ $rc = 69 ] && [ "$(wc -l <<<"$out")" = 3 ] && grep -q 'rownania-plot' "$work/err"; then
    ok "no plotting program"
elif [ $rc = 0 ]; then
    ok "no plotting program beside it: the installed one drew the plot"
else
    fail "no plotting program: exit $rc, $(cat "$work/err")"
fi

# The companion program itself loads no Qt.
if ldd "$cli" | grep -qi 'qt'; then fail "rownania-cli links Qt"; else ok "rownania-cli links no Qt"; fi

[ "$failures" = 0 ]
