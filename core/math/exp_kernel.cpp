#include "core/math/exp_kernel.h"

#include <bit>
#include <cmath>

#include "core/math/exp_of_double.h"
#include "core/math/exp_table.h"
#include "core/math/extended_fixed.h"

namespace mathlib::detail {

// exp(x) = 2^q 2^(j/256) exp(r), k = 256 q + j, x = k ln2/256 + r, computed
// in 128-bit fixed point. A value v is held as an integer V with
// v = V 2^-s; the scale s is given with each.
//
// Reduction. Each caller below finds k, of the sign of x, within 1/2 + a
// little of x 256/ln2, so that |r| < 2^-9.52, and gives |x| 2^200, an
// integer, as its top two words modulo 2^128 (its low word is zero).
//  - |k| L, with L the 192-bit integer nearest to 2^200 ln2/256, and
//    |x| 2^200 are integers. Their
//    difference D, computed modulo 2^192, is exact and lies within 2^190.5
//    of zero, so it is its own value as a signed number. A = |floor(D/2^64)|
//    and r's sign: |r| = A 2^-136 to |k| 2^-201 + 2^-136 < 2^-135.9
//    (|k| < 2^22.1 for both callers).
//
// exp(r) - 1 = r + r^2/2 + r^3/6 + r^4 Q,
// Q = 1/4! + r/5! + r^2/6! + r^3/7! + r^4/8!; the terms left out add up to
// less than |r|^9/9! (1 + |r|) < 2^-104.1.
//  - Q, q 2^-67 in 64 bits in Estrin's order, from r64 = rh 2^-72
//    (|r - r64| < 2^-71.9) and r^2 as rh^2 truncated to 2^-72 (within
//    2^-71.9): the two first-level sums carry their coefficient's rounding
//    (2^-68) and a truncation (2^-67), the second level and the last sum one
//    truncation each, and the inputs' errors times coefficients below
//    2^-6.9 add less than 2^-78: |Q - q 2^-67| < 2.6 2^-67 < 2^-65.6.
//  - r^2, S 2^-144 = mulHigh(A, A): 3 units of truncation and
//    2 |r| 2^-135.9 from r, below 2^-142.1; r^2 < 2^-19.04.
//  - |r|^3, C 2^-152 = mulHigh(A, S): |r| 2^-142.1 + r^2 2^-135.9 +
//    3 2^-152 < 2^-149.8. |r|^3/6 = mulHigh(C, 1/6 2^130) 2^-154: 1/6
//    rounded by 2^-131, so within 2^-151.
//  - r^4, F 2^-102: the top words of 8 S (r^2 to 2^-82.99) and of their
//    square, within 2 r^2 2^-82.99 + 2^-102 < 2^-100.4; r^4 < 2^-38.08.
//    r^4 Q = F q 2^-169 exactly, within Q 2^-100.4 + r^4 2^-65.6 < 2^-103.1.
//  E 2^-136 = +-(A + |r|^3/6) + S/2 + r^4 Q, each term truncated to 2^-136:
//  |E - (exp(r) - 1)| < 2^-104.1 + 2^-103.1 + 2^-135.9 + 2^-151 + 2^-143.1 +
//  3 2^-136 < 2^-102.5, |E| < 2^-9.5. 1 + E truncated to 2^-127 is within
//  2^-102.4.
//
// Table. T = 2^(j/256) = U 2^-127 to 2^-128. Y 2^-126 = mulHigh(U, 1 + E):
// |Y - T exp(r)| < T 2^-102.4 + 1.003 2^-128 + 3 2^-126 < 2^-101.3, with
// T exp(r) between 0.9973 and 2^0.9981 (so Y's leading one is at bit 125 or
// 126): below 2^-101.2 relative. Normalising Y and scaling by 2^q are
// exact.
//
// The rounding test (roundFixed) allows for 2^-85, and so sends to the slow
// path every result within 2^-21 ulp of a midpoint.
namespace {

// exp(+-r) 2^(k/256) from |r| = A 2^-136, negative when r is, and k
[[gnu::always_inline]] inline Fixed fromReduced(U128 a, bool negative, long k) {
    // Q in Estrin's order, beside the powers of |r|
    const std::int64_t ah = static_cast<std::int64_t>(highWord(a));
    const std::int64_t rh = negative ? -ah : ah;
    const std::int64_t rh2 = static_cast<std::int64_t>(mulWide(rh, rh) >> 72);
    const std::int64_t* c = kExpTailCoefficients;
    const std::int64_t q01 = c[0] + static_cast<std::int64_t>(mulWide(rh, c[1]) >> 72);
    const std::int64_t q23 = c[2] + static_cast<std::int64_t>(mulWide(rh, c[3]) >> 72);
    const std::int64_t q234 = q23 + static_cast<std::int64_t>(mulWide(rh2, c[4]) >> 72);
    const std::int64_t q = q01 + static_cast<std::int64_t>(mulWide(rh2, q234) >> 72);

    const U128 square = mulHigh(a, a);
    const U128 cube = mulHigh(a, square);
    const std::uint64_t squareHigh = highWord(square << 3);
    const std::uint64_t fourth = highWord(static_cast<U128>(squareHigh) * squareHigh);
    const U128 fourthQ = static_cast<U128>(fourth) * static_cast<std::uint64_t>(q);
    const U128 even = (square >> 9) + (fourthQ >> 33);
    const U128 odd = a + (mulHigh(cube, kExpSixth130) >> 18);
    const S128 expm1 = static_cast<S128>(negative ? even - odd : even + odd);
    const U128 onePlus = (U128{1} << 127) + static_cast<U128>(expm1 >> 9);

    U128 y = mulHigh(kExp2Table[k & 255], onePlus);
    // y 2^-126 in (0.997, 2): its leading one at bit 125 or 126
    const int z = std::countl_zero(highWord(y));
    y <<= z;
    const int exponent = static_cast<int>(k >> kExpTableBits) + 1 - z;  // floor(k / 256) + 1 - z
    return {y, exponent};
}

// |x| 2^200 modulo 2^192 as its top two words (the low word is zero), the
// reduction's step count k and its magnitude: r from them, and exp(x)
[[gnu::always_inline]] inline Fixed fromScaled(U128 scaledX, long k, bool xNegative) {
    const std::uint64_t steps = static_cast<std::uint64_t>(k < 0 ? -k : k);
    // |k| L modulo 2^192: the low word and the top two
    const U128 p0 = static_cast<U128>(steps) * kLn2By256[2];
    const U128 p1 = static_cast<U128>(steps) * kLn2By256[1] + highWord(p0);
    const U128 kl = words(highWord(p1) + steps * kLn2By256[0], lowWord(p1));
    // floor((|x| 2^200 - |k| L) / 2^64), a borrow when the low word is not 0;
    // its magnitude, and r's sign: that of x, turned when the difference is
    // negative
    const S128 difference = static_cast<S128>(scaledX - kl - (lowWord(p0) != 0));
    return fromReduced(magnitude(difference), (difference < 0) != xNegative, k);
}

}  // namespace

// An extended |x| = m 2^(e - 63) with 2^-32 <= |x| < 11357.3 (-32 <= e <= 13):
// k = round(256 |x| / ln 2) from the double of m's top 53 bits (2^-52
// relative), within 1/2 + 2^-28.9 of the exact quotient (below 2^22.1), so
// |r| <= ln 2/256 (1/2 + 2^-28.9) < 2^-9.52 as
// above; |x| 2^200 = m 2^(e + 137) is an integer whose top two words modulo
// 2^128 are m shifted by e + 73 (at most 86). With |k| < 2^22.1 the error of
// |k| L, |k| 2^-201, stays below 2^-178, and the bound above holds as it is.
Fixed expFixedExtended(std::uint64_t m, int e, bool negative) {
    const double magnitudeX = static_cast<double>(m >> 11) * powerOfTwo(e - 52);
    const long steps = static_cast<long>(magnitudeX * k256ByLn2 + 0.5);
    return fromScaled(static_cast<U128>(m) << (e + 73), negative ? -steps : steps, negative);
}

// A 128-bit |w| = v 2^(e - 127) < 11400 (e <= 13): k as above from the
// double of v's top word; floor(|w| 2^200 / 2^64) modulo 2^128 is v shifted
// by e + 9 (to the left, or to the right when negative), which drops bits
// of |w| below 2^-136: that moves r by less than 2^-136 and exp(w) by less
// than 2^-135.9 relative, and the bound above (2^-101.2 with the room it
// leaves) stays below 2^-100.
Fixed expFixedOfFixed(Fixed w, bool negative) {
    const double magnitudeW = static_cast<double>(highWord(w.v)) * powerOfTwo(w.e < -900 ? -963 : w.e - 63);
    const long steps = static_cast<long>(magnitudeW * k256ByLn2 + 0.5);
    const int shift = w.e + 9;
    const U128 scaled = shift >= 0 ? w.v << shift : (-shift < 128 ? w.v >> -shift : 0);
    return fromScaled(scaled, negative ? -steps : steps, negative);
}

Pair expKernel(double x) {
    if (std::fabs(x) < kExpTinyBelow) return {Extended(1.0), x};  // within x^2 < 2^-132
    return toPair(expOfDouble(x));
}

}  // namespace mathlib::detail
