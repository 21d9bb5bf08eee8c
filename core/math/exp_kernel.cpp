#include "core/math/exp_kernel.h"

#include <bit>
#include <cmath>

#include "core/math/exp_table.h"

namespace mathlib::detail {

// exp(x) = 2^q 2^(j/256) exp(r), k = 256 q + j, x = k ln2/256 + r, computed
// in 128-bit fixed point. A value v is held as an integer V with
// v = V 2^-s; the scale s is given with each.
//
// Reduction. t = fl(x fl(256/ln2)) is within 2^-52 |t| <= 2^-33.9 of
// x 256/ln2 (|t| < 2^18.1); k = trunc(t + copysign(1/2, t)), whatever the
// SSE unit's rounding mode, is within 1/2 + 2^-34 of t, so |k| < 2^18.1 and
// |r| <= ln2/256 (1/2 + 2^-33) < 2^-9.52. k and x have the same sign.
//  - |x| = m 2^e with m < 2^53 an integer and -118 <= e <= -43 (from
//    2^-66 <= |x| < 2^10), so |x| 2^200 = m 2^(e + 200) is an integer, as
//    is |k| L with L the 192-bit integer nearest to 2^200 ln2/256. Their
//    difference D, computed modulo 2^192, is exact and lies within 2^190.5
//    of zero, so it is its own value as a signed number. R = floor(D / 2^64)
//    with the sign of x: r = R 2^-136 to |k| 2^-201 + 2^-136 < 2^-135.9.
//
// exp(r) - 1 = r + r^2/2 + r^3 B, B = 1/6 + r Q,
// Q = 1/4! + r/5! + r^2/6! + r^3/7! + r^4/8!; the terms left out add up to
// less than |r|^9/9! (1 + |r|) < 2^-104.1.
//  - Q, Qs 2^-67 in 64 bits, by Horner's rule on rh = floor(R / 2^64)
//    (r64 = rh 2^-72, |r - r64| < 2^-71.9): each step truncates by less
//    than 2^-67, its coefficient was rounded by 2^-68, r64's error times
//    |Q| < 2^-4.58 adds 2^-76.5, and the earlier steps' error is multiplied
//    by |r|: |Q - Qs 2^-67| < 2^-66.4.
//  - B 2^-130 = 1/6 + r64 Qs (truncated to 2^-130): 1/6 rounded by 2^-131,
//    |r| 2^-66.4 + |Q| 2^-71.9 < 2^-75.18 from the inputs; in all below
//    2^-75.1, and 0 < B < 2^-2.58.
//  - r^2, S 2^-144 = mulHigh(|R|, |R|): 3 units of truncation and
//    2 |r| 2^-135.9 from r, below 2^-142.1; r^2 < 2^-19.04.
//  - r^3, C 2^-152 = mulHigh(R, S): |r| 2^-142.1 + r^2 2^-135.9 + 3 2^-152
//    < 2^-149.8; |r^3| < 2^-28.56.
//  - r^3 B = mulHigh(C, B) 2^-154: |r^3| 2^-75.1 + B 2^-149.8 + 3 2^-154
//    < 2^-103.6.
//  E 2^-136 = R + S/2 + r^3 B, the last two truncated to 2^-136: besides the
//  terms left out and r^3 B, r's 2^-135.9, S's 2^-143.1 and twice 2^-136,
//  so |E - (exp(r) - 1)| < 2^-104.1 + 2^-103.6 + 2^-133 < 2^-102.8, and
//  |E| < 2^-9.5.
//
// Table. T = 2^(j/256) = U 2^-127 to 2^-128. Y 2^-127 = U + mulHigh(E, U)
// (from 2^-135, truncated to 2^-127): |Y - T exp(r)| < T 2^-102.8 + 2^-128
// (1 + |E|) + 3 2^-135 + 2^-127 < 2^-101.79, with T exp(r) between 0.9973
// and 2^0.9981: below 2^-101.7 relative. Normalising Y (a shift by one when
// it is below 1) and scaling by 2^q are exact.
//
// The rounding test (roundFixed) allows for 2^-85, and so sends to the slow
// path every result within 2^-21 ulp of a midpoint.
namespace {

[[gnu::always_inline]] inline Fixed compute(double x) {
    const double t = x * k256ByLn2;
    const long k = static_cast<long>(t + std::copysign(0.5, t));
    const std::uint64_t steps = static_cast<std::uint64_t>(k < 0 ? -k : k);

    const std::uint64_t bits = std::bit_cast<std::uint64_t>(x);
    const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    const int e = static_cast<int>((bits >> 52) & 0x7ff) - 1075;
    // |x| 2^200 modulo 2^192 has a zero low word: its top two words
    const U128 scaledX = static_cast<U128>(m) << (e + 200 - 64);
    // |k| L modulo 2^192: the low word and the top two
    const U128 p0 = static_cast<U128>(steps) * kLn2By256[2];
    const U128 p1 = static_cast<U128>(steps) * kLn2By256[1] + highWord(p0);
    const U128 kl = words(highWord(p1) + steps * kLn2By256[0], lowWord(p1));
    // floor((|x| 2^200 - |k| L) / 2^64): a borrow when the low word is not 0,
    // then x's sign
    const U128 sign = static_cast<U128>(static_cast<S128>(static_cast<std::int64_t>(bits) >> 63));
    const S128 r = static_cast<S128>(((scaledX - kl - (lowWord(p0) != 0)) ^ sign) - sign);

    // Q in Estrin's order, beside the powers of r
    const std::int64_t rh = static_cast<std::int64_t>(r >> 64);
    const std::int64_t rh2 = static_cast<std::int64_t>(mulWide(rh, rh) >> 72);
    const std::int64_t* c = kExpTailCoefficients;
    const std::int64_t q01 = c[0] + static_cast<std::int64_t>(mulWide(rh, c[1]) >> 72);
    const std::int64_t q23 = c[2] + static_cast<std::int64_t>(mulWide(rh, c[3]) >> 72);
    const std::int64_t q234 = q23 + static_cast<std::int64_t>(mulWide(rh2, c[4]) >> 72);
    const std::int64_t q = q01 + static_cast<std::int64_t>(mulWide(rh2, q234) >> 72);

    const U128 square = mulHigh(magnitude(r), magnitude(r));
    const S128 cube = mulHighSigned(r, square);
    const std::uint64_t squareHigh = highWord(square << 3);
    const std::uint64_t fourth = highWord(static_cast<U128>(squareHigh) * squareHigh);
    const U128 fourthQ = static_cast<U128>(fourth) * static_cast<std::uint64_t>(q);
    const S128 expm1 = r + static_cast<S128>(square >> 9) + (mulHighSigned(cube, kExpSixth130) >> 18) +
                       static_cast<S128>(fourthQ >> 33);

    const U128 table = kExp2Table[k & 255];
    U128 y = table + static_cast<U128>(mulHighSigned(expm1, table) >> 8);
    int exponent = static_cast<int>(k >> kExpTableBits);  // floor(k / 256)
    if (!(y >> 127)) {
        y <<= 1;
        exponent -= 1;
    }
    return {y, exponent};
}

}  // namespace

Fixed expFixed(double x) { return compute(x); }

Pair expKernel(double x) {
    if (std::fabs(x) < kExpTinyBelow) return {1.0L, x};  // within x^2 < 2^-132
    return toPair(expFixed(x));
}

bool expRounded(double x, long double& result) { return roundFixed(compute(x), false, result); }

}  // namespace mathlib::detail
