#pragma once
// The fast path of exp: exp(x) to better than 2^-100 relative in 128-bit
// fixed point, and the same as an unevaluated sum of two extended values.
#include "core/math/extended.h"
#include "core/math/extended_pair.h"
#include "core/math/fixed_point.h"

namespace mathlib::detail {

// Below this |x|, exp(x) rounds to 1 and 1 + x is within x^2 of it.
constexpr double kExpTinyBelow = 0x1p-66;

// For an extended x = +-m 2^(e - 63), m normalised, with
// 2^-32 <= |x| < 11357.3 (the proof is in exp_kernel.cpp).
Fixed expFixedExtended(std::uint64_t m, int e, bool negative);

// The same for w = +-f, f a 128-bit fixed-point value below 11400, within
// 2^-100 relative.
Fixed expFixedOfFixed(Fixed f, bool negative);

// For every double x with |x| < 710: hi + lo within 2^-91 |hi| of
// exp(x), hi = fl(hi + lo) but in the case of a tie (see toPair); the
// fast path of exp_of_double.h.
Pair expKernel(double x);

}  // namespace mathlib::detail
