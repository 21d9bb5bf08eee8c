#!/bin/bash
# Runs screen_reader_test.py against the program under an X server, window
# manager and D-Bus session of its own, so that it needs no desktop: a fresh
# machine with xvfb, openbox, dbus, at-spi2-core and python3-pyatspi is
# enough.
#   screen_reader_test.sh ROWNANIA [--tree]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
program=$(realpath "$1")
shift

displayfile=$(mktemp)
server=
cleanup() {
    [ -n "$server" ] && kill "$server" 2>/dev/null
    rm -f "$displayfile"
}
trap cleanup EXIT
# -displayfd: the server takes a free display number and tells it.
Xvfb -displayfd 3 -screen 0 1920x1080x24 -dpi 96 -nolisten tcp 3>"$displayfile" >/dev/null 2>&1 &
server=$!
for _ in $(seq 100); do [ -s "$displayfile" ] && break; sleep 0.1; done
[ -s "$displayfile" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$(cat "$displayfile")
# Qt speaks to the accessibility bus whether or not a screen reader runs.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY

# The session bus starts the accessibility bus and its registry, which
# presses the test's keys on this display.
dbus-run-session -- bash -c '
    # A window manager gives the windows the keyboard focus, as a desktop does.
    openbox --sm-disable >/dev/null 2>&1 &
    manager=$!
    status=0
    /usr/bin/python3 "$@" || status=$?
    kill $manager 2>/dev/null
    exit $status' bash "$here/screen_reader_test.py" "$program" "$@"
