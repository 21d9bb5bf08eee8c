#include "core/roots/test_functions.h"

#include "core/math/checked_arith.h"
#include "core/math/math_library.h"

using namespace ext;

// Each function computes its terms left to right as the formula is written,
// one statement each: the order of a call's arguments is the compiler's
// choice, and it decides whether exp's overflow report or the fault of
// p*x at an infinite x comes first.

Extended f1(double x, int p) {
    const double px = toDouble(mul(p, x));
    const Extended c = mathlib::cos(px);
    return add(c, mathlib::exp(-x));
}

Extended f2(double x, int p) {
    // 0.1 taken at extended precision: slightly above one tenth
    const Extended tenth = ext::fromBits({0xcccccccccccccccd, 0x3ffb});  // 0.1 rounded to extended
    const Extended difference = sub(mathlib::exp(-x), mathlib::cos(x));
    return sub(difference, mul(mul(p, x), tenth));
}

Extended f3(double x, int p) {
    const Extended e = mathlib::exp(x);
    return sub(sub(e, mul(p, x)), Extended(2.0));
}

Extended f4(double x, int /*p*/) { return f3(x, 2); }
