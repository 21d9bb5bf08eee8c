#!/usr/bin/env bash
# The commands every second build of rownania-cli is compared on, against
# the x87 build: the built-in functions with every method, eps = 0 (every
# method to its iteration cap) with traces, the fault cases, and typed
# functions over all the language's functions. Sourced; `cli_commands F`
# calls F with the arguments of each command in turn.

cli_commands() {
    local compare="$1"
    # The built-in functions: the start-up problem, each p, every method.
    for f in 1 2 3 4; do
        for p in 0 1 2 3; do
            "$compare" --function $f --p $p
            "$compare" --function $f --p $p --method all --table
            "$compare" --function $f --p $p --method all --trace --samples
        done
    done
    # eps = 0: every method runs to its cap of 10000 iterations.
    "$compare" --eps 0 --trace
    "$compare" --eps 0 --method all --table
    "$compare" --function 2 --eps 0 --method all --trace
    "$compare" --function 'x^3-2*x-5' --a 2 --b 3 --eps 0 --method all --table
    "$compare" --function 'x^3-2*x-5' --a 2 --b 3 --eps 0 --method all --trace
    # Faults and rejected input.
    "$compare" --p 0
    "$compare" --p 0 --trace
    "$compare" --function 3 --b 710
    "$compare" --function 3 --a 700 --b 800 --method all --table
    "$compare" --samples --b 1e400
    "$compare" --function '1/(x-x)'
    "$compare" --function 'ln(x)' --a -1 --b 1 --method all --table
    "$compare" --function 'sqrt(x)' --a -2 --b -1 --method all --trace
    "$compare" --function 'exp(x)' --a 11000 --b 12000 --method all --table
    "$compare" --function 'x^100000' --a 1 --b 2 --method all --trace
    "$compare" --function 'asin(x)' --a 2 --b 3
    "$compare" --eps abc
    "$compare" --a 1e5000
    "$compare" --a 1e-5000 --b 1
    "$compare" --function 'cos(p*x'
    "$compare" --separator . --eps 0.0001 --a 1.5 --b 3.75 --method all --table

    # Typed functions: each of the language's functions in a few forms, over
    # a few intervals and parameters.
    forms=(
        'exp(-x)-x' 'cos(x)-x' 'sin(x)-x/2' 'tan(x/4)-1/3' 'ln(x)-1' 'log(x)-1/2' 'sqrt(x)-2'
        'abs(x-2)-1/2' 'atan(x)-1' 'asin(x/4)-1/3' 'acos(x/4)-1' 'sinh(x)-3' 'cosh(x)-4' 'tanh(x)-1/2'
        'min(x; 2)-3/2' 'max(x; 1)-2' 'x^3-2*x-5' 'x^(5/2)-3' 'x^(1/3)-6/5' '2^x-3' 'p*x^2-2' 'x^x-2'
        'e^x-pi*x' 'x*exp(-x)-1/10' 'sin(p*x)+cos(x)/3' '(x-2)^2' '(x-2)^3*exp(x)' '1/(x-2)'
        'exp(-x)-cos(x)-p*x/10' 'ln(x^2+1)-sqrt(x)' 'atan(sinh(x))-1' 'tanh(x)^2-p/5' 'x^-2-1/5'
        'cosh(x)-sinh(x)-x/10' 'log(abs(x-3)+1)-1/4' 'x^2-2' 'exp(x)-p*x-2' 'cos(x)^2-sin(x)/2'
        'asin(1/x)-1/2' 'acos(1/x)-1'
    )
    intervals=('--a 1 --b 4' '--a 0,5 --b 2,5' '--a 1 --b 3 --eps 0,000000001')
    for form in "${forms[@]}"; do
        for interval in "${intervals[@]}"; do
            # shellcheck disable=SC2086
            "$compare" --function "$form" $interval --p 2 --method all --table
        done
        "$compare" --function "$form" --p 1 --method all --trace --samples
        "$compare" --function "$form" --p 3 --eps 0 --method all --trace
    done
}
