#include "core/roots/test_functions.h"

#include "core/math/checked_arith.h"
#include "core/math/math_library.h"

using namespace ext;

// Each function computes its terms left to right as the formula is written,
// one statement each: the order of a call's arguments is the compiler's
// choice, and it decides whether exp's overflow report or the fault of
// p*x at an infinite x comes first.

long double f1(double x, int p) {
    const double px = toDouble(mul(p, x));
    const long double c = mathlib::cos(px);
    return add(c, mathlib::exp(-x));
}

long double f2(double x, int p) {
    // 0.1 taken at extended precision: slightly above one tenth
    const long double tenth = 0.1L;
    const long double difference = sub(mathlib::exp(-x), mathlib::cos(x));
    return sub(difference, mul(mul(p, x), tenth));
}

long double f3(double x, int p) {
    const long double e = mathlib::exp(x);
    return sub(sub(e, mul(p, x)), 2.0L);
}

long double f4(double x, int /*p*/) { return f3(x, 2); }
