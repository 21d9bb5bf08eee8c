#pragma once
// The fast path of x^y for x > 0 and a y that is not a whole number:
// exp(y ln x) from the 128-bit ln and exp kernels.
#include "core/math/extended.h"
#include "core/math/extended_fixed.h"

namespace mathlib::detail {

// y ln x from here on makes x^y overflow, and up to minus the other its
// result rounds to 0 (the proofs are in power_kernel.cpp).
constexpr double kPowerOverflowFrom = 11357.3;
constexpr double kPowerZeroTo = -11400;

enum class PowerRange { Computed, Overflow, Zero };

// For positive finite x other than 1 and finite nonzero y: x^y within
// 2^-87.8 relative when Computed (the proof is in power_kernel.cpp).
PowerRange powerFixed(Unpacked x, Unpacked y, Fixed& out);

}  // namespace mathlib::detail
