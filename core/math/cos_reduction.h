#pragma once
// Argument reduction for cos: x = n pi/2 + r, exact for every double below
// 2^53 up to a relative error of 2^-99 in r.
#include <cstdint>

#include "core/math/extended_pair.h"

namespace mathlib::detail {

struct QuarterTurns {
    Pair r;             // r.hi >= 0; |r| <= pi/4 (1 + 2^-190)
    bool negative;      // x = n pi/2 - r instead of + r
    unsigned quadrant;  // n mod 4
};

// For pi/4 <= |x| < 2^53 (and cos(x) = cos(|x|)): false in the case (never
// met by a double) that |r| < 2^-100, where the bound below would not hold.
// Otherwise |r - (r.hi + r.lo)| <= 2^-99 |r|, |r.lo| < ulp(r.hi).
bool reduceQuarterTurns(double x, QuarterTurns& out);

}  // namespace mathlib::detail
