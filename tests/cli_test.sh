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
# A text that is no number: the message names the option and the separator.
check bad-number 2 "error${T}--eps: niepoprawna liczba \"abc\" (separator dziesiętny \",\")" --eps abc
check bad-number-first-named 2 "error${T}--a: niepoprawna liczba \"1,5\" (separator dziesiętny \".\")" \
    --separator . --a 1,5 --b x
# The built-in tolerance follows the chosen separator.
check point-separator-defaults 0 "${startup//,/.}" --separator .
check semicolon-separator-defaults 0 "${startup//,/;}" --separator ";"
check overflow-before-plot 1 "error${T}Floating point overflow." --samples --b 1e400
check unknown-option 64 "" --frobnicate
check bad-function 64 "" --function 5
check bad-function-zero 64 "" --function 0
check bad-function-number-too-long 64 "" --function 00000000001

# The plot samples come first, 101 of them from 1 up to 3.999999999999988.
samples=$("$cli" --samples | grep -c '^sample')
last=$("$cli" --samples | grep '^sample' | tail -n 1 | cut -f2)
first_row=$("$cli" --samples 2>/dev/null | grep -v '^sample' | head -n 1 | cut -f1)
if [ "$samples" = 101 ] && [ "$last" = 3.999999999999988 ] && [ "$first_row" = bisection ]; then
    echo "ok   samples"
else
    echo "FAIL samples: $samples samples, last $last, then $first_row"
    failures=$((failures + 1))
fi

expect() {  # name, condition...
    local name="$1"
    shift
    if "$@"; then echo "ok   $name"; else echo "FAIL $name"; failures=$((failures + 1)); fi
}

# The math library's report goes to stderr once per run, with its count
# when it came more than once: f3 on [1, 710] overflows exp only at 710,
# on [700, 800] at thousands of points.
once=$("$cli" --function 3 --b 710 2>&1 >/dev/null)
expect stderr-report-once bash -c '[[ "$0" =~ ^"exp: OVERFLOW error"(" (x"[0-9]")")?$ ]]' "$once"
flood=$("$cli" --function 3 --a 700 --b 800 2>&1 >/dev/null)
expect stderr-report-counted bash -c '[[ "$0" =~ ^"exp: OVERFLOW error (x"[0-9]{4,}")"$ ]]' "$flood"

# Output that cannot be written is a failure: exit 74 and a word on stderr.
"$cli" >/dev/full 2>/dev/null
expect full-disk [ $? = 74 ]
"$cli" >&- 2>/dev/null
expect closed-stdout [ $? = 74 ]
"$cli" --help >/dev/full 2>/dev/null
expect help-to-full-disk [ $? = 74 ]
expect output-error-message bash -c '"$0" 2>&1 >/dev/full | grep -q "^rownania-cli: "' "$cli"
# The system's reasons are the program's Polish words, whatever the C
# library's locales say: a full disk, a closed stdout.
err=$(LC_ALL=pl_PL.UTF-8 "$cli" 2>&1 >/dev/full)
expect full-disk-reason-polish [ "$err" = "rownania-cli: nie udało się zapisać wyników: brak miejsca na urządzeniu" ]
err=$(LC_ALL=C "$cli" 2>&1 >&-)
expect closed-stdout-reason-polish [ "$err" = "rownania-cli: nie udało się zapisać wyników: niepoprawny deskryptor pliku" ]
# A reader that goes away (`| head`) is output lost, not a silent SIGPIPE:
# the trace of a run that never converges is far more than a pipe holds.
pipe_out=$(mktemp)
"$cli" --trace --p 0 2>"$pipe_out" | head -c1 >/dev/null
rc=${PIPESTATUS[0]}
expect closed-pipe-exit-74 bash -c '[ "$0" = 74 ] && [ "$(cat "$1")" = "rownania-cli: nie udało się zapisać wyników: odbiorca zamknął potok" ]' "$rc" "$pipe_out"
rm -f "$pipe_out"

# stderr may already lie beyond `ulimit -f`: the first message there (here a
# usage error) must not end the program with SIGXFSZ (exit 153).
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
head -c 4096 /dev/zero >"$scratch/big.log"
(ulimit -f 1; "$cli" --frobnicate >/dev/null 2>>"$scratch/big.log")
expect file-size-limit-at-start [ $? = 64 ]

# The plot: errors in Polish with the system's reason, a name that is no
# text in the system's encoding refused rather than written as another name,
# and a lost output reported with its reason.
if [ -x "$(dirname "$cli")/rownania-plot" ]; then
    err=$("$cli" --plot "$scratch/brak/wykres.svg" 2>&1 >/dev/null)
    rc=$?
    expect plot-cannot-create-in-polish bash -c '[ "$0" = 73 ] && [[ "$1" == *"nie można utworzyć pliku \"$2\": "?* ]] && [[ "$1" != *Cannot* ]]' \
        "$rc" "$err" "$scratch/brak/wykres.svg"
    mkdir "$scratch/nazwy"
    err=$("$cli" --plot "$scratch/nazwy/zly"$'\xff'".svg" 2>&1 >/dev/null)
    rc=$?
    expect plot-bad-name-refused bash -c '[ "$0" = 73 ] && [[ "$1" == *"zly\\xff.svg"*"UTF-8"* ]] && [ -z "$(ls -A "$2")" ]' \
        "$rc" "$err" "$scratch/nazwy"
    "$cli" --plot "$scratch/nazwy/dobry-ł.svg" >/dev/null 2>&1
    expect plot-utf8-name-written [ -s "$scratch/nazwy/dobry-ł.svg" ]
    err=$("$cli" --plot "$scratch/wykres.svg" 2>&1 >/dev/full)
    rc=$?
    expect plot-lost-output-reason bash -c '[ "$0" = 74 ] && [[ "$1" == *"wyników: "* ]] && [[ "$1" != *"błąd zapisu"* ]]' "$rc" "$err"

    # The report's file as the plot's: a name that is no text refused with
    # 73, and the errors in Polish with the reason, a missing folder too.
    err=$("$cli" --report "$scratch/nazwy/raport"$'\xff'".pdf" 2>&1 >/dev/null)
    rc=$?
    expect report-bad-name-refused bash -c '[ "$0" = 73 ] && [[ "$1" == *"raport\\xff.pdf"*"UTF-8"* ]] && [ -z "$(ls -A "$2" | grep -v dobry)" ]' \
        "$rc" "$err" "$scratch/nazwy"
    for option in --plot --report; do
        err=$(LC_ALL=pl_PL.UTF-8 "$cli" "$option" "$scratch/brak/plik.pdf" 2>&1 >/dev/null)
        rc=$?
        expect "$option-missing-folder-polish" bash -c '[ "$0" = 73 ] && [[ "$1" == *"nie można utworzyć pliku \"$2\": nie ma takiego katalogu" ]]' \
            "$rc" "$err" "$scratch/brak/plik.pdf"
        err=$(ulimit -f 1; "$cli" "$option" "$scratch/duzy.pdf" 2>&1 >/dev/null)
        rc=$?
        expect "$option-file-size-limit-polish" bash -c '[ "$0" = 73 ] && [[ "$1" == *"nie można zapisać pliku \"$2\": plik za duży" ]] && [ ! -e "$2" ]' \
            "$rc" "$err" "$scratch/duzy.pdf"
    done

    # A link in a folder the user may write to, leading to a FIFO or a
    # device, is refused: nothing is written and the FIFO or device stays.
    # The device is the test's own node for the null device, where the
    # system lets one be made.
    mkdir "$scratch/w"
    mkfifo "$scratch/rura"
    ln -s "$scratch/rura" "$scratch/w/rura.svg"
    ln -s "$scratch/rura" "$scratch/w/rura.pdf"
    nodes=("$scratch/rura")
    if mknod "$scratch/null" c 1 3 2>/dev/null; then
        ln -s "$scratch/null" "$scratch/w/null.svg"
        ln -s "$scratch/null" "$scratch/w/null.pdf"
        nodes+=("$scratch/null")
    else
        echo "skip device links: no device node can be made here"
    fi
    for node in "${nodes[@]}"; do
        name=$(basename "$node")
        for option in --plot --report; do
            [ "$option" = --plot ] && file="$scratch/w/$name.svg" || file="$scratch/w/$name.pdf"
            err=$(timeout 20 "$cli" "$option" "$file" 2>&1 >/dev/null)
            rc=$?
            expect "$option-link-to-$name-refused" bash -c '[ "$0" = 73 ] && [[ "$1" == *"nie można utworzyć pliku \"$2\": to nie jest zwykły plik" ]] && [ -L "$2" ]' \
                "$rc" "$err" "$file"
        done
    done
    expect fifo-stays [ -p "$scratch/rura" ]
    [ -e "$scratch/null" ] && expect device-stays [ -c "$scratch/null" ]
else
    echo "skip plot checks: no rownania-plot beside $cli"
fi

# Memory that runs out ends the run with a Polish message and exit 71, not
# with the runtime's English words and SIGABRT. The limit is found here: the
# least address space in which the program starts at all (exit 0, or 64 for
# a usage error), then a little more, which a run of every method to eps 0
# with every step kept for --trace outgrows (the table alone keeps each
# method's last step), and so do two million samples sent to rownania-plot. Not under
# AddressSanitizer, which reserves terabytes of address space.
least_space() {  # command...: the least `ulimit -v` (KiB) in which it starts
    local low=1000 high=4000000 mid
    while ((high - low > 250)); do
        mid=$(((low + high) / 2))
        if (ulimit -v "$mid"; "$@" </dev/null >/dev/null 2>&1; rc=$?; [ "$rc" = 0 ] || [ "$rc" = 64 ]); then
            high=$mid
        else
            low=$mid
        fi
    done
    echo "$high"
}
# (clang links its runtime into the program, gcc as libasan: look for either)
if ldd "$cli" | grep -q libasan || grep -qa __asan_init "$cli"; then
    echo "skip out-of-memory checks: built with AddressSanitizer"
else
    space=$(least_space "$cli" --list-methods)
    err=$(ulimit -v $((space + 1000)); "$cli" --method all --trace --eps 0 2>&1 >/dev/null)
    rc=$?
    expect "out-of-memory-exit-71 (limit $((space + 1000)) KiB)" bash -c '[ "$0" = 71 ] && [ "$1" = "rownania-cli: za mało pamięci" ]' "$rc" "$err"
    plot="$(dirname "$cli")/rownania-plot"
    if [ -x "$plot" ]; then
        space=$(least_space "$plot")
        yes '0x1p+0 0x1p+0' | head -n 2000000 >"$scratch/samples"
        err=$(ulimit -v $((space + 8000)); "$plot" "$scratch/oom.svg" , 0 1 <"$scratch/samples" 2>&1 >/dev/null)
        rc=$?
        expect "plot-out-of-memory-exit-71 (limit $((space + 8000)) KiB)" bash -c '[ "$0" = 71 ] && [ "$1" = "rownania-cli: za mało pamięci" ] && [ ! -e "$2" ]' \
            "$rc" "$err" "$scratch/oom.svg"
        rm -f "$scratch/samples"
    fi
fi
"$cli" --help | grep -q 'kod wyjścia 71' || { echo "FAIL help-out-of-memory"; failures=$((failures + 1)); }

# A separator that could be read as part of a number is refused.
for sep in e E 5 + - " " ",," ""; do
    "$cli" --separator "$sep" >/dev/null 2>&1
    expect "separator-refused '$sep'" [ $? = 64 ]
done
check semicolon-separator 0 "${startup//,/;}" --separator ";" --eps "0;0001"

# NaN samples (cos of arguments past 2^53) print as "nan" in every build.
nans=$("$cli" --function 2 --a 1e16 --b 2e16 --samples 2>/dev/null | grep '^sample' | cut -f3 | sort -u)
expect nan-spelling [ "$nans" = nan ]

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

# Typed functions: the cubic solved by all three methods, the four typed
# forms printing exactly what the built-ins print (rows, trace, samples and
# the math library's reports), and a bad text named at its place.
check typed-cubic 0 "bisection${T}Miejsce zerowe = 2,09454345703125${T}Liczba iteracji = 14${T}-0,0000896
newton${T}Miejsce zerowe = 2,09455168698604${T}Liczba iteracji = 4${T}0,0000023
regula-falsi${T}Miejsce zerowe = 2,09454695087426${T}Liczba iteracji = 10${T}-0,0000506" --function 'x^3-2*x-5' --a 2 --b 3
i=0
for form in 'cos(p*x)+exp(-x)' 'exp(-x)-cos(x)-p*x*0,1' 'exp(x)-p*x-2' 'exp(x)-2*x-2'; do
    i=$((i + 1))
    for args in "--p 3 --a 0 --b 2" "--p 0 --eps 0" "--a 700 --b 800 --eps 0,5" "--a -750 --b 20 --p 2" "--p -4 --a -3 --b 5 --eps 1e-12"; do
        # shellcheck disable=SC2086
        want=$("$cli" --function $i $args --trace --samples 2>&1; echo "exit $?")
        # shellcheck disable=SC2086
        got=$("$cli" --function "$form" $args --trace --samples 2>&1; echo "exit $?")
        expect "typed-form $i $args" [ "$got" = "$want" ]
    done
done
check typed-bad 2 "error${T}Błąd w funkcji, znak 8: brak nawiasu zamykającego" --function 'cos(p*x'
check typed-unknown-name 2 "error${T}Błąd w funkcji, znak 1: nieznana nazwa 'sinn' (nazwy: x, p, pi, e i funkcje exp cos sin tan ln log sqrt abs atan asin acos sinh cosh tanh min max)" --function 'sinn(x)'
check typed-empty 2 "error${T}Błąd w funkcji, znak 1: pusty tekst funkcji" --function ''
check typed-too-long 2 "error${T}Błąd w funkcji, znak 1001: tekst funkcji dłuższy niż 1000 znaków" --function "$(head -c 120000 /dev/zero | tr '\0' x)"
check typed-fault 1 "error${T}Floating point division by zero." --function '1/(x-x)'
check typed-bad-before-bad-number 2 "error${T}Błąd w funkcji, znak 2: brak znaku działania między '2' a 'x' (mnożenie trzeba zapisać jawnie, np. 2*x)" --function 2x --eps abc
check typed-usage-first 64 "" --function 2x --frobnicate
"$cli" --help | grep -q 'min(a; b)' || { echo "FAIL help-language"; failures=$((failures + 1)); }
"$cli" --help | grep -q -- '--function' || { echo "FAIL help"; failures=$((failures + 1)); }

# The method table, the chosen methods and the comparison table.
# Every line is a kebab-case key, a tab and a title, no key twice; the main
# window's three come first, and --method all runs one row per line.
methods=$("$cli" --list-methods)
count=$(printf '%s\n' "$methods" | wc -l)
if printf '%s\n' "$methods" | grep -qvP '^[a-z0-9]+(-[a-z0-9]+)*\t[^\t]+$' ||
   [ "$(printf '%s\n' "$methods" | cut -f1 | sort -u | wc -l)" != "$count" ] ||
   [ "$(printf '%s\n' "$methods" | head -n 3 | cut -f1 | tr '\n' ' ')" != "bisection newton regula-falsi " ] ||
   [ "$("$cli" --method all --table | wc -l)" != $((count + 1)) ]; then
    echo "FAIL list-methods"; printf '%s\n' "$methods"; failures=$((failures + 1))
else
    echo "ok   list-methods"
fi
check three-methods-named 0 "$startup" --method bisection,newton,regula-falsi
check chosen-methods 0 "halley${T}Miejsce zerowe = 2,09455148154233${T}Liczba iteracji = 3${T}0,0000000
secant${T}Miejsce zerowe = 2,09455148154233${T}Liczba iteracji = 6${T}0,0000000" \
    --method halley,secant --function 'x^3-2*x-5' --a 2 --b 3 --eps 1e-12
# one method's trouble never stops the others
check rows-say-what-happened 0 "newton${T}Floating point division by zero${T}Liczba iteracji = 3${T}-------------
brent${T}brak zmiany znaku na [a, b]${T}Liczba iteracji = 0${T}-------------
bisection${T}Nie znaleziono miejsca zerowego !${T}Liczba iteracji n > 10000${T}-------------" \
    --method newton,brent,bisection --p 0
check table 0 "Metoda${T}Stan${T}Miejsce zerowe${T}f(x)${T}Iteracje${T}Wartości f${T}Rząd zbieżności${T}Indeks efektywności${T}Poprawne cyfry
Bisekcja${T}zbieżna${T}1,74615478515625${T}-1,76819E-05${T}14${T}15${T}liniowa, C ≈ 0,39${T}1,00${T}5,1
Newton (iloraz różnicowy)${T}zbieżna${T}1,7461157408843695${T}2,75748E-05${T}3${T}7${T}—${T}—${T}4,9
Regula falsi${T}zbieżna${T}1,7461616957069355${T}-2,56920E-05${T}5${T}7${T}liniowa, C ≈ 0,05${T}1,00${T}4,9" --table
# the statuses of the comparison: a pole, points outside [a, b], a root at 0
check table-pole-and-outside 0 "Metoda${T}Stan${T}Miejsce zerowe${T}f(x)${T}Iteracje${T}Wartości f${T}Rząd zbieżności${T}Indeks efektywności${T}Poprawne cyfry
Bisekcja${T}biegun${T}—${T}—${T}10000${T}10001${T}—${T}—${T}—
Metoda siecznych${T}poza [a, b]${T}3,1415926535897931${T}-1,22465E-16${T}12${T}14${T}—${T}—${T}16,4
Newton (pochodna dokładna)${T}poza [a, b]${T}9,087677628146056E-28${T}9,08768E-28${T}8${T}18${T}—${T}—${T}19,3 (bezwzgl.)" \
    --table --method bisection,secant,newton-exact --function 'tan(x)' --a 1 --b 2 --eps 1e-12
# with other methods or the table the handout is the comparison's: the rows
# or the table still printed, the PDF written; --worksheet needs --report.
# A build without Qt has no rownania-plot to draw it.
[ -x "$(dirname "$cli")/rownania-plot" ] && report_forms=("--table" "--method secant" "--method bisection,newton --table"
        "--table --stop bracket --x0 2,5 --h 0,001 --absolute-h --max-iter 50") ||
    report_forms=()
for args in "${report_forms[@]}"; do
    rm -f "$scratch/r.pdf"
    # shellcheck disable=SC2086
    out=$("$cli" $args --report "$scratch/r.pdf" 2>"$scratch/err")
    rc=$?
    if [ "$rc" = 0 ] && [ -s "$scratch/r.pdf" ] && [ ! -s "$scratch/err" ] && [ -n "$out" ] &&
        [ "$(head -c 5 "$scratch/r.pdf")" = "%PDF-" ]; then
        echo "ok   comparison-report $args"
    else
        echo "FAIL comparison-report $args: exit $rc, $(cat "$scratch/err")"
        failures=$((failures + 1))
    fi
done
check worksheet-without-report 64 "" --worksheet --method all
check table-bad-number 2 "error${T}Podaj liczby w okienkach " --table --eps abc
check unknown-method 64 "" --method bisection,newton-raphson
check repeated-method 64 "" --method halley,halley
check table-without-plot 64 "" --table --plot x.svg
"$cli" --help | grep -q -- '--list-methods' || { echo "FAIL help-methods"; failures=$((failures + 1)); }

# The stopping rules: --stop f is the default's table; under --stop x each
# open method takes the one step more that shows |x_n - x_{n-1}| <= eps, a
# bracketing method stops once its own points come that close.
cubic=(--function 'x^3-2*x-5' --a 2 --b 3 --eps 1E-10 --method all --table)
check stop-f-is-the-default 0 "$("$cli" "${cubic[@]}")" "${cubic[@]}" --stop f
iterations() {  # rule, method title: the method's iterations in the table
    "$cli" "${cubic[@]}" --stop "$1" | awk -F'\t' -v m="$2" '$1 == m { print $5 }'
}
for rule_counts in "f:Newton (pochodna dokładna):4" "x:Newton (pochodna dokładna):5" "f:Metoda siecznych:6" \
    "x:Metoda siecznych:7" "f:Bisekcja:32" "x:Bisekcja:34" "bracket:Bisekcja:34" "bracket:Halley:4"; do
    IFS=: read -r rule method want <<<"$rule_counts"
    got=$(iterations "$rule" "$method")
    if [ "$got" = "$want" ]; then
        echo "ok   stop-$rule $method"
    else
        echo "FAIL stop-$rule $method: $got iterations (want $want)"
        failures=$((failures + 1))
    fi
done
# Bad values of every new option exit 2 with the option's name; a missing one is a usage error.
check bad-stop 2 "error${T}--stop: niepoprawna wartość \"F\" (jedno z: f, x, bracket, rel-x, both)" --method secant --stop F
check bad-x0 2 "error${T}--x0: niepoprawna liczba \"abc\" (separator dziesiętny \",\")" --method newton-exact --x0 abc
check bad-x1 2 "error${T}--x1: niepoprawna liczba \"1.5\" (separator dziesiętny \",\")" --method secant --x1 1.5
check bad-h 2 "error${T}--h: niepoprawna wartość \"0\" (liczba większa od 0 i mniejsza od 1)" --h 0
check bad-max-iter-low 2 "error${T}--max-iter: niepoprawna wartość \"0\" (od 1 do 1000000)" --max-iter 0
check bad-max-iter-high 2 "error${T}--max-iter: niepoprawna wartość \"1000001\" (od 1 do 1000000)" --max-iter 1000001
for option in --stop --x0 --x1 --h --max-iter; do
    check "missing-$option" 64 "" --method secant "$option"
done
# The cap, the starts and the absolute step at 0 reach the methods.
check max-iter 0 "bisection${T}Nie znaleziono miejsca zerowego !${T}Liczba iteracji n > 5${T}-------------" \
    --method bisection --eps 0 --max-iter 5
check x0-atan-diverges 0 "newton-exact${T}Floating point overflow${T}Liczba iteracji = 11${T}-------------" \
    --function 'atan(x)' --a -2 --b 2 --method newton-exact --x0 1,5
check x0-atan-converges 0 "newton-exact${T}Miejsce zerowe = 0${T}Liczba iteracji = 1${T}0,0000000" \
    --function 'atan(x)' --a -2 --b 2 --method newton-exact --x0 0
check absolute-h 0 "newton${T}Miejsce zerowe = 0${T}Liczba iteracji = 1${T}0,0000000" \
    --function 'x^3-x' --a -1 --b 1 --method newton --absolute-h
check newton-zero-start-faults 0 "newton${T}Invalid floating point operation${T}Liczba iteracji = 1${T}-------------" \
    --function 'x^3-x' --a -1 --b 1 --method newton --max-iter 10000
"$cli" --help | grep -q -- '--absolute-h' || { echo "FAIL help-settings"; failures=$((failures + 1)); }

[ "$failures" = 0 ]
