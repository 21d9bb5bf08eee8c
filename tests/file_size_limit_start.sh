#!/usr/bin/env bash
# A program started with its stderr already beyond `ulimit -f` must not die
# of SIGXFSZ (exit 153) at its first message: Qt's debug lines come while
# the application object is built, before anything of the program's own.
#   usage: file_size_limit_start.sh PROGRAM
set -u
program="$1"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
head -c 4096 /dev/zero >"$scratch/stderr.log"
(
    ulimit -f 1
    QT_QPA_PLATFORM=offscreen QT_LOGGING_RULES='*.debug=true' timeout 3 "$program" \
        >/dev/null 2>>"$scratch/stderr.log"
)
rc=$?
# timeout's 124: the window was still up when it was stopped.
if [ $rc = 124 ]; then
    echo "ok   $(basename "$program") starts with stderr beyond the file-size limit"
else
    echo "FAIL $(basename "$program") ended with $rc under the file-size limit"
    exit 1
fi
