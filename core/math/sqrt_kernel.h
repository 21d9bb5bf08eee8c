#pragma once
// The square root of a positive finite extended value, correctly rounded,
// from the integer square root of its mantissa rounded to nearest.
#include "core/math/extended.h"
#include "core/math/extended_fixed.h"

namespace mathlib::detail {

// sqrt(m 2^(e - 63)) rounded to nearest (never a tie: see sqrt_kernel.cpp).
Extended sqrtOfPositive(Unpacked x);

// The integer nearest to sqrt(n) for 2^126 <= n < 2^128 (never a tie), in
// [2^63, 2^64].
U128 nearestSquareRoot(U128 n);

}  // namespace mathlib::detail
