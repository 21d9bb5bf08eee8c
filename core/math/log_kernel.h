#pragma once
// The fast path of ln and log10: |ln x| in 128-bit fixed point to better
// than 2^-101 relative, for every positive finite extended x but 1.
#include "core/math/extended.h"
#include "core/math/extended_fixed.h"

namespace mathlib::detail {

// For x = m 2^(e - 63) > 0, x != 1: |exact ln x - f| < 2^-101.4 |ln x| for
// the result f, `negative` when x < 1 (the proof is in log_kernel.cpp).
Fixed lnFixed(Unpacked x, bool& negative);

// The same for log10 x, within 2^-101.5 (at the cost of ln x).
Fixed log10Fixed(Unpacked x, bool& negative);

// ln x and log10 x correctly rounded for positive finite x != 1 when the
// rounding test decides (true), else false.
bool lnRounded(Unpacked x, Extended& result);
bool log10Rounded(Unpacked x, Extended& result);

}  // namespace mathlib::detail
