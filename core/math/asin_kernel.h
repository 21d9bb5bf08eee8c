#pragma once
// The fast path of asin and acos: the angle of the point (sqrt(1 - x^2), x)
// of the unit circle as a table angle with an exact sine plus the asin
// series of what is left, in 128-bit fixed point to better than 2^-102.5
// relative, with one square root and no division.
#include "core/math/extended.h"
#include "core/math/extended_fixed.h"

namespace mathlib::detail {

// Below this |x|, asin(x) rounds to x (the proof is in asin_kernel.cpp).
constexpr int kAsinTinyExponent = -33;  // |x| < 2^-32: m 2^(e - 63) with e <= -33

// |asin x| for 2^-32 <= |x| < 1 and |acos x| for 0 < |x| < 1, within
// 2^-102.5 and 2^-103.1 relative (the proof is in asin_kernel.cpp), and
// whether the result is negative.
Fixed asinFixed(Unpacked x, bool& negative);
Fixed acosFixed(Unpacked x, bool& negative);

}  // namespace mathlib::detail
