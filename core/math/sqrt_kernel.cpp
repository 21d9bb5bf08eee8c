#include "core/math/sqrt_kernel.h"

#include <algorithm>
#include <cmath>

namespace mathlib::detail {

// The estimate. n's top word h without its last bit, as a double, is within
// 2^-53 + 2^-61 relative of n 2^-64 (rounding, and the bits dropped), its
// square root times 2^32, s, within 2^-53 (rounding) + 2^-53.9 (half of h's
// error) relative of sqrt(n), so |s - sqrt(n)| < 2^64 1.6 2^-53 < 2^11.7.
// s lies in [2^63, 2^64] (h >= 2^62) and is a multiple of 2^11; clamped to
// 2^64 - 2^12 (which moves it towards sqrt(n) < 2^64, or leaves it within
// 2^12 of it) it converts to r0 = s exactly through s - 2^63, without the
// unsigned conversion's branch: |r0 - sqrt(n)| <= 2^12.
// One Newton step in integers and doubles: d = n - r0^2 is exact as a
// signed 128-bit value (|d| < 2 2^64 2^12 = 2^77), d >> 16 as a double
// within 2^16 + 2^-53 |d| of d, and the correction d / (2 r0), below
// 2^12.1, is taken as d (0.5 / s), 0.5 / s computed beside the integer
// work: within 2^12.1 3 2^-53 + 2^-48 < 2^-39. Rounding it to an integer
// through floor(step + 1/2 + 2^14) - 2^14 (the sum rounded by 2^-39, the
// conversion truncating a positive value) leaves r1 within 1/2 + 2^-38 of
// r0 + d / (2 r0), which misses sqrt(n) by the step's own error
// (r0 - sqrt(n))^2 / (2 r0) <= 2^-40: |r1 - sqrt(n)| < 1/2 + 2^-37, so r1
// is the integer q nearest to sqrt(n) or one next to it.
//
// q is the integer with q^2 - q < n <= q^2 + q: sqrt(n) lies between
// q - 1/2 and q + 1/2 exactly when q^2 - q + 1/4 < n < q^2 + q + 1/4, and
// n is an integer (so never a tie). With rest = n - r1^2 (exact as a signed
// 128-bit value: |rest| < 2^66, the square taken modulo 2^128 for r1 =
// 2^64): r1 = q + 1 gives rest <= -r1, r1 = q - 1 gives rest > r1, and
// r1 = q neither, so one comparison each way corrects r1 without a loop.
U128 nearestSquareRoot(U128 n) {
    const double h = static_cast<double>(static_cast<std::int64_t>(highWord(n) >> 1)) * 2.0;
    const double s = std::min(std::sqrt(h) * 0x1p32, 0x1p64 - 0x1p12);
    const double inverse = 0.5 / s;
    const U128 r0 = static_cast<U128>(static_cast<std::uint64_t>(static_cast<std::int64_t>(s - 0x1p63))) +
                    (U128{1} << 63);
    const S128 d = static_cast<S128>(n - r0 * r0);
    const double step = static_cast<double>(static_cast<std::int64_t>(d >> 16)) * 0x1p16 * inverse;
    const S128 r1 =
        static_cast<S128>(r0) + static_cast<std::int64_t>(step + (0x1p14 + 0.5)) - (std::int64_t{1} << 14);
    const S128 rest = static_cast<S128>(n - static_cast<U128>(r1) * static_cast<U128>(r1));
    return static_cast<U128>(r1 + (rest > r1) - (rest <= -r1));
}

// x = m 2^(e - 63). For odd e, x = n 2^(e - 127) with n = m 2^64, and for
// even e, x = n 2^(e - 126) with n = m 2^63; either way the power of two
// has an even exponent 2k and 2^126 <= n < 2^128, so sqrt(x) = sqrt(n) 2^k
// with sqrt(n) in [2^63, 2^64), rounded to the integer q nearest to it.
// q = 2^64 (for n > (2^64 - 1/2)^2) is 2^63 at the next exponent.
Extended sqrtOfPositive(Unpacked x) {
    const bool odd = (x.e & 1) != 0;
    const U128 n = static_cast<U128>(x.m) << (odd ? 64 : 63);
    const int k = odd ? (x.e - 127) / 2 : (x.e - 126) / 2;
    const U128 q = nearestSquareRoot(n);
    const bool carry = highWord(q) != 0;
    return pack(carry ? std::uint64_t{1} << 63 : lowWord(q), k + 63 + (carry ? 1 : 0), false);
}

}  // namespace mathlib::detail
