#pragma once
// The fast path of atan: k pi/2 +- atan(z) in 128-bit fixed
// point to better than 2^-101 relative, for z given as a fixed-point value
// that may itself carry a small relative error.
#include "core/math/extended.h"
#include "core/math/extended_fixed.h"

namespace mathlib::detail {

// Below this |x|, atan(x) rounds to x (the proof is in
// atan_kernel.cpp).
constexpr int kAtanTinyExponent = -33;  // |x| < 2^-32: m 2^(e - 63) with e <= -33

// For z > 0 given as f with |z - f| <= eps z:
// quarters pi/2 + atan(z), or quarters pi/2 - atan(z) when `subtract`
// (quarters 0 or 1, and not 0 with `subtract`), within
// 1.27 eps + 2^-102.4 relative (the proof is in atan_kernel.cpp).
Fixed atanCombination(Fixed z, int quarters, bool subtract);

// 1/z for z > 0, within 2^-103.6 relative.
Fixed reciprocal(Fixed z);

// The fast path's result of atan for a finite x beyond the cases handled
// apart (see rounded_functions.cpp), and whether it is negative.
Fixed atanFixed(Unpacked x, bool& negative);

}  // namespace mathlib::detail
