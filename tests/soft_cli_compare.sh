#!/usr/bin/env bash
# The portable extended build against the x87 build: both rownania-cli
# programs on the same commands must print the same bytes and end with the
# same exit code. The commands: the built-in functions with every method,
# eps = 0 (every method to its iteration cap) with traces, the fault cases,
# and typed functions over all the language's functions.
set -u
x87="$1"
soft="$2"
failures=0
cases=0

compare() {  # arguments of one command
    local a b
    a=$("$x87" "$@" 2>&1; echo "exit $?")
    b=$("$soft" "$@" 2>&1; echo "exit $?")
    cases=$((cases + 1))
    if [ "$a" != "$b" ]; then
        failures=$((failures + 1))
        echo "FAIL: $*"
        diff <(printf '%s\n' "$a") <(printf '%s\n' "$b") | head -n 10
    fi
}

# shellcheck source=tests/cli_commands.sh
source "$(dirname "$0")/cli_commands.sh"
cli_commands compare

echo "$cases commands, $failures differ"
[ "$failures" = 0 ]
