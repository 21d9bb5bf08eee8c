#!/usr/bin/env bash
# Checks the Debian package as a user gets it: unpacked into a scratch root, the
# menu entry and the AppStream file validated, lintian without errors, the
# installed rownania-cli printing the start-up rows and the installed window
# starting and staying up.
#   usage: test-package.sh build/rownania_<version>_<arch>.deb
set -u
deb="$1"
app_id=io.github.rownania.Rownania
failures=0
T=$'\t'

fail() { echo "FAIL $*"; failures=$((failures + 1)); }
ok() { echo "ok   $*"; }

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root" || { echo "FAIL cannot unpack $deb"; exit 1; }

# Every file where a desktop and Debian look for it.
expected=(
    usr/bin/rownania
    usr/bin/rownania-cli
    usr/libexec/rownania/rownania-plot
    usr/libexec/rownania/rownania-wmf-preview
    usr/share/applications/$app_id.desktop
    usr/share/metainfo/$app_id.metainfo.xml
    usr/share/icons/hicolor/scalable/apps/$app_id.svg
    usr/share/man/man1/rownania.1.gz
    usr/share/man/man1/rownania-cli.1.gz
    usr/share/man/pl/man1/rownania.1.gz
    usr/share/man/pl/man1/rownania-cli.1.gz
    usr/share/doc/rownania/copyright
    usr/share/doc/rownania/changelog.gz
    usr/share/doc/rownania/README.md
)
for size in 16 32 48 64 128 256; do
    png=usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png
    expected+=("$png")
    [ -f "$root/$png" ] && ! file "$root/$png" | grep -q "PNG image data, $size x $size," &&
        fail "icon $png is not $size x $size: $(file -b "$root/$png")"
done
missing=0
for path in "${expected[@]}"; do
    [ -f "$root/$path" ] || { fail "missing /$path"; missing=1; }
done
[ $missing = 0 ] && ok "installed files"

# Owned by root, nothing writable by group or others.
bad_entries=$(dpkg-deb -c "$deb" | awk '$2 != "root/root" || substr($1, 6, 1) == "w" || substr($1, 9, 1) == "w"')
[ -z "$bad_entries" ] && ok "ownership and permissions" || fail "ownership or permissions: $bad_entries"

depends=$(dpkg-deb -f "$deb" Depends)
case "$depends" in
    *libqt6widgets6*libc6* | *libc6*libqt6widgets6*) ok "Depends from the binaries: $depends" ;;
    *) fail "Depends lack the libraries the binaries use: $depends" ;;
esac

out=$(desktop-file-validate "$root/usr/share/applications/$app_id.desktop" 2>&1)
# A hint is no warning: Education and Science are both main categories on purpose.
if echo "$out" | grep -E -q 'error:|warning:'; then fail "desktop-file-validate: $out"; else ok "desktop-file-validate"; fi

out=$(appstreamcli validate --no-net "$root/usr/share/metainfo/$app_id.metainfo.xml" 2>&1)
rc=$?
if [ $rc != 0 ] || echo "$out" | grep -E -q '^[EW]:'; then fail "appstreamcli validate: $out"; else ok "appstreamcli validate"; fi

for page in "$root"/usr/share/man/man1/*.1.gz "$root"/usr/share/man/pl/man1/*.1.gz; do
    out=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
    [ -z "$out" ] && ok "man page ${page#"$root"}" || fail "man page ${page#"$root"}: $out"
done

out=$(lintian --fail-on error --tag-display-limit 0 "$deb" 2>&1)
rc=$?
[ -n "$out" ] && echo "$out" | grep -v "running with root privileges" | sed 's/^/     lintian: /'
[ $rc = 0 ] && ok "lintian: no error" || fail "lintian reports errors"

# The installed programs run from where they were unpacked.
startup="bisection${T}Miejsce zerowe = 1,74615478515625${T}Liczba iteracji = 14${T}-0,0000177
newton${T}Miejsce zerowe = 1,74611574088437${T}Liczba iteracji = 3${T}0,0000276
regula-falsi${T}Miejsce zerowe = 1,74616169570694${T}Liczba iteracji = 5${T}-0,0000257"
out=$("$root/usr/bin/rownania-cli")
rc=$?
[ $rc = 0 ] && [ "$out" = "$startup" ] && ok "installed rownania-cli prints the start-up rows" ||
    fail "installed rownania-cli: exit $rc, output:"$'\n'"$out"

# The plot writer may live beside the programs (libexec, a plugin folder): it
# must be found where the package puts it, not where the build left it.
if "$root/usr/bin/rownania-cli" --help | grep -q -- '--plot'; then
    for ext in svg pdf png wmf; do
        "$root/usr/bin/rownania-cli" --plot "$root/plot.$ext" >/dev/null 2>"$root/plot.log"
        rc=$?
        [ $rc = 0 ] && [ -s "$root/plot.$ext" ] && ok "installed rownania-cli --plot writes .$ext" ||
            fail "installed rownania-cli --plot plot.$ext: exit $rc $(cat "$root/plot.log")"
    done
else
    echo "skip installed rownania-cli has no --plot"
fi
# The report is drawn by the same installed helper.
"$root/usr/bin/rownania-cli" --report "$root/report.pdf" >/dev/null 2>"$root/report.log"
rc=$?
[ $rc = 0 ] && head -c 5 "$root/report.pdf" | grep -q '%PDF-' && ok "installed rownania-cli --report writes a PDF" ||
    fail "installed rownania-cli --report: exit $rc $(cat "$root/report.log")"

# Metafile previews are drawn by their own program; the window links no
# metafile library.
if ldd "$root/usr/bin/rownania" | grep -q libwmf; then
    fail "the window links libwmf"
else
    ok "the window links no libwmf"
fi
if [ -s "$root/plot.wmf" ]; then
    magic=$("$root/usr/libexec/rownania/rownania-wmf-preview" 160 160 <"$root/plot.wmf" | head -c 4)
    [ "$magic" = RWP1 ] && ok "installed rownania-wmf-preview draws the plot's metafile" ||
        fail "installed rownania-wmf-preview drew nothing of plot.wmf"
fi

# The window must still be running when it is stopped after two seconds:
# timeout's 124 says it was; a crash or an early exit gives anything else.
QT_QPA_PLATFORM=offscreen timeout 2 "$root/usr/bin/rownania" >"$root/window.log" 2>&1
rc=$?
[ $rc = 124 ] && ok "installed window starts and stays up" ||
    fail "installed window ended with $rc: $(cat "$root/window.log")"

[ $failures = 0 ] && echo "package checks passed" || echo "$failures package checks failed"
[ $failures = 0 ]
