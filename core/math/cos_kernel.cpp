#include "core/math/cos_kernel.h"

#include <bit>
#include <cmath>

#include "core/math/cos_reduction.h"
#include "core/math/cos_tables.h"
#include "core/math/extended_fixed.h"
#include "core/math/word_product.h"

namespace mathlib::detail {
namespace {

// r = a + t with a = j/128, j = round(128 r) <= 101, |t| <= 2^-8. Units:
// R 2^-128 = r truncated (2^-128 below r's own error), T 2^-134 = t exactly
// from R, and the values below at the scales given with them.
//
// cos t - 1 = -t^2/2 + t^4 Cb, Cb = 1/24 - t^2/6! + t^4/8! - t^6/10!, and
// sin t = t - t^3 Sb, Sb = 1/6 - t^2/5! + t^4/7! - t^6/9!; the terms left out
// are below t^12/12! < 2^-124.8 and t^11/11! < 2^-113.2.
//  - t^2, Q 2^-140 = mulHigh(|T|, |T|), within 3 2^-140 (t^2 <= 2^-16), and
//    u 2^-78, the top word of 4 Q, within 2^-77.9: at most 2^62, a signed
//    word also where |t| is 2^-8 (r halfway between two table points).
//  - The tails of Cb and Sb after their first coefficient, by Horner's rule
//    in u in 64 bits at 2^-67 (two steps of truncation, coefficients rounded
//    by 2^-68, u's error times coefficients below 2^-15: below 2^-65.6 in
//    all), times u (truncated to 2^-132 and 2^-130): below 2^-16 2^-65.6 +
//    2^-6.9 2^-77.9 + 2^-130 < 2^-81.4. With 1/24 and 1/6 rounded by 2^-133
//    and 2^-131, Cb 2^-132 and Sb 2^-130 are within 2^-81.3.
//  - t^4, F 2^-152 = mulHigh(Q, Q): within 2 t^2 3 2^-140 + 3 2^-152
//    < 2^-150; t^4 Cb = mulHigh(F, Cb) 2^-156: within t^4 2^-81.3 + 2^-154
//    < 2^-113.2.
//  - t^3, C 2^-146 = mulHigh(T, Q) within |t| 3 2^-140 + 3 2^-146 < 2^-144;
//    t^3 Sb = mulHigh(C, Sb) 2^-148: within |t|^3 2^-81.3 + 2^-146 (below
//    2^-105.2).
//  cm 2^-140 = -Q/2 + t^4 Cb: |cm - (cos t - 1)| < 2^-124.8 + 2^-113.2 +
//  2^-138 < 2^-113.1; st 2^-134 = T - t^3 Sb: |st - sin t| < 2^-113.2 +
//  2^-105.2 + 2^-134 < 2^-105.1.
//
// j >= 1. sin(a + t) = A + A cm + B st with A = sin a, B = cos a, and
// cos(a + t) = A + A cm + B st with A = cos a, B = -sin a, the table values
// at 2^-128 within 2^-129. Each product by mulHigh and a shift to 2^-128
// adds less than 2^-127; with the errors of cm and st, below 2^-129 (A) +
// 2^-113.1 + 2^-105.1 + 2^-137 (B) + 2 2^-127 < 2^-105.0 absolute.
// sin(a + t) >= sin(1/256) > 2^-8.01 and cos(a + t) > 0.7: below 2^-96.9
// relative.
//
// j = 0 (r < 2^-8). cos r = 1 + cm within 2^-113.1 + 2^-128, above 0.99996.
// sin r = r (1 - t^2 Sb) with t = r: t^2 Sb from mulHigh(Q, Sb) 2^-142 is
// within t^2 2^-81.3 + 2^-139 < 2^-97.2; W 2^-128 = 1 - t^2 Sb, one less
// than 2^128 minus it so that it fits 128 bits, within 2^-97.1; r's
// normalised value times W by mulHigh, relative error below 2^-97.1 +
// 2^-126.
//
// r's relative error of 2^-99 moves sin r by 2^-99 relative and cos r by
// r tan r 2^-99 < 2^-99 relative. In all below 2^-96.9 + 2^-99 < 2^-96.6.
struct Reduced {
    int j;
    S128 t;   // 2^-134
    U128 q;   // t^2, 2^-140
    U128 sb;  // Sb, 2^-130
    U128 cb;  // Cb, 2^-132
};

[[gnu::always_inline]] inline Reduced reduce(Fixed r) {
    const int shift = -1 - r.e;  // r < 1
    const U128 fixed = shift < 128 ? r.v >> shift : 0;
    const int j = static_cast<int>((fixed + (U128{1} << 120)) >> 121);
    const S128 t = static_cast<S128>(fixed - (static_cast<U128>(j) << 121)) * 64;
    const U128 q = mulHigh(magnitude(t), magnitude(t));
    const std::int64_t u = static_cast<std::int64_t>(highWord(q << 2));
    std::int64_t c = kCosTail[0], s = kSinTail[0];
    for (int i = 1; i < 3; ++i) {
        c = kCosTail[i] + static_cast<std::int64_t>(mulWide(u, c) >> 78);
        s = kSinTail[i] + static_cast<std::int64_t>(mulWide(u, s) >> 78);
    }
    const U128 cb = kTwentyFourth132 + static_cast<U128>(mulWide(u, c) >> 13);
    const U128 sb = kSinSixth130 + static_cast<U128>(mulWide(u, s) >> 15);
    return {j, t, q, sb, cb};
}

// cos t - 1 at 2^-140
[[gnu::always_inline]] inline S128 cosMinusOne(const Reduced& x) {
    const U128 fourth = mulHigh(x.q, x.q);
    return -static_cast<S128>(x.q >> 1) + static_cast<S128>(mulHigh(fourth, x.cb) >> 16);
}

// sin t at 2^-134
[[gnu::always_inline]] inline S128 sinT(const Reduced& x) {
    const S128 cube = mulHighSigned(x.t, x.q);
    return x.t - (mulHighSigned(cube, x.sb) >> 14);
}

// A + A cm + B st at 2^-128, with B's sign given apart
[[gnu::always_inline]] inline U128 combine(U128 a, U128 b, bool bNegative, const Reduced& x) {
    const S128 acm = mulHighSigned(cosMinusOne(x), a) >> 12;
    const S128 bst = mulHighSigned(sinT(x), b) >> 6;
    return a + static_cast<U128>(acm) + static_cast<U128>(bNegative ? -bst : bst);
}

// v 2^-128 (0 < v < 2^128) normalised
inline Fixed normalise(U128 v) {
    const std::uint64_t high = highWord(v);
    const int z = high != 0 ? std::countl_zero(high) : 64 + std::countl_zero(lowWord(v));
    return {v << z, -1 - z};
}

[[gnu::always_inline]] inline Fixed sinOf(Fixed r) {
    const Reduced x = reduce(r);
    if (x.j == 0) {
        const U128 factor = ~(mulHigh(x.q, x.sb) >> 14);
        U128 v = mulHigh(r.v, factor);
        int e = r.e;
        if (!(v >> 127)) {
            v <<= 1;
            e -= 1;
        }
        return {v, e};
    }
    return normalise(combine(kSinTable[x.j], kCosTable[x.j], false, x));
}

[[gnu::always_inline]] inline Fixed cosOf(Fixed r) {
    const Reduced x = reduce(r);
    if (x.j == 0) return {static_cast<U128>(cosMinusOne(x) >> 12), -1};  // 2^128 + cm, below 2^128
    return normalise(combine(kCosTable[x.j], kSinTable[x.j], true, x));
}

// cos x = cos(n pi/2 + s r): n = 0: cos r, 1: -s sin r, 2: -cos r, 3: s sin r.
// The magnitude, and whether cos x is negative.
[[gnu::always_inline]] inline bool cosOfReduced(double x, Fixed& magnitudeOut, bool& negativeOut) {
    const double magnitudeX = std::fabs(x);
    if (magnitudeX < 0x1.921fb54442d18p-1) {  // pi/4 rounded down
        const std::uint64_t bits = std::bit_cast<std::uint64_t>(magnitudeX);
        const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
        magnitudeOut = cosOf({static_cast<U128>(m) << 75, static_cast<int>(bits >> 52) - 1023});
        negativeOut = false;
        return true;
    }
    QuarterTurns reduced;
    if (!reduceQuarterTurns(magnitudeX, reduced)) return false;
    const bool odd = reduced.quadrant & 1;
    magnitudeOut = odd ? sinOf(reduced.r) : cosOf(reduced.r);
    negativeOut = odd ? ((reduced.quadrant == 1) != reduced.negative) : reduced.quadrant == 2;
    return true;
}

// cosOfReduced as a call of its own, for the arguments the shorter kernel
// leaves: the common ones then keep their registers.
[[gnu::noinline]] bool cosOfReducedApart(double x, Fixed& magnitudeOut, bool& negativeOut) {
    return cosOfReduced(x, magnitudeOut, negativeOut);
}

// The shorter kernel for the arguments of mathlib::cos below 2^20, whose
// result needs 2^-85 relative (the rounding test's allowance) rather than
// the 2^-95 of sinFixed and cosFixed. It takes r as R 2^-128 (R truncated
// from the reduction, within 2^-127.9 of r absolutely), and gives cos r, or
// sin r for r >= 31/1024, at 2^-127 within 2^-92.3 absolutely.
//
// r = a + t with a = j/512, j = round(512 r) <= 402, |t| <= 2^-10: cos r
// and sin r are A - A K + s B S with K = 1 - cos t, S = sin |t|, s the sign
// of t, and A, B = cos a, -sin a (cos) or sin a, cos a (sin), the table's
// values at 2^-127 within 2^-128.
// K = t^2/2 - t^4 Cb, Cb = 1/4! - t^2/6! + t^4/8! - ..., and
// S = |t| - |t|^3 Sb, Sb = 1/3! - t^2/5! + t^4/7! - t^6/9! + ...
// Units: m = |t| 2^137 (exact, at most 2^127), mh its top word (|t| 2^73
// truncated, within 2^-73), and the values below at the scales given with
// them; every product of two words keeps the top word (truncated).
//  - t^2: q 2^-146 = mulHigh(m, m), within 3 2^-146; u 2^-83 its top bits,
//    within 2^-83 + 3 2^-146 < 2^-82.99 (at most 2^63).
//  - t^4: u2 2^-102 from u u, within 2 t^2 2^-82.99 + 2^-102 < 2^-101.
//  - Sb 2^-66 = 1/6 - u/120 + u2/5040 with the coefficients rounded to
//    2^-67, 2^-48 and 2^-29: 2^-67 for 1/6, 2^-82.99/120 + 2^-20 2^-48 +
//    2^-66 for the second term, below 2^-65.9 for the third, t^6/9! <
//    2^-78.5 left out: within 2^-64.6.
//  - Cb 2^-68 = 1/24 - u/720: 2^-69 + 2^-68 + 2^-92 and t^4/8! < 2^-55.3
//    left out: within 2^-55.29.
//  - t^2 Sb, w 2^-85 from u Sb: 2^-82.99/6 + 2^-20 2^-64.6 + 2^-85 <
//    2^-83.4; |t|^3 Sb from mh w at 2^-94: 2^-73 t^2 Sb + 2^-10 2^-83.4 +
//    2^-94 < 2^-92.5. S = m - |t|^3 Sb: within 2^-92.5.
//  - t^4 Cb from u2 Cb at 2^-106: 2^-101/24 + 2^-40 2^-55.29 + 2^-106 <
//    2^-95.29. K 2^-147 = q - t^4 Cb: within 3 2^-147 + 2^-95.29 < 2^-95.29.
//  - A K and B S by mulHigh, shifted to 2^-127: each adds 2^-128 K or
//    2^-128 S (the tables), below 3 2^-136 (the products) and 2^-127 (the
//    shift): A K within 2^-95.29 + 2^-126.9 and B S within 2^-92.5 +
//    2^-126.9.
// With A's 2^-128 the result lies within 2^-92.31 of cos(a + t) or
// sin(a + t), and with the 2^-127.9 of r within 2^-92.3 of cos r or sin r:
// below 2^-91.8 relative for cos r > 0.707, and for sin r >
// sin(31/1024 - 2^-127.9) > 2^-5.05 below 2^-87.2.
constexpr U128 kFineSinFrom = U128{31} << 118;  // 31/1024 2^128

[[gnu::always_inline]] inline U128 fineCosOrSin(U128 r, bool sine) {
    const std::uint64_t j = static_cast<std::uint64_t>((r + (U128{1} << 118)) >> 119);
    const S128 t = static_cast<S128>(r - (static_cast<U128>(j) << 119));  // t 2^-128, |t| <= 2^118
    const U128 m = magnitude(t) << 9;
    const U128 q = mulHigh(m, m);
    const std::uint64_t u = static_cast<std::uint64_t>(q >> 63);
    const std::uint64_t u2 = productHigh(u, u);
    // the products below are independent of each other
    const std::uint64_t sb =
        kFineSixth66 - productHigh(u, kFineOver120At47) + productHigh(u2, kFineOver5040At28);
    const std::uint64_t cb = kFineTwentyFourth68 - productHigh(u, kFineOver720At49);
    const std::uint64_t cube = productHigh(highWord(m), productHigh(u, sb));  // 2^-94
    const std::uint64_t fourth = productHigh(u2, cb);                         // 2^-106
    const U128 s = m - (static_cast<U128>(cube) << 43);                       // 2^-137
    const U128 k = q - (static_cast<U128>(fourth) << 41);                     // 2^-147
    // indexed, not chosen by a branch: sine is as good as random
    const U128 a = kFineCosSin[j][sine];
    const U128 b = kFineCosSin[j][!sine];
    const U128 ak = mulHigh(a, k) >> 19;
    const U128 bs = mulHigh(b, s) >> 9;
    // cos: A - A K - s sin(a) S; sin: A - A K + s cos(a) S. Without a
    // branch: the sign of t is as good as random.
    const U128 flip = static_cast<U128>(-static_cast<S128>(sine == (t < 0)));  // all ones: subtract
    return a - ak + ((bs ^ flip) - flip);
}

// cos x through the shorter kernel where it applies (|x| < 2^20, and cos r
// or sin r for r >= 31/1024), else through cosOfReduced. The magnitude and
// whether cos x is negative, as cosOfReduced.
[[gnu::always_inline]] inline bool cosOfDouble(double x, Fixed& magnitudeOut, bool& negativeOut) {
    const double magnitudeX = std::fabs(x);
    if (magnitudeX < 0x1.921fb54442d18p-1) {  // pi/4 rounded down: r = |x|, exact at 2^-128
        const std::uint64_t bits = std::bit_cast<std::uint64_t>(magnitudeX);
        const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
        const int shift = static_cast<int>(bits >> 52) - 1075 + 128;  // 43 .. 75 for 2^-33 <= |x| < 1
        magnitudeOut = normaliseAt(fineCosOrSin(static_cast<U128>(m) << shift, false), 127);
        negativeOut = false;
        return true;
    }
    if (magnitudeX < kCodyWaiteBelow) {
        const CodyWaiteRemainder d = codyWaiteRemainder(magnitudeX);
        const U128 r = remainderAt128(d);
        const bool odd = d.quadrant & 1;
        // r >= 31/1024 for sin r, any r for cos r; one comparison, without
        // a branch on the quadrant
        if (r >= (kFineSinFrom & -static_cast<U128>(odd))) {
            magnitudeOut = normaliseAt(fineCosOrSin(r, odd), 127);
            negativeOut = odd ? ((d.quadrant == 1) != d.negative()) : d.quadrant == 2;
            return true;
        }
    }
    return cosOfReducedApart(x, magnitudeOut, negativeOut);
}

}  // namespace

Fixed sinFixed(Fixed r) { return sinOf(r); }
Fixed cosFixed(Fixed r) { return cosOf(r); }

bool cosFastPath(double x, Pair& out) {
    if (std::fabs(x) < kCosTinyBelow) {
        out = {Extended(1.0), -Extended(0.5) * x * x};  // within x^4/24 + 2^-64 x^2/2 < 2^-130
        return true;
    }
    Fixed magnitude;
    bool negative;
    if (!cosOfReduced(x, magnitude, negative)) return false;
    out = toPair(magnitude);
    if (negative) out = {-out.hi, -out.lo};
    return true;
}

bool cosBeforeRounding(double x, Fixed& magnitude, bool& negative) {
    return cosOfDouble(x, magnitude, negative);
}

bool cosRounded(double x, Extended& result) {
    Fixed magnitude;
    bool negative;
    if (!cosOfDouble(x, magnitude, negative)) return false;
    return roundFixed(magnitude, negative, result);
}

// sin |x| = sin(n pi/2 + s r): n = 0: s sin r, 1: cos r, 2: -s sin r,
// 3: -cos r; sin x has the sign of x on top.
bool cosSinRounded(double x, Extended& cosResult, Extended& sinResult) {
    const double magnitudeX = std::fabs(x);
    if (!(magnitudeX >= 0x1p-30 && magnitudeX < 0x1p53)) return false;
    Fixed cosMagnitude, sinMagnitude;
    bool cosNegative, sinNegative;
    if (magnitudeX < 0x1.921fb54442d18p-1) {  // pi/4 rounded down
        const std::uint64_t bits = std::bit_cast<std::uint64_t>(magnitudeX);
        const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
        const Fixed r = {static_cast<U128>(m) << 75, static_cast<int>(bits >> 52) - 1023};
        cosMagnitude = cosOf(r);
        sinMagnitude = sinOf(r);
        cosNegative = false;
        sinNegative = x < 0;
    } else {
        QuarterTurns reduced;
        if (!reduceQuarterTurns(magnitudeX, reduced)) return false;
        const Fixed cosR = cosOf(reduced.r);
        const Fixed sinR = sinOf(reduced.r);
        const unsigned n = reduced.quadrant;
        const bool odd = n & 1;
        cosMagnitude = odd ? sinR : cosR;
        sinMagnitude = odd ? cosR : sinR;
        cosNegative = odd ? ((n == 1) != reduced.negative) : n == 2;
        sinNegative = (odd ? n == 3 : ((n == 2) != reduced.negative)) != (x < 0);
    }
    return roundFixed(cosMagnitude, cosNegative, cosResult) &&
           roundFixed(sinMagnitude, sinNegative, sinResult);
}

}  // namespace mathlib::detail
