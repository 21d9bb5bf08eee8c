#include "core/math/atan_kernel.h"

#include <cmath>
#include <cstdint>

#include "core/math/atan_table.h"

namespace mathlib::detail {

// A value v is held as an integer V with v = V 2^-s; the scale s is given
// with each.
//
// Tiny arguments. For |x| < 2^-32, atan x = x - x^3/3 + ... lies below x by
// less than x^3/3 < 2^-65.58 |x|; the extended values next to x are at
// least 2^-64 |x| away (2^-64 |x| below a power of two), so it rounds to x.
//
// The reciprocal. d = D 2^-126 in [1, 2]: y0 = 1/d in doubles from D's top
// word, within 2^-53 + 2^-62 (d as a double) + 2^-53 (the division) +
// 2^-62 (y0 truncated to 2^-63) < 2^-51.99 relative; one Newton step y1 = y0 + y0 e, e = 1 - d y0
// at 2^-125, leaves e^2 < 2^-103.98 relative, and its products add below
// 3 2^-125 (d y0) + 3 2^-124 (y0 e) < 2^-121.8 absolute, 2^-120.8 relative:
// below 2^-103.7. 1/z for z = v 2^(e - 127) takes d = v/2 truncated
// (2^-126): below 2^-103.6 relative.
//
// The series. For |t| <= 2^-9 + 2^-100, atan t = t Q with
// Q = sum over n >= 0 of (-s)^n / (2n + 1), s = t^2 <= 2^-17.99, taken to
// n = 5 from S = s 2^140 (below 2^122.01): the terms left out add up to
// less than s^6 / 13 < 2^-111.7. The terms from n = 3 on weigh
// s^3 < 2^-53.9: their sum over s^3, 1/7 - s/9 + s^2/11 in (0, 1/7], by
// Horner's rule as 1/(2n + 1) - s r in 64-bit integers at 2^-66 (1/7 fits),
// from s at 2^-80 (S >> 60, truncated by 2^-80, below 2^62.01): each of the
// two steps truncated (2^-66) with its coefficient rounded (2^-67), and s's
// error times r < 1/7, below 2^-64.1 in all, so 2^-118 in Q. Then Q by
// Horner's rule at 2^-126 for n = 2 down to 0: each step's product
// mulHigh(S, H) at 2^-138 and its shift to 2^-126 lose below 2^-125.9, the
// coefficients are rounded by 2^-127, and |s| < 1 shrinks earlier errors:
// below 3 2^-125.9 + 3 2^-127 < 2^-123.6. S's own error (3 2^-140 and that
// of t, 2 2^-103.7 s) moves Q by less than 2^-120. So |Q - Qc| < 2^-111.6,
// Q within 2^-19 of 1.
//
// atan(z). For z >= 1, atan z = pi/2 - atan u with u = 1/z (the reciprocal
// above); else u = z. U = u 2^126 truncated, j = round(256 u), c = j/256.
//  - j = 0 (u < 1/512 + 2^-127): atan u = u Qc with t = u, relative:
//    mulHigh of u's normalised value by Qc adds 2^-125.
//  - j >= 1: atan u = atan c + atan t with t = (u - c)/(1 + u c), where
//    N = U - c 2^126 is exact, D = 2^126 + (U >> 8) j within 2^-118 of
//    (1 + u c) 2^126 (relative 2^-118), and |t| <= 2^-9. t from N times the
//    reciprocal of D at 2^-125: within 2^-103.7 |t| + 2^-118 |t| +
//    3 2^-125 < 2^-112.6; t Qc at 2^-132 then at 2^-126 within
//    |t| 2^-111.6 + 2^-125.9 and the table value within 2^-127: below
//    2^-112.5 absolute, where atan u >= atan(1/512) > 2^-9.0003: below
//    2^-103.5 relative.
// u's own error eps_u moves atan u by less than u eps_u / (1 + u^2), and
// u / atan u <= 4/pi for u <= 1: 1.27 eps_u relative. With
// eps_u <= eps + 2^-103.6 (after a reciprocal): atan u within
// 1.27 eps + 2^-103.25 + 2^-103.5 < 1.27 eps + 2^-102.3 relative.
// k pi/2 +- atan u for k >= 1 is at least pi/4 >= atan u, so its relative
// error is no larger (pi/2 and pi are rounded by 2^-127).
//
// The rounding test allows for 2^-85, and so sends to the slow path every
// result within 2^-21 ulp of a midpoint.
namespace {

constexpr U128 kOne126 = U128{1} << 126;

// 1/(2n + 1) times 2^66, rounded to nearest, for the series' tail
constexpr std::uint64_t tailCoefficient(int n) {
    return static_cast<std::uint64_t>(((U128{1} << 67) / static_cast<unsigned>(2 * n + 1) + 1) / 2);
}

constexpr std::uint64_t kAtanTail66[3] = {tailCoefficient(3), tailCoefficient(4), tailCoefficient(5)};

// Qc at 2^-126 for S = s 2^140
inline U128 series(U128 s) {
    const std::uint64_t s80 = static_cast<std::uint64_t>(s >> 60);
    std::uint64_t r = kAtanTail66[2];
    for (int n = 1; n >= 0; --n)
        r = kAtanTail66[n] - static_cast<std::uint64_t>((static_cast<U128>(s80) * r) >> 80);
    U128 h = static_cast<U128>(r) << 60;
    for (int n = 2; n >= 0; --n) h = kAtanSeries126[n] - (mulHigh(s, h) >> 12);
    return h;
}

// 1/d at 2^-127 for d = D 2^-126 in [1, 2]
inline U128 inverse(U128 d) {
    const double y0 = 1.0 / (static_cast<double>(highWord(d)) * 0x1p-62);
    const U128 y = static_cast<U128>(static_cast<std::uint64_t>(y0 * 0x1p63)) << 64;
    const S128 e = static_cast<S128>((U128{1} << 125) - mulHigh(d, y));
    return y + static_cast<U128>(mulHighSigned(e, y) * 8);
}

}  // namespace

Fixed reciprocal(Fixed z) { return normaliseAt(inverse(z.v >> 1), 127 + z.e); }

Fixed atanCombination(Fixed z, int quarters, bool subtract) {
    Fixed u = z;
    if (z.e >= 0) {  // z >= 1: quarters pi/2 +- (pi/2 - atan(1/z))
        u = reciprocal(z);
        quarters += subtract ? -1 : 1;
        subtract = !subtract;
    }
    // u <= 1 (+ 2^-103 after a reciprocal): e <= 0
    const int shift = 1 - u.e;
    const U128 big = shift < 128 ? u.v >> shift : 0;  // u 2^126
    const unsigned j = static_cast<unsigned>((big + (U128{1} << 117)) >> 118);
    U128 atanU;  // 2^-126
    if (j == 0) {
        // u < 2^-9 + 2^-127, so e <= -9 and u 2^134 = v >> (shift - 8) fits
        const U128 u134 = shift - 8 < 128 ? u.v >> (shift - 8) : 0;
        const U128 q = series(mulHigh(u134, u134));
        if (quarters == 0) return normaliseAt(mulHigh(u.v, q), 125 - u.e);  // u Qc / 4 at u's scale
        atanU = mulHigh(big, q) << 2;
    } else {
        const S128 n = static_cast<S128>(big - (static_cast<U128>(j) << 118));
        const U128 d = kOne126 + (big >> 8) * j;
        const S128 t = mulHighSigned(n, inverse(d)) * 512;  // 2^-134
        const U128 q = series(mulHigh(magnitude(t), magnitude(t)));
        atanU = kAtanTable126[j] + static_cast<U128>(mulHighSigned(t, q) >> 6);
    }
    const U128 base = quarters == 0 ? 0 : quarters == 1 ? kPiHalf126 : kPi126;
    return normaliseAt(subtract ? base - atanU : base + atanU, 126);
}

Fixed atanFixed(Unpacked x, bool& negative) {
    negative = x.negative;
    return atanCombination({static_cast<U128>(x.m) << 64, x.e}, 0, false);
}

}  // namespace mathlib::detail
