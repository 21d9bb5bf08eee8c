#pragma once
// The fast path of exp for a double argument, the one the program's own
// functions and typed expressions call: exp(x) to better than 2^-91
// relative in 128-bit fixed point. It keeps only the precision that the
// rounding test (roundFixed, 2^-85) needs, where expFixed and its siblings
// (exp_kernel.h) keep 2^-100 for the functions built on them. Inline, so
// that the math library's exp holds the whole fast path.
#include <bit>
#include <cmath>
#include <cstdint>

#include "core/math/exp_table.h"
#include "core/math/fixed_point.h"

namespace mathlib::detail {

// exp(x) = 2^q 2^(j/256) exp(r), k = 256 q + j, x = k ln2/256 + r. A value v
// is held as an integer V with v = V 2^-s; the scale s is given with each.
//
// Reduction. t = fl(x fl(256/ln2)) is within 2^-52 |t| <= 2^-33.9 of
// x 256/ln2 (|t| < 2^18.1); k = trunc(t + copysign(1/2, t)) is within
// 1/2 + 2^-34 of t, so |k| < 2^18.1 and |r| <= ln2/256 (1/2 + 2^-33) <
// 2^-9.52. |x| = m 2^e with m < 2^53 an integer and -118 <= e <= -43 (from
// 2^-66 <= |x| < 2^10), so |x| 2^136 = m 2^(e + 136) is an integer. L, the
// 128-bit integer nearest to 2^136 ln2/256 (the top two words of the 192-bit
// one, whose next bit is 0), is within 1/2 + 2^-64 of it. D = |x| 2^136 -
// |k| L, computed modulo 2^128 (two products), is exact and lies within
// 2^126.5 of zero, so it is its own value as a signed number. With
// A = |D| and the sign of D (turned when x < 0), p = +-A 2^-136 is within
// |k| (1/2 + 2^-64) 2^-136 < 2^-118.8 of r: exp(p) is within 2^-118.7 of
// exp(r) relative, and |p| < 2^-9.51. From here on p is exact.
//
// exp(p) - 1 = p + p^2/2 + p^3 P, P = sum of p^i/(i + 3)! for i >= 0.
//  - p^2, S 2^-144 = the top half of A^2 (the cross product once, doubled):
//    within 3 2^-144, p^2 < 2^-19.02. s 2^-82, its top word after a shift by
//    2 (below 2^62.98, a signed word), within 2^-82 + 3 2^-144.
//  - P by its terms up to p^5/8!, in 64 bits at 2^-65 in Estrin's order:
//    p01 = c0 + p c1, p23 = c2 + p c3, p45 = c4 + p c5,
//    p2345 = p23 + p^2 p45, P ~ p01 + p^2 p2345, with p as rh 2^-72 (the top
//    word of A, signed: within 2^-72) and p^2 as s. Each coefficient is
//    rounded by 2^-66 and each product truncated by 2^-65; rh's error times
//    c1 < 2^-4.5 is below 2^-76.5, s's times the brackets below 2^-88. p01
//    is within 1.501 2^-65, p23 and p45 as well, p2345 within 2.502 2^-65,
//    and its error times p^2 < 2^-19 adds nothing worth its name; the terms
//    left out, p^6/9! and on, are below 2^-75.5. |P - p 2^-65| < 2.502 2^-65
//    < 2^-63.68, P < 0.16676.
//  - |p|^3, C 2^-92 = (ah A) 2^-63 with ah 2^-73 the top word of 2 A (within
//    2^-73) and s: truncated by 2^-92, ah's error times p^2 below 2^-92.02,
//    s's times |p| below 2^-91.51: within 2^-90.24; |p|^3 < 2^-28.53.
//  - |p|^3 P = C P 2^-157, then truncated to 2^-136: within
//    |p|^3 2^-63.68 + P 2^-90.24 + 2^-136 < 2^-92.21 + 2^-92.81 + 2^-136 <
//    2^-91.47.
//  E 2^-136 = +-(A + |p|^3 P) + S/2, the half truncated to 2^-136:
//  |E - (exp(p) - 1)| < 2^-91.47 + 2^-136 + 1.5 2^-144 < 2^-91.46,
//  |E| < 2^-9.5. 1 + E truncated to 2^-127 adds 2^-127.
//
// Table. T = 2^(j/256) = U 2^-127 to 2^-128. Y 2^-126 = mulHigh(U, 1 + E):
// |Y 2^-126 - T exp(p)| < T (2^-91.46 + 2^-127 + 2^-128) + 3 2^-126, with
// T >= 1 and exp(p) > 0.9986: below 2^-91.45 relative; with the reduction's
// 2^-118.7, below 2^-91.4 of exp(x). T exp(p) lies between 0.9986 and
// 2^0.998 (so Y's leading one is at bit 125 or 126). Normalising Y and
// scaling by 2^q are exact.
//
// The rounding test (roundFixed) allows for 2^-85, and so sends to the slow
// path every result within 2^-21 ulp of a midpoint.
namespace expOfDoubleTerms {

// 1/3! .. 1/8! times 2^65, rounded to nearest
constexpr std::int64_t kCoefficients[6] = {
    0x5555555555555555, 0x1555555555555555, 0x0444444444444444,
    0x00b60b60b60b60b6, 0x001a01a01a01a01a, 0x0003403403403403,
};

// ln 2/256 times 2^136, the top two words of the 192-bit value (its third
// word's top bit is 0, so they are the nearest 128-bit value too)
constexpr std::uint64_t kLn2High = kLn2By256[0];
constexpr std::uint64_t kLn2Low = kLn2By256[1];
static_assert(kLn2By256[2] >> 63 == 0, "the third word would round the 128-bit value up");

inline std::int64_t mulShift(std::int64_t a, std::int64_t b, int shift) {
    return static_cast<std::int64_t>(mulWide(a, b) >> shift);
}

}  // namespace expOfDoubleTerms

// For 2^-66 <= |x| < 710: exp(x) within 2^-91.4 relative (the proof above).
[[gnu::always_inline]] inline Fixed expOfDouble(double x) {
    using namespace expOfDoubleTerms;
    const double t = x * k256ByLn2;
    const long k = static_cast<long>(t + std::copysign(0.5, t));
    const std::uint64_t steps = static_cast<std::uint64_t>(k < 0 ? -k : k);

    const std::uint64_t bits = std::bit_cast<std::uint64_t>(x);
    const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    const int e = static_cast<int>((bits >> 52) & 0x7ff) - 1075;
    const U128 scaledX = static_cast<U128>(m) << (e + 136);
    const U128 kl = static_cast<U128>(steps) * kLn2Low + (static_cast<U128>(steps * kLn2High) << 64);
    const S128 difference = static_cast<S128>(scaledX - kl);
    const U128 a = magnitude(difference);
    const bool negative = (difference < 0) != (x < 0);

    // p^2: the cross product of A's words counted twice
    const std::uint64_t aHigh = highWord(a), aLow = lowWord(a);
    const U128 square = static_cast<U128>(aHigh) * aHigh + ((static_cast<U128>(aHigh) * aLow >> 64) << 1);
    const std::int64_t s = static_cast<std::int64_t>(highWord(square << 2));

    // P at 2^-65 in Estrin's order
    const std::int64_t rh = negative ? -static_cast<std::int64_t>(aHigh) : static_cast<std::int64_t>(aHigh);
    const std::int64_t* c = kCoefficients;
    const std::int64_t p01 = c[0] + mulShift(rh, c[1], 72);
    const std::int64_t p23 = c[2] + mulShift(rh, c[3], 72);
    const std::int64_t p45 = c[4] + mulShift(rh, c[5], 72);
    const std::int64_t p2345 = p23 + mulShift(s, p45, 82);
    const std::int64_t poly = p01 + mulShift(s, p2345, 82);

    // |p|^3 at 2^-92, and |p|^3 P at 2^-136
    const std::uint64_t twiceHigh = highWord(a << 1);
    const std::uint64_t cube = lowWord((static_cast<U128>(twiceHigh) * static_cast<std::uint64_t>(s)) >> 63);
    const U128 cubeP = (static_cast<U128>(cube) * static_cast<std::uint64_t>(poly)) >> 21;

    const U128 odd = a + cubeP;
    const U128 even = square >> 9;
    const S128 expm1 = static_cast<S128>(negative ? even - odd : even + odd);
    const U128 onePlus = (U128{1} << 127) + static_cast<U128>(expm1 >> 9);

    U128 y = mulHigh(kExp2Table[k & 255], onePlus);
    // y 2^-126 in (0.998, 2): its leading one at bit 125 or 126
    const int z = std::countl_zero(highWord(y));
    y <<= z;
    return {y, static_cast<int>(k >> kExpTableBits) + 1 - z};  // floor(k / 256) + 1 - z
}

}  // namespace mathlib::detail
