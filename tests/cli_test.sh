#!/usr/bin/env bash
# End-to-end checks of rownania-cli: exact output and exit codes.
set -u
cli="$1"
failures=0
T=$'\t'

check() {  # name, expected exit code, expected stdout, command...
    local name="$1" code="$2" expected="$3"
    shift 3
    local out rc
    out=$("$cli" "$@" 2>/dev/null)
    rc=$?
    if [ "$rc" != "$code" ] || [ "$out" != "$expected" ]; then
        echo "FAIL $name: exit $rc (want $code)"
        diff <(printf '%s\n' "$expected") <(printf '%s\n' "$out")
        failures=$((failures + 1))
    else
        echo "ok   $name"
    fi
}

startup="bisection${T}Miejsce zerowe = 1,74615478515625${T}Liczba iteracji = 14${T}-0,0000177
newton${T}Miejsce zerowe = 1,74611574088437${T}Liczba iteracji = 3${T}0,0000276
regula-falsi${T}Miejsce zerowe = 1,74616169570694${T}Liczba iteracji = 5${T}-0,0000257"

check defaults 0 "$startup"
check explicit-defaults 0 "$startup" --function 1 --p 1 --a 1 --b 4 --eps 0,0001 --separator ,
check reversed-interval 0 "$startup" --a 4 --b 1
check point-separator 0 "${startup//,/.}" --separator . --eps 0.0001
check no-root-then-fault 1 "bisection${T}Nie znaleziono miejsca zerowego !${T}Liczba iteracji n > 10000${T}-------------
error${T}Floating point division by zero." --p 0
check non-integer-p-reads-zero 1 "bisection${T}Nie znaleziono miejsca zerowego !${T}Liczba iteracji n > 10000${T}-------------
error${T}Floating point division by zero." --p ""
check bad-number 2 "error${T}Podaj liczby w okienkach " --eps abc
check overflow-before-plot 1 "error${T}Floating point overflow." --samples --b 1e400
check unknown-option 64 "" --frobnicate
check bad-function 64 "" --function 5

# The plot samples come first, 101 of them from 1 up to 3.999999999999988.
samples=$("$cli" --samples | grep -c '^sample')
last=$("$cli" --samples | grep '^sample' | tail -n 1 | cut -f2)
first_row=$("$cli" --samples | grep -v '^sample' | head -n 1 | cut -f1)
if [ "$samples" = 101 ] && [ "$last" = 3.999999999999988 ] && [ "$first_row" = bisection ]; then
    echo "ok   samples"
else
    echo "FAIL samples: $samples samples, last $last, then $first_row"
    failures=$((failures + 1))
fi

# Each math-library report goes to stderr: f3 on [1, 710] overflows exp at 710.
reports=$("$cli" --function 3 --b 710 2>&1 >/dev/null | grep -c '^exp: OVERFLOW error$')
if [ "$reports" -ge 1 ]; then echo "ok   stderr-reports"; else echo "FAIL stderr-reports"; failures=$((failures + 1)); fi

# The trace lists each method's steps after its row, with the columns of the
# window's tables: n, x_n, f(x_n), then a_n, b_n or Newton's d_n.
trace=$("$cli" --trace)
rows=$(printf '%s\n' "$trace" | cut -f1,2 | uniq -c | awk '{print $1, $2, $3}' | tr '\n' ' ')
want_rows="1 bisection Miejsce 14 trace bisection 1 newton Miejsce 3 trace newton 1 regula-falsi Miejsce 5 trace regula-falsi "
last_bisection=$(printf '%s\n' "$trace" | grep "^trace${T}bisection${T}14${T}")
first_newton=$(printf '%s\n' "$trace" | grep "^trace${T}newton${T}1${T}")
if [ "$rows" = "$want_rows" ] &&
   [ "$last_bisection" = "trace${T}bisection${T}14${T}1,74615478515625${T}-1,76819E-05${T}1,7459716796875${T}1,74615478515625" ] &&
   [ "$first_newton" = "trace${T}newton${T}1${T}1,4602116382633${T}3,42547E-01${T}-6,91543E-01" ]; then
    echo "ok   trace"
else
    echo "FAIL trace: $rows / $last_bisection / $first_newton"
    failures=$((failures + 1))
fi

# A fault: the failing method's steps up to it, then the error.
tail=$("$cli" --trace --p 0 --separator . --eps 0.0001 | tail -n 3 | cut -f1-3)
if [ "$tail" = "trace${T}newton${T}1
trace${T}newton${T}2
error${T}Floating point division by zero." ]; then echo "ok   trace-fault"; else echo "FAIL trace-fault: $tail"; failures=$((failures + 1)); fi

"$cli" --help | grep -q -- '--function' || { echo "FAIL help"; failures=$((failures + 1)); }

[ "$failures" = 0 ]
