#pragma once
// The fast path of sin and tan for extended arguments of any size: an
// argument reduction with the bits of 2/pi that matter, then the kernels
// of cos (sin r and cos r in 128-bit fixed point).
#include "core/math/extended.h"
#include "core/math/extended_fixed.h"

namespace mathlib::detail {

// Below this |x| (m 2^(e - 63) with e <= -33) sin x and tan x round to x
// (the proof is in sin_tan_kernel.cpp).
constexpr int kSinTanTinyExponent = -33;

// For a finite x = +-m 2^(e - 63) with |x| >= 2^-32: |sin x| and |tan x|
// within 2^-95 and 2^-93.9 relative, and whether the result is negative;
// false in the rare case that x lies within 2^-150 of a multiple of pi/2
// beyond pi/4 (the slow path's then).
bool sinFixedOf(Unpacked x, Fixed& out, bool& negative);
bool tanFixedOf(Unpacked x, Fixed& out, bool& negative);

}  // namespace mathlib::detail
