#include "core/math/hyperbolic_kernel.h"

#include <cstdint>

#include "core/math/atan_kernel.h"
#include "core/math/exp_kernel.h"

namespace mathlib::detail {

// Tiny arguments. For |x| < 2^-32, sinh x = x + x^3/6 + ... lies above x by
// less than 2^-66.5 |x| and tanh x = x - x^3/3 + ... below it by less than
// 2^-65.58 |x|, nearer than the midpoints next to x (at least 2^-65 |x|
// away): both round to x. cosh x = 1 + x^2/2 + ... < 1 + 2^-64.9 lies below
// the midpoint 1 + 2^-64 and rounds to 1.
//
// Large arguments. sinh x and cosh x exceed e^|x|/2 - 1 >
// 2^(11357.25/ln 2 - 1) > 2^16384.04 for |x| >= 11357.25: beyond the
// largest extended value, so they overflow. For |x| >= 24,
// 1 - |tanh x| = 2/(e^(2|x|) + 1) < 2^-68.2 lies nearer to 1 than the
// midpoint 1 - 2^-65 below it: tanh x rounds to +-1.
//
// The series, for 2^-32 <= |x| < 2^-3: sinh x = x P with
// P = sum over n >= 0 of s^n / (2n + 1)!, s = x^2 < 2^-6. x 2^127 is exact
// (m shifted by e + 64 >= 32), S = s 2^127 = 2 mulHigh(X, X) within
// 2^-125 (which moves P by less than 2^-127). P to n = 8: the terms left
// out add up to less than s^9 / 19! < 2^-110. The terms from n = 4 on weigh
// s^4 < 2^-24: their sum over s^4 in 64-bit integers at 2^-82 (below
// 1/9! < 2^-18.4 fits) by Horner's rule from s at 2^-70 (S >> 57), each
// step truncated (2^-82) with its coefficient rounded (2^-83): below
// 2^-81.4, so 2^-105.4 in P. Then P by Horner's rule at 2^-126 for n = 3
// down to 0: each step's product at 2^-125, doubled to 2^-126, is within
// 2^-123.4, the coefficients are rounded by 2^-127, and s < 1 shrinks
// earlier errors: below 4 2^-123.4 + 4 2^-127 < 2^-121. x P by mulHigh adds
// 2^-125: below 2^-105.2 relative.
//
// Through exp, for 2^-3 <= |x| < 11357.25: E = exp|x| within 2^-100
// relative (exp_kernel.h), 1/E within 2^-100 + 2^-103.6 < 2^-99.9
// (reciprocal in atan_kernel.h); E + 1/E and E - 1/E with 1/E aligned to
// E's last bit (truncated by 2^-127 E). cosh x = (E + 1/E)/2: below
// 2^-99.9 + 2^-127 < 2^-99.8. sinh |x| = (E - 1/E)/2 for |x| >= 2^-3: the
// absolute error, below 2^-99.8 (E + 1/E)/2, relative to sinh |x| is at
// most coth(1/8) < 2^3.008 times that: below 2^-96.8.
//
// cosh x for 2^-32 <= |x| < 2^-3 by its series: C = sum over n <= 9 of
// s^n / (2n)!, the terms left out below s^10 / 20! < 2^-121, the terms from
// n = 5 on (weighing s^5 < 2^-30) in 64-bit integers at 2^-85 as for sinh
// (below 1/10! < 2^-21.7 fits; within 2^-84.4, so 2^-114.4 in C), then by
// Horner's rule at 2^-126 for n = 4 down to 0 as for sinh (C < 1.01 fits):
// 5 2^-123.4 + 5 2^-127, and S's error moving C by less than 2^-126: below
// 2^-114.3 relative.
//
// tanh for 2^-32 <= |x| < 2^-5 by its own series: tanh x = x P with
// P = sum over n >= 0 of (-1)^n T_n s^n, s = x^2 < 2^-10, T_n > 0 the
// rationals of the table below (T_0 = 1, T_1 = 1/3, T_2 = 2/15, ...;
// T_(n+1) / T_n < 0.41). Taken to n = 8: the terms alternate and shrink,
// so the ones left out add up to less than the first, T_9 s^9 < 2^-12 2^-90
// = 2^-102. |x| 2^132 is exact (m shifted by e + 69, 37 to 63 places),
// S = s 2^136 by mulHigh within 3 2^-136, s < 2^-10. The terms from n = 4
// on weigh s^4 < 2^-40: Q = sum over 4 <= n <= 8 of (-1)^n T_n s^(n - 4),
// in (0, T_4] with T_4 < 2^-5.5, by Horner's rule as T_n - s q in 64-bit
// integers at 2^-68, from s at 2^-74 (S >> 62, within 2^-74, below 2^64):
// each step truncated (2^-68) with its coefficient rounded (2^-69) and s's
// error times q < 2^-5.5 (2^-79.5), shrunk by s in later steps: below
// 4 1.51 2^-68 + 2^-69 < 2^-65.2, so 2^-105.2 in P. Then P from Q by
// Horner's rule at 2^-126 for n = 3 down to 0 as T_n - s h, every partial
// sum positive and at most 1: each step's product mulHigh(S, H) at 2^-134
// (3 units, and S's error 3 2^-136 h) shifted to 2^-126 (one unit), the
// coefficients rounded by 2^-127: below 2^-125.4 a step, 4 of them below
// 2^-123.4. |x| P by mulHigh adds 3 units of 2^-125 against P >
// 1 - 2^-11.5: in all below 2^-102 + 2^-105.2 + 2 2^-123.4 < 2^-101.8
// relative.
// tanh for 2^-5 <= |x| < 24: with E2 = exp(2|x|) within 2^-100 relative
// (one exp; 2|x| is exact), |tanh x| = (E2 - 1)/(E2 + 1) = 1 - 2 R,
// R = 1/(E2 + 1). E2's error moves 1 - 2R by 2 E2 d / (E2 + 1)^2, relative
// to (E2 - 1)/(E2 + 1) a factor 1/sinh(2|x|) <= 1/sinh(1/16) < 15.99 of d:
// below 2^-96.0. E2 + 1 with 1 aligned to E2's last bit (truncated by
// 2^-127 relative) and the reciprocal's 2^-103.6 put R within
// 2^-103.59 R, which 1 - 2R turns into a relative error at most
// 2R/(1 - 2R) = 2/(E2 - 1) <= 2/(e^(1/16) - 1) < 31.02 times that: below
// 2^-98.63. 2R aligned to 1 truncates by 2^-127, below 2^-122 relative to
// tanh(1/32) > 0.0312. In all below 2^-95.78.
//
// The rounding test allows for 2^-85, and so sends to the slow path every
// result within 2^-21 ulp of a midpoint.
namespace {

constexpr std::uint64_t factorial(int n) { return n <= 1 ? 1 : n * factorial(n - 1); }

// 1/(2n + 1)! times 2^126, rounded to nearest
constexpr U128 seriesCoefficient(int n) { return ((U128{1} << 127) / factorial(2 * n + 1) + 1) / 2; }

constexpr U128 kSinhSeries126[4] = {seriesCoefficient(0), seriesCoefficient(1), seriesCoefficient(2),
                                    seriesCoefficient(3)};

// 1/(2n)! times 2^126, rounded to nearest
constexpr U128 evenCoefficient(int n) { return ((U128{1} << 127) / factorial(2 * n) + 1) / 2; }

constexpr U128 kCoshSeries126[5] = {evenCoefficient(0), evenCoefficient(1), evenCoefficient(2),
                                    evenCoefficient(3), evenCoefficient(4)};

// 1/k! times 2^scale, rounded to nearest, for the series' tails
constexpr std::uint64_t tailCoefficient(int k, int scale) {
    return static_cast<std::uint64_t>(((U128{1} << (scale + 1)) / factorial(k) + 1) / 2);
}

// 1/(2n + 1)! at 2^-82 for n = 4 to 8, and 1/(2n)! at 2^-85 for n = 5 to 9
constexpr std::uint64_t kSinhTail82[5] = {tailCoefficient(9, 82), tailCoefficient(11, 82),
                                          tailCoefficient(13, 82), tailCoefficient(15, 82),
                                          tailCoefficient(17, 82)};
constexpr std::uint64_t kCoshTail85[5] = {tailCoefficient(10, 85), tailCoefficient(12, 85),
                                          tailCoefficient(14, 85), tailCoefficient(16, 85),
                                          tailCoefficient(18, 85)};

// sum over k of tail[k] s^k at the tail's scale, for s = S 2^-127 < 2^-6
inline std::uint64_t tailSum(const std::uint64_t (&tail)[5], U128 s) {
    const std::uint64_t s70 = static_cast<std::uint64_t>(s >> 57);
    std::uint64_t q = tail[4];
    for (int k = 3; k >= 0; --k) q = tail[k] + static_cast<std::uint64_t>((static_cast<U128>(s70) * q) >> 70);
    return q;
}

constexpr int kSeriesBelowExponent = -3;  // |x| < 2^-3: e <= -4

// a + b, or a - b when `subtract`, for a > b > 0 (and a - b > 0)
inline Fixed combine(Fixed a, Fixed b, bool subtract) {
    const int d = a.e - b.e;
    const U128 aligned = d < 128 ? b.v >> d : 0;
    if (subtract) return normaliseAt(a.v - aligned, 127 - a.e);
    const U128 sum = a.v + aligned;
    if (sum < a.v) return {(sum >> 1) | (U128{1} << 127), a.e + 1};  // the carry
    return {sum, a.e};
}

inline Fixed half(Fixed f) { return {f.v, f.e - 1}; }

// x^2 2^127 for |x| < 2^-3
inline U128 squareOf(Unpacked x) {
    const U128 big = static_cast<U128>(x.m) << (x.e + 64);  // |x| 2^127
    return mulHigh(big, big) << 1;
}

Fixed sinhSeries(Unpacked x, U128 s) {
    U128 h = static_cast<U128>(tailSum(kSinhTail82, s)) << 44;
    for (int n = 3; n >= 0; --n) h = kSinhSeries126[n] + (mulHigh(s, h) << 1);
    return normaliseAt(mulHigh(static_cast<U128>(x.m) << 64, h), 125 - x.e);  // |x| P
}

// cosh x at 2^-126 from s = x^2 2^127
U128 coshSeries(U128 s) {
    U128 h = static_cast<U128>(tailSum(kCoshTail85, s)) << 41;
    for (int n = 4; n >= 0; --n) h = kCoshSeries126[n] + (mulHigh(s, h) << 1);
    return h;
}

// E + 1/E, or E - 1/E when `subtract`, for E = exp|x|. From E >= 2^64 on
// 1/E <= 2^-64 aligned to E's last bit (2^(e - 127), e >= 64) is 0, and
// the reciprocal is not needed.
inline Fixed withReciprocal(Fixed e, bool subtract) {
    if (e.e >= 64) return e;
    return combine(e, reciprocal(e), subtract);
}

inline Fixed sinhMagnitude(Unpacked x) {
    if (x.e <= kSeriesBelowExponent - 1) return sinhSeries(x, squareOf(x));
    return half(withReciprocal(expFixedExtended(x.m, x.e, false), true));
}

inline Fixed coshOf(Unpacked x) {
    if (x.e <= kSeriesBelowExponent - 1) return {coshSeries(squareOf(x)) << 1, 0};
    return half(withReciprocal(expFixedExtended(x.m, x.e, false), false));
}

// T_n of tanh x = x sum over n of (-1)^n T_n x^(2n), as numerator and
// denominator, for n = 0 to 8
struct Fraction {
    std::uint64_t numerator;
    std::uint64_t denominator;
};
constexpr Fraction kTanhSeries[9] = {{1, 1},
                                     {1, 3},
                                     {2, 15},
                                     {17, 315},
                                     {62, 2835},
                                     {1382, 155925},
                                     {21844, 6081075},
                                     {929569, 638512875},
                                     {6404582, 10854718875}};

// numerator / denominator times 2^scale, rounded to nearest, for a value
// below 1 (or 1 itself) and scale <= 126
constexpr U128 scaled(Fraction f, int scale) {
    const U128 unit = U128{1} << (scale + 1);
    const U128 twice =
        f.numerator * (unit / f.denominator) + f.numerator * (unit % f.denominator) / f.denominator;
    return (twice + 1) / 2;
}

constexpr U128 kTanhHead126[4] = {scaled(kTanhSeries[0], 126), scaled(kTanhSeries[1], 126),
                                  scaled(kTanhSeries[2], 126), scaled(kTanhSeries[3], 126)};
constexpr std::uint64_t kTanhTail68[5] = {static_cast<std::uint64_t>(scaled(kTanhSeries[4], 68)),
                                          static_cast<std::uint64_t>(scaled(kTanhSeries[5], 68)),
                                          static_cast<std::uint64_t>(scaled(kTanhSeries[6], 68)),
                                          static_cast<std::uint64_t>(scaled(kTanhSeries[7], 68)),
                                          static_cast<std::uint64_t>(scaled(kTanhSeries[8], 68))};

constexpr int kTanhSeriesBelowExponent = -5;  // |x| < 2^-5: e <= -6

// |tanh x| for 2^-32 <= |x| < 2^-5
Fixed tanhSeries(Unpacked x) {
    const U128 big = static_cast<U128>(x.m) << (x.e + 69);  // |x| 2^132
    const U128 s = mulHigh(big, big);                       // x^2 2^136
    const std::uint64_t s74 = static_cast<std::uint64_t>(s >> 62);
    std::uint64_t q = kTanhTail68[4];
    for (int n = 3; n >= 0; --n)
        q = kTanhTail68[n] - static_cast<std::uint64_t>((static_cast<U128>(s74) * q) >> 74);
    U128 h = static_cast<U128>(q) << 58;
    for (int n = 3; n >= 0; --n) h = kTanhHead126[n] - (mulHigh(s, h) >> 8);
    return normaliseAt(mulHigh(static_cast<U128>(x.m) << 64, h), 125 - x.e);  // |x| P
}

}  // namespace

Fixed sinhFixed(Unpacked x, bool& negative) {
    negative = x.negative;
    return sinhMagnitude(x);
}

Fixed coshFixed(Unpacked x, bool& negative) {
    negative = false;
    return coshOf(x);
}

Fixed tanhFixed(Unpacked x, bool& negative) {
    negative = x.negative;
    if (x.e <= kTanhSeriesBelowExponent - 1) return tanhSeries(x);
    const Fixed one{U128{1} << 127, 0};
    const Fixed e2 = expFixedExtended(x.m, x.e + 1, false);  // exp(2|x|)
    const Fixed r = reciprocal(combine(e2, one, false));     // 1/(E2 + 1) < 1/2
    return combine(one, {r.v, r.e + 1}, true);               // 1 - 2R
}

}  // namespace mathlib::detail
