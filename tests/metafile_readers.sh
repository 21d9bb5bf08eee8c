#!/bin/sh
# The saved sample chart as a reader people use draws it, looked at as a
# person would: the grid, the curve, the title, and no text cut short.
#   metafile_readers.sh libreoffice|imagemagick <metafile_sample> <reader_picture_check>
# A reader that is not installed skips the check (exit 77), unless
# ROWNANIA_REQUIRE_READERS=1 (as `make test-readers` sets it) asks for it.
# ROWNANIA_READER_PICTURES=<folder> keeps the picture of a failed check there.
set -u
reader=$1
sample=$2
check=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

missing() {
    if [ "${ROWNANIA_REQUIRE_READERS:-0}" = 1 ]; then
        echo "$1 is not installed"; exit 1
    fi
    echo "$1 is not installed: skipped"; exit 77
}

case $reader in
libreoffice)
    command -v soffice >/dev/null || missing soffice
    command -v pdftotext >/dev/null || missing pdftotext
    # Its own profile, so that runs side by side do not share one.
    convert_to() {  # <format> <files...>
        format=$1; shift
        HOME=$work soffice -env:UserInstallation=file://$work/profile --headless \
            --convert-to "$format" --outdir "$work/out" "$@" >"$work/soffice.log" 2>&1
    }
    ;;
imagemagick)
    # ImageMagick's own program (7's magick, Debian's 6), not whatever else
    # answers to "convert".
    im=$(command -v magick || command -v convert-im6.q16 || command -v convert-im6) \
        || missing ImageMagick
    ;;
*)
    echo "unknown reader $reader"; exit 2 ;;
esac

"$sample" "$work/wykres.wmf" 2>/dev/null || { echo "saving the sample chart failed"; exit 1; }
"$check" open-clips "$work/wykres.wmf" "$work/otwarty.wmf" || exit 1

mkdir -p "$work/out"
case $reader in
libreoffice)
    convert_to png "$work/wykres.wmf" "$work/otwarty.wmf" || { cat "$work/soffice.log"; exit 1; }
    convert_to pdf "$work/wykres.wmf" || { cat "$work/soffice.log"; exit 1; }
    # The title as text, whole.
    pdftotext "$work/out/wykres.pdf" "$work/wykres.txt" || exit 1
    grep -q 'Wykres badanej funkcji f(x)' "$work/wykres.txt" \
        || { echo "no whole title in LibreOffice's PDF:"; cat "$work/wykres.txt"; exit 1; }
    ;;
imagemagick)
    "$im" "$work/wykres.wmf" "$work/out/wykres.png" || exit 1
    "$im" "$work/otwarty.wmf" "$work/out/otwarty.png" || exit 1
    ;;
esac
for f in wykres otwarty; do
    [ -s "$work/out/$f.png" ] || { echo "$reader made no picture of $f.wmf"; exit 1; }
done
"$check" look "$work/out/wykres.png" "$work/out/otwarty.png" || {
    if [ -n "${ROWNANIA_READER_PICTURES:-}" ]; then
        cp "$work/out/wykres.png" "$ROWNANIA_READER_PICTURES/$reader.png"
    fi
    exit 1
}
echo "$reader draws the whole chart"
