#pragma once
// The extended side of the correctly rounded exp and cos: an unevaluated
// sum of two extended values (64-bit mantissa), in which the fast paths
// hand their results to the tests.
#include "core/math/extended.h"

namespace mathlib::detail {

// hi + lo, the value an unevaluated sum of two extended numbers stands for.
struct Pair {
    Extended hi;
    Extended lo;
};

}  // namespace mathlib::detail
