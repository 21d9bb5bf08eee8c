#include "core/math/sqrt_kernel.h"

#include <cmath>
#include <limits>

namespace mathlib::detail {

// The estimate. n's top word h as a double is within 2^-53 + 2^-62 relative
// of n 2^-64, its square root times 2^32, s, within 2^-53 (rounding) +
// 2^-53.9 (half of h's error) relative of sqrt(n), so
// |s - sqrt(n)| < 2^64 1.6 2^-53 < 2^11.7 and the integer part r0 of s
// (below 2^64 after the clamp, the root being below 2^64) within 2^11.7 + 1.
// One Newton step in integers and doubles: d = n - r0^2 is exact as a
// signed 128-bit value (|d| < 2 2^64 2^11.8 < 2^77), d >> 16 as a double
// within 2^16 + 2^-53 |d| of d, and r1 = r0 + round(d / (2 r0)) misses
// sqrt(n) by the step's own error (r0 - sqrt(n))^2 / (2 r0) < 2^23.6 / 2^64
// plus the error of the correction (below 1/2 + 2^-46): |r1 - sqrt(n)| < 1
// unless the rounding of a correction that falls next to a half goes the
// other way; either way r1 is within 2 of the floor, and the remainder's
// sign says which way to step.
std::uint64_t integerSquareRoot(U128 n, U128& remainder) {
    const double s = std::sqrt(static_cast<double>(highWord(n))) * 0x1p32;
    const std::uint64_t r0 =
        s >= 0x1p64 ? std::numeric_limits<std::uint64_t>::max() : static_cast<std::uint64_t>(s);
    const S128 d = static_cast<S128>(n - static_cast<U128>(r0) * r0);
    const double step =
        static_cast<double>(static_cast<std::int64_t>(d >> 16)) * 0x1p16 / (2.0 * static_cast<double>(r0));
    S128 r1 = static_cast<S128>(r0) + static_cast<std::int64_t>(step < 0 ? step - 0.5 : step + 0.5);
    // the floor of the root is below 2^64: a step beyond it is one too high
    if (r1 > static_cast<S128>(std::numeric_limits<std::uint64_t>::max()))
        r1 = std::numeric_limits<std::uint64_t>::max();
    std::uint64_t r = static_cast<std::uint64_t>(r1);
    S128 rest = static_cast<S128>(n - static_cast<U128>(r) * r);
    while (rest < 0) {  // r too high
        rest += 2 * static_cast<S128>(r) - 1;
        --r;
    }
    while (rest > 2 * static_cast<S128>(r)) {  // (r + 1)^2 <= n
        rest -= 2 * static_cast<S128>(r) + 1;
        ++r;
    }
    remainder = static_cast<U128>(rest);
    return r;
}

// x = m 2^(e - 63). For odd e, x = n 2^(e - 127) with n = m 2^64, and for
// even e, x = n 2^(e - 126) with n = m 2^63; either way the power of two
// has an even exponent 2k and 2^126 <= n < 2^128, so sqrt(x) = sqrt(n) 2^k
// with sqrt(n) in [2^63, 2^64). With r = floor(sqrt(n)) and
// rest = n - r^2 (an integer): sqrt(n) > r + 1/2 exactly when
// rest > r + 1/4, that is rest > r. A tie would need
// n = r^2 + r + 1/4, not an integer. r + 1 can reach 2^64 only for
// n > (2^64 - 1/2)^2, beyond m 2^64 <= 2^128 - 2^64; it is handled anyway.
Extended sqrtOfPositive(Unpacked x) {
    const bool odd = (x.e & 1) != 0;
    const U128 n = static_cast<U128>(x.m) << (odd ? 64 : 63);
    const int k = odd ? (x.e - 127) / 2 : (x.e - 126) / 2;
    U128 rest;
    std::uint64_t r = integerSquareRoot(n, rest);
    int e = k + 63;  // r 2^k = r 2^(e - 63)
    if (rest > r) {
        if (++r == 0) {
            r = std::uint64_t{1} << 63;
            e += 1;
        }
    }
    return pack(r, e, false);
}

}  // namespace mathlib::detail
