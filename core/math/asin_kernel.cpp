#include "core/math/asin_kernel.h"

#include <cmath>
#include <cstdint>

#include "core/math/asin_table.h"
#include "core/math/atan_table.h"

namespace mathlib::detail {

// A value v is held as an integer V with v = V 2^-s; the scale s is given
// with each. u = 2^-53 is the unit roundoff of doubles.
//
// Tiny arguments. For |x| < 2^-32, asin x = x + x^3/6 + ... lies above x by
// less than 2^-66.5 |x|; the extended values next to x are at least
// 2^-64 |x| away, so it rounds to x.
//
// The series. For |v| < 2^-8, asin v = v A with
// A = sum over n >= 0 of C(2n, n) / (4^n (2n + 1)) s^n, s = v^2 < 2^-16,
// taken to n = 6: the terms left out add up to less than
// 0.014 s^7 / (1 - s) < 2^-118.1. From S = s 2^140 within 3 2^-140 of the
// square of the v it is computed from: A in Estrin's order,
// A = (c0 + c1 s) + s^2 (c2 + s Q), the coefficients c_n positive. The
// terms from n = 3 on weigh s^3 < 2^-48: Q, their sum over s^3, in 64-bit
// integers at 2^-67 (below 0.045 fits) as (c3 + c4 s) + s^2 (c5 + c6 s),
// from s at 2^-80 (S >> 60, within 2^-80) and s^2 at 2^-80 from it (within
// 2^-79.9): c3 + c4 s within 1.5 2^-67 (a truncation and c3's rounding),
// c5 + c6 s the same but weighed by s^2 < 2^-32, and the last product
// truncated (2^-67): below 2.51 2^-67 < 2^-65.6, which is 2^-113.6 in A.
// At 2^-126: c0 + c1 s from mulHigh(S, c1) at 2^-138 and its shift, below
// 2^-125.99; c2 + s Q the same and c2's rounding (2^-127), weighed by s^2;
// s^2 2^152 by mulHigh(S, S) within 2^-150.2, and its product with c2 + s Q
// at 2^-150 shifted to 2^-126: below 2^-125.99. In all
// |A - Ac| < 2^-118.1 + 2^-113.6 + 2^-124.9 + 2^-140 (S's error) < 2^-113.5.
//
// Small arguments, 2^-71 <= |x| < 2^-8: x 2^134 is exact (m shifted by
// e + 71 places, 0 to 62), S by mulHigh, and |x| Ac by mulHigh adds
// 2^-125: asin x within 2^-113.5 relative. acos x = pi/2 -+ asin x with
// asin x truncated to 2^-126, against acos x > 1.56: below 2^-120
// relative. Below 2^-71, acos x = pi/2 -+ x with x truncated to 2^-126:
// x^3/6 < 2^-213 is left out, below 2^-126 relative.
//
// The square root. For 2^-8 <= |x| < 1: 1 - x^2 = (1 - |x|)(1 + |x|) with
// X = |x| 2^127 exact, 1 - |x| exact and normalised, and their product by
// mulHigh within 2^-124.4 relative, written as q 2^(2h), q in [1/2, 4) at
// 2^-126 (truncated by 2^-126 relative) and h <= 0. Let s = sqrt(q) in
// [0.7, 2). qd = q as a double from its top 63 bits, within
// (1 + 2^-7) u relative; s0 = sqrt(qd) in doubles within
// delta = u + (1 + 2^-7) u / 2 < 2^-52.4 relative of s, and s0 2^61 is an
// integer (s0 >= 1/2 has no bits below 2^-53). e = q - s0^2 is exact at
// 2^-126 (|e| <= delta (2 + delta) q < 2^-49.4) and one Newton step
// s1 = s0 + e / (2 s0) leaves (s0 - s)^2 / (2 s0) < 2^-105.8 s. The
// correction is (e >> 14) times k = 1 / (2 s0) at 2^-62 in integers, k
// taken as s0 (0.5 / qd) in doubles with the quotient computed in parallel
// with the square root: s0 / (2 qd) is 1 / (2 s0) times s0^2 / qd, within
// 2u of 1, the quotient and the product round (2u) and k's truncation adds
// 2^-60, so k is within 4.01u = 2^-50.99 relative, and the correction,
// below delta s (1 + delta), within 2^-103.39 s. e >> 14 (2^-112, times k < 0.71)
// and the product's truncation at 2^-126 add below 2^-112.49, 2^-111.99 s.
// So R = s1 at 2^-126 is within
// eps = 2^-103.39 + 2^-105.8 + 2^-112 < 2^-103.14 relative of s, and
// sqrt(1 - x^2) = s 2^h.
//
// The angle. Of the point (c, a) = (sqrt(1 - x^2), |x|) on the unit
// circle, take a the smaller coordinate: the point itself when
// |x| < 1/sqrt(2) (m at most the table's mantissa for e = -1), else
// (|x|, sqrt(1 - x^2)), swapped. Its angle alpha = asin a <= pi/4, and
// asin |x| = alpha, or pi/2 - alpha when swapped. Row j = round(256 a), of
// the angle t_j = asin(j/256) with sin t_j = j/256 exact: for a = |x| from
// X's bits exactly; for a = sqrt(1 - x^2) from s0 2^h in doubles, within
// 2^-52.4 a + 2^-45 (the addition of 1/2) of 256 a, so
// |a - j/256| <= 2^-9 (1 + 2^-43) and j <= 181 (a <= 1/sqrt(2) (1 + 2^-52)).
// Then |alpha - t_j| <= 2^-9 (1 + 2^-43) / cos(asin(0.70711 + 2^-8.99))
// < 2^-8.49, and alpha = t_j + asin n with
// n = sin(alpha - t_j) = a cos t_j - c j/256, |n| < 2^-8.49.
// Both coordinates at 2^-127 (X, and s 2^(h + 1) from R, truncated by
// 2^-127); a cos t_j by mulHigh at 2^-127 within 3 2^-127 and cos t_j's
// rounding (2^-128); c j/256 by mulHigh with j 2^120 the floor of
// C j 2^-8 exactly (no low word), within 2^-127. So n within
// 4.5 2^-127 + 2^-127 = 2.75 2^-126, plus the square root's error times
// j/256 (sqrt(1 - x^2) = c) or times cos t_j (sqrt(1 - x^2) = a): below
// eps sqrt(1 - x^2) j/256 or eps sqrt(1 - x^2) cos t_j. asin moves that by
// a factor below 1 + 2^-17.9. asin n = n Ac from n 2^134 = N 2^7 (below
// 2^125.6) and S = n^2 2^140 < 2^123.1: n |A - Ac| < 2^-8.49 2^-113.5 <
// 16.1 2^-126; n Ac by mulHighSigned at 2^-132 (3 units) and its shift to
// 2^-126 within 1.05 2^-126; t_j rounded by 2^-127, pi/2 and pi by 2^-127.
// In all, besides the square root's part, below 20.9 2^-126 < 2^-121.6
// absolute.
//  - asin |x| = t_j + asin n unswapped is at least |x| >= 2^-8, and
//    j/256 <= |x| + 2^-9 <= 1.5 |x|: within 1.5 eps + 2^-113.6 < 2^-102.56.
//  - asin |x| = pi/2 - alpha swapped, acos |x| = pi/2 - alpha unswapped,
//    and acos -|x| = pi/2 + alpha or pi - alpha are at least pi/4, and the
//    square root's part is below eps 0.71: below eps.
//  - acos |x| = alpha swapped with j >= 1: alpha >= asin a >= a, a >=
//    2^-9 (1 - 2^-43) and the square root's part below eps a: within
//    eps + 2^-121.6 2^9.0001 < 2^-103.14.
//  - acos |x| = asin a swapped with j = 0 (a < 2^-8.99, so h <= -9): a Ac
//    from R normalised (relative eps) and S from a 2^134 = R 2^(h + 8)
//    truncated (2^-134, so S within 4 2^-140, A moved below 2^-113.4), by
//    mulHigh (2^-125): within eps + 2^-113.4 + 2^-125 < 2^-103.14.
// So asin within 2^-102.5 relative and acos within 2^-103.1.
//
// The rounding test allows for 2^-85, and so sends to the slow path every
// result within 2^-21 ulp of a midpoint.
namespace {

constexpr int kAsinSeriesBelowExponent = -8;  // |x| < 2^-8: e <= -9
constexpr int kAcosSeriesFromExponent = -71;  // x 2^134 = m 2^(e + 71)

// C(2n, n) / (4^n (2n + 1)) times 2^scale, rounded to nearest
constexpr U128 asinCoefficient(int n, int scale) {
    U128 binomial = 1;
    for (int k = 1; k <= n; ++k)
        binomial = binomial * static_cast<unsigned>(n + k) / static_cast<unsigned>(k);
    return ((binomial << (scale + 1 - 2 * n)) / static_cast<unsigned>(2 * n + 1) + 1) / 2;
}

constexpr U128 kAsinSeries126[3] = {asinCoefficient(0, 126), asinCoefficient(1, 126),
                                    asinCoefficient(2, 126)};
constexpr std::uint64_t kAsinTail67[4] = {
    static_cast<std::uint64_t>(asinCoefficient(3, 67)), static_cast<std::uint64_t>(asinCoefficient(4, 67)),
    static_cast<std::uint64_t>(asinCoefficient(5, 67)), static_cast<std::uint64_t>(asinCoefficient(6, 67))};

// Ac = asin(v) / v at 2^-126 for S = v^2 2^140, v^2 < 2^-16
inline U128 asinQuotient(U128 s) {
    const std::uint64_t s80 = static_cast<std::uint64_t>(s >> 60);
    const std::uint64_t square80 = static_cast<std::uint64_t>((static_cast<U128>(s80) * s80) >> 80);
    const std::uint64_t* c = kAsinTail67;
    const std::uint64_t low = c[0] + static_cast<std::uint64_t>((static_cast<U128>(s80) * c[1]) >> 80);
    const std::uint64_t high = c[2] + static_cast<std::uint64_t>((static_cast<U128>(s80) * c[3]) >> 80);
    const std::uint64_t q = low + static_cast<std::uint64_t>((static_cast<U128>(square80) * high) >> 80);
    const U128 linear = kAsinSeries126[0] + (mulHigh(s, kAsinSeries126[1]) >> 12);
    const U128 rest = kAsinSeries126[2] + (mulHigh(s, static_cast<U128>(q) << 59) >> 12);
    return linear + (mulHigh(mulHigh(s, s), rest) >> 24);
}

// |asin x| for 2^-71 <= |x| < 2^-8
Fixed asinSeries(Unpacked x) {
    const U128 big = static_cast<U128>(x.m) << (x.e + 71);  // |x| 2^134
    return normaliseAt(mulHigh(static_cast<U128>(x.m) << 64, asinQuotient(mulHigh(big, big))), 125 - x.e);
}

// sqrt(1 - x^2) = R 2^(h - 126) for X = |x| 2^127, 2^-8 <= |x| < 1, and
// the same as a double (within 2^-52.4)
struct Root {
    U128 r;
    int h;
    double estimate;
};

inline Root rootOfOneMinusSquare(U128 big) {
    const Fixed a = normaliseAt((U128{1} << 127) - big, 127);  // 1 - |x|
    // 1 - x^2 = w 2^(a.e - 126), w in [2^126, 2^128)
    const U128 w = mulHigh(a.v, (U128{1} << 127) + big);
    // q = w 2^-126 or w 2^-127, whichever leaves an even power of two
    const bool odd = (a.e & 1) != 0;
    const int h = (odd ? a.e + 1 : a.e) / 2;  // 1 - x^2 = q 2^(2h)
    const U128 q = odd ? w >> 1 : w;          // 2^-126
    const double qd = static_cast<double>(static_cast<std::int64_t>(q >> 65)) * 0x1p-61;
    const double s0 = std::sqrt(qd);
    const double halfInverse = 0.5 / qd;                              // in parallel with the root
    const std::int64_t s61 = static_cast<std::int64_t>(s0 * 0x1p61);  // exact
    const std::int64_t k62 = static_cast<std::int64_t>(s0 * halfInverse * 0x1p62);  // 1 / (2 s0)
    // q - s0^2 at 2^-126; the product wraps to 0 only for s0 = 2, and the
    // difference is small either way
    const U128 square = static_cast<U128>(s61) * static_cast<U128>(s61);
    const S128 e = static_cast<S128>(q - (square << 4));
    const S128 correction = mulWide(static_cast<std::int64_t>(e >> 14), k62) >> 48;  // 2^-126
    return {(static_cast<U128>(s61) << 65) + static_cast<U128>(correction), h, s0 * powerOfTwo(h)};
}

// The angle alpha of the text above, at 2^-126, for 2^-8 <= |x| < 1, and
// how it was taken
struct Angle {
    U128 alpha;
    bool swapped;
    unsigned row;
    Root root;
};

inline Angle angleOf(Unpacked x) {
    const U128 big = static_cast<U128>(x.m) << (x.e + 64);  // |x| 2^127, x.e in [-8, -1]
    const Root root = rootOfOneMinusSquare(big);
    const int shift = root.h + 1;                                   // <= 1
    const U128 other = shift > 0 ? root.r << 1 : root.r >> -shift;  // sqrt(1 - x^2) 2^127
    const bool swapped = x.e == -1 && x.m > kHalfSqrt2Mantissa;
    const U128 sine = swapped ? other : big;
    const U128 cosine = swapped ? big : other;
    const unsigned j = swapped ? static_cast<unsigned>(root.estimate * 256 + 0.5)
                               : static_cast<unsigned>((big + (U128{1} << 118)) >> 119);
    const U128 sineCos = mulHigh(sine << 1, kAsinCosine127[j]);                        // 2^-127
    const U128 cosineSin = mulHigh(cosine, static_cast<U128>(j) << 120);               // 2^-127
    const S128 n = (static_cast<S128>(sineCos) - static_cast<S128>(cosineSin)) * 128;  // 2^-134
    const U128 quotient = asinQuotient(mulHigh(magnitude(n), magnitude(n)));
    const U128 alpha = kAsinAngle126[j] + static_cast<U128>(mulHighSigned(n, quotient) >> 6);
    return {alpha, swapped, j, root};
}

}  // namespace

Fixed asinFixed(Unpacked x, bool& negative) {
    negative = x.negative;
    if (x.e <= kAsinSeriesBelowExponent - 1) return asinSeries(x);
    const Angle a = angleOf(x);
    return normaliseAt(a.swapped ? kPiHalf126 - a.alpha : a.alpha, 126);
}

Fixed acosFixed(Unpacked x, bool& negative) {
    negative = false;
    if (x.e <= kAsinSeriesBelowExponent - 1) {
        U128 small;  // |asin x| 2^126
        if (x.e >= kAcosSeriesFromExponent) {
            const Fixed a = asinSeries(x);
            small = a.v >> (1 - a.e);  // a.e <= -9
        } else {
            const int shift = -(x.e + 63);  // x 2^126 = m 2^(e + 63), shift >= 9
            small = shift < 64 ? x.m >> shift : 0;
        }
        return normaliseAt(x.negative ? kPiHalf126 + small : kPiHalf126 - small, 126);
    }
    const Angle a = angleOf(x);
    if (x.negative) return normaliseAt(a.swapped ? kPi126 - a.alpha : kPiHalf126 + a.alpha, 126);
    if (!a.swapped) return normaliseAt(kPiHalf126 - a.alpha, 126);
    if (a.row != 0) return normaliseAt(a.alpha, 126);
    // asin of sqrt(1 - x^2) < 2^-8.99, relative: h <= -9
    const Fixed root = normaliseAt(a.root.r, 126 - a.root.h);
    const U128 big = a.root.r >> (-a.root.h - 8);  // sqrt(1 - x^2) 2^134
    return normaliseAt(mulHigh(root.v, asinQuotient(mulHigh(big, big))), 125 - root.e);
}

}  // namespace mathlib::detail
