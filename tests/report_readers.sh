#!/usr/bin/env bash
# rownania-cli --report without a display, the PDF read by poppler: A4
# pages, fonts embedded, no bitmap, a title, page numbers, every page but
# the last at least a third full, and the text of the problem and of the
# roots. The comparison's handout (--method) holds every method's title,
# root and order as --table prints them; the student's version no root
# digits. Also: a fault still gives a report with the fault's text, another
# extension is a usage error, and a file that cannot be written exits 73.
#   report_readers.sh <rownania-cli>
set -u
cli=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() { echo "FAIL $*"; failures=$((failures + 1)); }
ok() { echo "ok   $*"; }
need() { command -v "$1" >/dev/null || { echo "missing reader: $1"; exit 1; }; }
for reader in pdfinfo pdftotext pdfimages pdffonts pdftoppm python3; do need "$reader"; done

report() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$cli" "$@"; }

# The PDF's checks: $1 file, then the texts it must contain.
check_pdf() {
    local file=$1 name
    name=$(basename "$file")
    shift
    local info text
    info=$(pdfinfo "$file" 2>&1) || { fail "$name: pdfinfo: $info"; return; }
    grep -Eq '^Page size: +595(\.[0-9]+)? x 84[12](\.[0-9]+)? pts \(A4\)' <<<"$info" || fail "$name: not A4: $(grep 'Page size' <<<"$info")"
    grep -Eq '^Title: +[^ ]' <<<"$info" || fail "$name: no title"
    local pages
    pages=$(awk '/^Pages:/ {print $2}' <<<"$info")
    # Each page rendered in grey: the share of its pixel rows that hold
    # anything but white, at least a third on every page but the last.
    rm -f "$work"/page-*.pgm
    pdftoppm -r 36 -gray "$file" "$work/page"
    local fill
    fill=$(python3 - "$work"/page-*.pgm <<'PY'
import sys
for name in sorted(sys.argv[1:], key=lambda n: int(n.rsplit("-", 1)[1].split(".")[0])):
    data = open(name, "rb").read()
    fields, at = [], 0
    while len(fields) < 4:  # P5, width, height, maximum
        while data[at:at + 1].isspace():
            at += 1
        end = at
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[at:end])
        at = end
    width, height = int(fields[1]), int(fields[2])
    pixels = data[at + 1:]
    inked = sum(1 for r in range(height) if min(pixels[r * width:(r + 1) * width]) < 250)
    print("%.2f" % (inked / height))
PY
)
    local page=0 share
    for share in $fill; do
        page=$((page + 1))
        [ "$page" -lt "$pages" ] || break
        awk -v s="$share" 'BEGIN { exit !(s >= 1 / 3) }' || fail "$name: page $page only $share full"
    done
    [ "${pages:-0}" -ge 2 ] || fail "$name: $pages pages"
    # Every font embedded: the "emb" column of pdffonts says "yes".
    local fonts
    fonts=$(pdffonts "$file" | tail -n +3)
    [ -n "$fonts" ] || fail "$name: no fonts"
    awk '{ if ($(NF-4) != "yes") bad = 1 } END { exit bad }' <<<"$fonts" || fail "$name: a font not embedded: $fonts"
    # Vector drawing only: pdfimages lists no image.
    [ "$(pdfimages -list "$file" | tail -n +3 | wc -l)" = 0 ] || fail "$name: holds a bitmap"
    text=$(pdftotext -layout "$file" -)
    for wanted in "$@" "Strona 1 z $pages" "Strona $pages z $pages"; do
        grep -qF -- "$wanted" <<<"$text" || fail "$name: no text \"$wanted\""
    done
    ok "$name ($pages pages)"
}

# The start-up problem: the problem and the three roots as the rows print them.
rows=$(report --report "$work/start.pdf" 2>"$work/err") || fail "start-up: exit $?: $(cat "$work/err")"
[ -s "$work/err" ] && fail "start-up: stderr: $(cat "$work/err")"
[ "$(wc -l <<<"$rows")" = 3 ] || fail "start-up: the rows are not printed"
check_pdf "$work/start.pdf" "f (x,p) = cos(p*x) + exp(-x)" "p = 1" "[a; b] = [1; 4]" "eps = 0,0001" \
    "1,74615478515625" "1,74611574088437" "1,74616169570694" "Przebieg: Newton" "|f(x_n)| ≤ eps" \
    "x_0 = (a + b)/2 = 2,5" "h = 0,01·x_n"
# The results table names each value once, f there in scientific notation.
text=$(pdftotext -layout "$work/start.pdf" -)
grep -q "Miejsce zerowe = " <<<"$text" && fail "start-up: a label repeated in the results"
grep -Eq "Bisekcja +1,74615478515625 +14 +-1,7[0-9]*E-05" <<<"$text" || fail "start-up: bisection's results row"

# A long run is shortened with a note; regula falsi's point outside [a, b]
# and the same-sign ends are told.
report --report "$work/same-sign.pdf" --p 2 >/dev/null 2>"$work/err" || fail "same-sign: exit $?: $(cat "$work/err")"
check_pdf "$work/same-sign.pdf" "p = 2" "mają ten sam znak" "poza przedziałem"
report --report "$work/capped.pdf" --eps 0 >/dev/null 2>&1
check_pdf "$work/capped.pdf" "pominięto 9950 wierszy (iteracje 31–9980 z 10000)" "Liczba iteracji n > 10000"

# A typed function: the helper compiles the same text.
report --report "$work/typed.pdf" --function 'x^3-2*x-5' --a 2 --b 3 >/dev/null 2>&1 || fail "typed: exit $?"
check_pdf "$work/typed.pdf" "f (x,p) = x^3-2*x-5" "2,09454345703125" "2,09455168698604" "2,09454695087426"

# The comparison's handout: every method's title, root and order as the
# table prints them, each method's help and table; a table of up to 60
# rows whole (bisection's 42).
problem=(--function 'x^3-2*x-5' --a 2 --b 3 --eps 1E-12)
table=$(report --table --method all "${problem[@]}" 2>/dev/null | tail -n +2)
report --method all "${problem[@]}" --report "$work/comparison.pdf" >/dev/null 2>"$work/err" ||
    fail "comparison: exit $?: $(cat "$work/err")"
wanted=()
while IFS=$'\t' read -r title _ root _ _ _ order _; do
    wanted+=("$title" "$root" "$order")
done <<<"$table"
[ "${#wanted[@]}" = 30 ] || fail "comparison: ${#wanted[@]} cells from the table"
check_pdf "$work/comparison.pdf" "${wanted[@]}" "f(x, p) = x^3-2*x-5" "|f(x_n)| ≤ eps" "Wartości" \
    "f(x) i znalezione miejsca zerowe" "|f(x_n)| w kolejnych iteracjach" "xn+1 = xn" \
    "2,09455148154234"
# The comparison table stays readable on A4: every root in it is set at 8
# points at least (poppler's word box of DejaVu Sans is 1.164 times the
# size), all on the page of the table's heading.
cut -f3 <<<"$table" | sed 's/.*/>&</' >"$work/roots"
boxes=$(pdftotext -bbox "$work/comparison.pdf" - | grep -F -f "$work/roots")
[ "$(wc -l <<<"$boxes")" -ge 10 ] || fail "comparison: the table's roots are not words of their own"
smallest=$(sed -E 's/.*yMin="([0-9.]+)".*yMax="([0-9.]+)".*/\1 \2/' <<<"$boxes" |
    awk 'NR == 1 || $2 - $1 < m { m = $2 - $1 } END { printf "%.1f", m / 1.164 }')
awk -v s="$smallest" 'BEGIN { exit !(s >= 7.95) }' && ok "comparison: the table's roots at $smallest pt" ||
    fail "comparison: the table's roots at $smallest pt"
for page in $(seq 1 "$(pdfinfo "$work/comparison.pdf" | awk '/^Pages:/ {print $2}')"); do
    text=$(pdftotext -layout -f "$page" -l "$page" "$work/comparison.pdf" -)
    grep -qF "Co metody znalazły" <<<"$text" || continue
    while IFS=$'\t' read -r _ _ root _; do
        grep -qF -- "$root" <<<"$text" || fail "comparison: the root $root is not on page $page with its table"
    done <<<"$table"
done
# One step picture per method, step 1 over the whole interval, titled with
# the method's count of iterations.
text=$(pdftotext -layout "$work/comparison.pdf" -)
[ "$(grep -c "iteracja 1 z [0-9]*, cały przedział" <<<"$text")" = 10 ] ||
    fail "comparison: not ten step pictures: $(grep "iteracja 1 z" <<<"$text")"
while IFS=$'\t' read -r title _ _ _ iterations _; do
    grep -qF "iteracja 1 z $iterations, cały przedział" <<<"$text" || fail "comparison: no step picture of $title"
done <<<"$table"
# A table that goes on over a page starts there with its header again.
continued=0
for page in $(seq 2 "$(pdfinfo "$work/comparison.pdf" | awk '/^Pages:/ {print $2}')"); do
    first=$(pdftotext -layout -f "$page" -l "$page" "$work/comparison.pdf" - | grep -m1 -v '^[[:space:]]*$')
    grep -Eq '^ *[0-9]+ +-?[0-9]' <<<"$first" && fail "comparison: page $page goes on with a row, no header: $first"
    grep -Eq '^ *n +x_n +f\(x_n\)' <<<"$first" && continued=$((continued + 1))
done
[ "$continued" -ge 1 ] && ok "comparison: $continued table(s) go on under their header" ||
    fail "comparison: no table goes on over a page"
# The student's version: the same problem and plots, no root's digits.
report --method all "${problem[@]}" --report "$work/worksheet.pdf" --worksheet >/dev/null 2>&1 ||
    fail "worksheet: exit $?"
check_pdf "$work/worksheet.pdf" "wersja dla studenta" "f(x) i znalezione miejsca zerowe" "|f(x_n)| w kolejnych iteracjach"
grep -q "2,0945" <<<"$(pdftotext "$work/worksheet.pdf" -)" && fail "worksheet: the root's digits are there"
report --report "$work/typed-worksheet.pdf" --worksheet "${problem[@]}" >/dev/null 2>&1 || fail "typed worksheet: exit $?"
check_pdf "$work/typed-worksheet.pdf" "wersja dla studenta" "Wykres f(x) na [a; b]" "Przebieg: Newton"
grep -q "2,0945" <<<"$(pdftotext "$work/typed-worksheet.pdf" -)" && fail "typed worksheet: the root's digits are there"

# A point for a decimal separator, and an arithmetic fault: the report
# still comes, with the fault's text; the exit code is the fault's.
report --report "$work/point.pdf" --separator . --eps 0.0001 >/dev/null 2>&1 || fail "point: exit $?"
check_pdf "$work/point.pdf" "[a; b] = [1, 4]" "1.74615478515625"
report --report "$work/fault.pdf" --function 3 --a 700 --b 800 >/dev/null 2>&1
code=$?
[ "$code" = 1 ] && ok "fault exits 1" || fail "fault: exit $code"
# (DejaVu Sans writes "fl" as one ligature glyph, which pdftotext keeps.)
check_pdf "$work/fault.pdf" "Polecenie przerwał błąd: Invalid" "point operation."

# Usage and write errors.
report --report "$work/x.svg" >/dev/null 2>&1
code=$?
[ "$code" = 64 ] && ok "another extension exits 64" || fail "another extension: exit $code"
[ -e "$work/x.svg" ] && fail "another extension: a file was written"
report --report "$work/no/such/folder/x.pdf" >/dev/null 2>"$work/err"
code=$?
[ "$code" = 73 ] && ok "unwritable exits 73" || fail "unwritable: exit $code"
grep -q "nie zapisano raportu" "$work/err" || fail "unwritable: no message: $(cat "$work/err")"

[ "$failures" = 0 ] || { echo "$failures failure(s)"; exit 1; }
