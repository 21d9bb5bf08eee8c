#pragma once
// The fast path of atan, asin and acos: k pi/2 +- atan(z) in 128-bit fixed
// point to better than 2^-101 relative, for z given as a fixed-point value
// that may itself carry a small relative error.
#include "core/math/extended.h"
#include "core/math/extended_fixed.h"

namespace mathlib::detail {

// Below this |x|, atan(x) and asin(x) round to x (the proof is in
// atan_kernel.cpp).
constexpr int kAtanTinyExponent = -33;  // |x| < 2^-32: m 2^(e - 63) with e <= -33

// For z > 0 given as f with |z - f| <= eps z:
// quarters pi/2 + atan(z), or quarters pi/2 - atan(z) when `subtract`
// (quarters 0 or 1, and not 0 with `subtract`), within
// 1.27 eps + 2^-102.4 relative (the proof is in atan_kernel.cpp).
Fixed atanCombination(Fixed z, int quarters, bool subtract);

// 1/z for z > 0, within 2^-103.6 relative.
Fixed reciprocal(Fixed z);

// |x| / sqrt(1 - x^2) for 0 < |x| < 1, within 2^-102.5 relative.
Fixed asinRatio(Unpacked x);

// The fast paths' results of atan, asin and acos for a finite x in their
// domains beyond the cases handled apart (see rounded_functions.cpp), and
// whether they are negative.
Fixed atanFixed(Unpacked x, bool& negative);
Fixed asinFixed(Unpacked x, bool& negative);
Fixed acosFixed(Unpacked x, bool& negative);

}  // namespace mathlib::detail
