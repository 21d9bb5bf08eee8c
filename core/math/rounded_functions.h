#pragma once
// The functions of typed expressions, correctly rounded to the extended
// format (the extended value nearest to the exact result, ties to even),
// so that every machine and every implementation of Extended gives the
// same digits. Arguments outside a function's domain give a NaN, a pole an
// infinity, as the C library's functions do; the callers raise the faults.
#include "core/math/extended.h"

namespace mathlib {

Extended sqrt(Extended x);   // x < 0: NaN; sqrt(-0) = -0
Extended ln(Extended x);     // x < 0: NaN; ln(+-0) = -inf
Extended log10(Extended x);  // the same; log10(10^k) = k exactly
Extended atan(Extended x);   // atan(+-inf) = +-pi/2
Extended asin(Extended x);   // |x| > 1: NaN
Extended acos(Extended x);   // |x| > 1: NaN
Extended sinh(Extended x);   // beyond the range: +-inf
Extended cosh(Extended x);   // beyond the range: +inf
Extended tanh(Extended x);
Extended sin(Extended x);  // +-inf: NaN
Extended tan(Extended x);  // +-inf: NaN
// x^y for finite x > 0 and finite y that is not a whole number (whole
// powers are products, and the rest the caller's): beyond the range +inf,
// below half the smallest subnormal value 0.
Extended pow(Extended x, Extended y);

}  // namespace mathlib
