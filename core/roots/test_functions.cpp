#include "core/roots/test_functions.h"

#include "core/math/checked_arith.h"
#include "core/math/math_library.h"

using namespace ext;

long double f1(double x, int p) {
    const double px = toDouble(mul(p, x));
    return add(mathlib::cos(px), mathlib::exp(-x));
}

long double f2(double x, int p) {
    // 0.1 taken at extended precision: slightly above one tenth
    const long double tenth = 0.1L;
    return sub(sub(mathlib::exp(-x), mathlib::cos(x)), mul(mul(p, x), tenth));
}

long double f3(double x, int p) { return sub(sub(mathlib::exp(x), mul(p, x)), 2.0L); }

long double f4(double x, int /*p*/) { return f3(x, 2); }
