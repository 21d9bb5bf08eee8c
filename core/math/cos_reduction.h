#pragma once
// Argument reduction for cos: |x| = n pi/2 + s r with s = +-1 and
// 0 <= r <= pi/4 (1 + 2^-30), r to a relative error below 2^-99 for every
// double below 2^53.
#include "core/math/fixed_point.h"

namespace mathlib::detail {

struct QuarterTurns {
    Fixed r;            // r as a normalised 128-bit value
    bool negative;      // |x| = n pi/2 - r instead of + r
    unsigned quadrant;  // n mod 4
};

// Below this |x| the reduction subtracts n pi/2 in fixed point (Cody and
// Waite's method with pi/2 in three words); from it on, and for the few
// arguments below it whose r is under 2^-50, it takes the bits of 2/pi that
// matter (Payne and Hanek's method).
constexpr double kCodyWaiteBelow = 1048576.0;  // 2^20

// For pi/4 <= |x| < 2^53: false in the case (never met by a double) that
// r < 2^-101, where the bound would not hold. Otherwise
// |r - out.r| <= 2^-99 r.
bool reduceQuarterTurns(double x, QuarterTurns& out);

}  // namespace mathlib::detail
