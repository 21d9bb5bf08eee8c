#pragma once
// The fast path of cos after the reduction: sin r and cos r for
// 0 < r <= pi/4 (1 + 2^-30) in 128-bit fixed point, to better than 2^-95
// relative, and cos(x) from them.
#include "core/math/extended.h"
#include "core/math/extended_pair.h"
#include "core/math/fixed_point.h"

namespace mathlib::detail {

// Below this |x|, cos(x) rounds to 1 and 1 - x^2/2 is within x^4/24 of it.
constexpr double kCosTinyBelow = 0x1p-33;

// For r given as f with |r - f| <= 2^-99 r: |sin r - result| < 2^-95 sin r
// and |cos r - result| < 2^-95 cos r (the proof is in cos_kernel.cpp).
Fixed sinFixed(Fixed r);
Fixed cosFixed(Fixed r);

// cos(x) for |x| < 2^53 as hi + lo, within 2^-95 |hi| of the exact value;
// false in the case the reduction leaves to the slow path. Needs the x87
// unit at 64-bit precision.
bool cosFastPath(double x, Pair& out);

// |cos(x)| for 2^-33 <= |x| < 2^53 within 2^-87.2 relative (2^-95 from
// 2^20 on, and near the zeros of cos), and its sign; false in the case the
// reduction leaves to the slow path. The caller
// rounds it (roundFixed) where the result is wanted, without passing an
// extended value through memory between the two.
bool cosBeforeRounding(double x, Fixed& magnitude, bool& negative);

// cos(x) correctly rounded for 2^-33 <= |x| < 2^53 when the reduction and
// the rounding test decide (true), else false.
bool cosRounded(double x, Extended& result);

// cos(x) and sin(x) correctly rounded from one reduction, for
// 2^-30 <= |x| < 2^53 when the reduction and both rounding tests decide
// (true), else false.
bool cosSinRounded(double x, Extended& cosResult, Extended& sinResult);

}  // namespace mathlib::detail
