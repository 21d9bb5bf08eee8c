#pragma once
// The fast path of exp: exp(x) to about 2^-90 relative, as an unevaluated
// sum of two extended values, with the error bound that the rounding test
// uses.
#include "core/math/extended_pair.h"

namespace mathlib::detail {

// |exact exp(x) - (hi + lo)| <= kExpErrorBound * |hi| for every double x in
// (-708.4, 709.8) (the proof is in exp_kernel.cpp); hi = fl(hi + lo).
constexpr long double kExpErrorBound = 0x1p-86L;

Pair expKernel(double x);

}  // namespace mathlib::detail
