#pragma once
// The fast path of sinh, cosh and tanh in 128-bit fixed point: series for
// small arguments, one exp beyond.
#include "core/math/extended.h"
#include "core/math/extended_fixed.h"

namespace mathlib::detail {

// Below this |x| (m 2^(e - 63) with e <= -33), sinh x and tanh x round to x
// and cosh x to 1; from this |x| on, sinh and cosh overflow, and from 24 on
// tanh x rounds to +-1 (the proofs are in hyperbolic_kernel.cpp).
constexpr int kHyperbolicTinyExponent = -33;
constexpr double kHyperbolicOverflowFrom = 11357.25;
constexpr double kTanhOneFrom = 24;

// For an extended x = +-m 2^(e - 63) with 2^-32 <= |x| < 11357.25:
// |sinh x|, cosh x and |tanh x| (the last for |x| < 24) within 2^-96.8,
// 2^-99.8 and 2^-95.7 relative, and whether the result is negative.
Fixed sinhFixed(Unpacked x, bool& negative);
Fixed coshFixed(Unpacked x, bool& negative);
Fixed tanhFixed(Unpacked x, bool& negative);

}  // namespace mathlib::detail
