#pragma once
// The square root of a positive finite extended value, correctly rounded,
// from the exact integer square root of its mantissa.
#include "core/math/extended.h"
#include "core/math/extended_fixed.h"

namespace mathlib::detail {

// sqrt(m 2^(e - 63)) rounded to nearest (never a tie: see sqrt_kernel.cpp).
Extended sqrtOfPositive(Unpacked x);

// floor(sqrt(n)) for n >= 2^126 (so that the root has 64 bits), and
// n - floor(sqrt(n))^2 in `remainder`.
std::uint64_t integerSquareRoot(U128 n, U128& remainder);

}  // namespace mathlib::detail
