#pragma once
// The fast path of cos after the reduction: sin(r) and cos(r) for
// 0 <= r <= pi/4 given as an unevaluated sum r.hi + r.lo, to about 2^-88
// relative, with the error bound the rounding test uses.
#include "core/math/extended_pair.h"

namespace mathlib::detail {

// For 0 <= r.hi <= pi/4 (1 + 2^-60) and |r.lo| < ulp(r.hi) the results
// (hi, lo) of both kernels satisfy |exact - (hi + lo)| <= 2^-89.4 |exact|
// (the proof is in cos_kernel.cpp), and hi = fl(hi + lo). Together with
// the reduction's 2^-99 the bound below leaves more than a factor 8.
constexpr long double kTrigErrorBound = 0x1p-86L;

Pair sinKernel(Pair r);
Pair cosKernel(Pair r);

// cos(x) for |x| < 2^53 through the reduction and the kernels, to the bound
// above; false in the case the reduction leaves to the slow path.
bool cosFastPath(double x, Pair& out);

}  // namespace mathlib::detail
