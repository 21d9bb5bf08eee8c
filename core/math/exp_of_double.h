#pragma once
// The fast path of exp for a double argument, the one the program's own
// functions and typed expressions call: exp(x) to better than 2^-90
// relative in 128-bit fixed point, and its rounding. It keeps only the
// precision that the rounding test (2^-85) needs, where the kernels of
// exp_kernel.h keep 2^-100 for the functions built on them. Inline, so that
// the math library's exp holds the whole fast path.
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "core/math/exp_table.h"
#include "core/math/fixed_point.h"

#if defined(ROWNANIA_X87_EXTENDED) && defined(__x86_64__)
#include <emmintrin.h>
#endif

namespace mathlib::detail {

// exp(x) = 2^q 2^(j/256) exp(r), k = 256 q + j, x = k ln2/256 + r. A value v
// is held as an integer V with v = V 2^-s; the scale s is given with each.
//
// Reduction. t = fl(x fl(256/ln2)) is within 2^-52 |t| <= 2^-33.9 of
// x 256/ln2 (|t| < 2^18.1). s = fl(t + 2^19 + 1/2) lies in (2^17.9, 2^19.2),
// where a double's ulp is at most 2^-33, so s is within 2^-33 of
// t + 2^19 + 1/2 whatever the SSE unit's rounding mode, and it is positive,
// so k = trunc(s) - 2^19 = floor(t + 1/2 + d) with |d| <= 2^-33: k is within
// 1/2 + 2^-33 of t and within 1/2 + 2^-32.4 of x 256/ln2, so |k| < 2^18.1,
// |r| <= ln2/256 (1/2 + 2^-32.4) < 2^-9.52, and k has the sign of x or is
// 0 (t + 1/2 + d lies below 1 when x < 0 and above 0 when x > 0). |x| = m 2^e with m < 2^53 an integer and
// -118 <= e <= -43 (from 2^-66 <= |x| < 2^10), so |x| 2^136 = m 2^(e + 136) is an integer. L, the 128-bit
// integer nearest to 2^136 ln2/256 (the top two words of the 192-bit one, whose next bit is 0), is within 1/2
// + 2^-64 of it. D = |x| 2^136 - |k| L, computed modulo 2^128 (two products), is exact and lies within
// 2^126.5 of zero, so it is its own value as a signed number. With
// A = |D| and the sign of D (turned when x < 0), p = +-A 2^-136 is within
// |k| (1/2 + 2^-64) 2^-136 < 2^-118.8 of r: exp(p) is within 2^-118.7 of
// exp(r) relative, and |p| < 2^-9.51. From here on p is exact.
//
// exp(p) - 1 = p + p^2/2 + p^3 P, P = sum of p^i/(i + 3)! for i >= 0.
//  - p^2, S 2^-144 = the top half of A^2 (the cross product once, doubled):
//    within 3 2^-144, p^2 < 2^-19.02. s 2^-82, its top word after a shift by
//    2 (below 2^62.98, a signed word), within 2^-82 + 3 2^-144.
//  - P by its terms up to p^4/7!, in 64 bits at 2^-65 in Estrin's order:
//    p01 = c0 + p c1, p23 = c2 + p c3, p234 = p23 + p^2 c4,
//    P ~ p01 + p^2 p234, with p as rh 2^-72 (the top word of A, signed:
//    within 2^-72) and p^2 as s. Each coefficient is rounded by 2^-66 and
//    each product truncated by 2^-65; rh's error times c1 < 2^-4.5 is below
//    2^-76.5, s's times c4 and p234 below 2^-88. p01 and p23 are within
//    1.501 2^-65, p234 within 2.502 2^-65, and its error times p^2 < 2^-19
//    adds nothing worth its name: the sum is within 2.502 2^-65 of the
//    polynomial. The terms left out, p^5/8! and on, are below
//    |p|^5/8! (1 + |p|) < 2^-62.84 = 4.45 2^-65: |P - poly 2^-65| <
//    6.96 2^-65 < 2^-62.2, P < 0.16676.
//  - |p|^3, C 2^-92 = (ah A) 2^-63 with ah 2^-73 the top word of 2 A (within
//    2^-73) and s: truncated by 2^-92, ah's error times p^2 below 2^-92.02,
//    s's times |p| below 2^-91.51: within 2^-90.24; |p|^3 < 2^-28.53.
//  - |p|^3 P = C poly 2^-157, then truncated to 2^-136: within
//    |p|^3 2^-62.2 + P 2^-90.24 + 2^-136 < 2^-90.73 + 2^-92.82 + 2^-136 <
//    2^-90.43.
//  E 2^-136 = +-(A + |p|^3 P) + S/2, the half truncated to 2^-136:
//  |E - (exp(p) - 1)| < 2^-90.43 + 2^-136 + 1.5 2^-144 < 2^-90.42,
//  |E| < 2^-9.5. 1 + E truncated to 2^-127 adds 2^-127.
//
// Table. T = 2^(j/256) = U 2^-127 to 2^-128. Y 2^-126 = mulHigh(U, 1 + E):
// |Y 2^-126 - T exp(p)| < T (2^-90.42 + 2^-127 + 2^-128) + 3 2^-126, with
// T >= 1 and exp(p) > 0.9986: below 2^-90.41 relative; with the reduction's
// 2^-118.7, below 2^-90.4 of exp(x). T exp(p) lies between 0.9986 and
// 2^0.998 (so Y's leading one is at bit 125 or 126). Normalising Y and
// scaling by 2^q are exact.
//
// The rounding test (roundExp below, roundFixed's) allows for 2^-85, and so
// sends to the slow path every result within 2^-21 ulp of a midpoint.
namespace expOfDoubleTerms {

// 1/3! .. 1/7! times 2^65, rounded to nearest
constexpr std::int64_t kCoefficients[5] = {
    0x5555555555555555, 0x1555555555555555, 0x0444444444444444, 0x00b60b60b60b60b6, 0x001a01a01a01a01a,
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

// For 2^-66 <= |x| < 710: exp(x) within 2^-90.4 relative (the proof above).
// Without a branch on the signs of x or of the reduced argument: they are as
// good as random, and a mispredicted branch costs more than the masks.
[[gnu::always_inline]] inline Fixed expOfDouble(double x) {
    using namespace expOfDoubleTerms;
    const double t = x * k256ByLn2;
    const long k = static_cast<long>(t + 0x1.00001p19) - (long{1} << 19);  // floor(t + 1/2)
    const std::uint64_t steps = static_cast<std::uint64_t>(k < 0 ? -k : k);

    const std::uint64_t bits = std::bit_cast<std::uint64_t>(x);
    const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    const int e = static_cast<int>((bits >> 52) & 0x7ff) - 1075;
    const U128 scaledX = static_cast<U128>(m) << (e + 136);
    const U128 kl = static_cast<U128>(steps) * kLn2Low + (static_cast<U128>(steps * kLn2High) << 64);
    const S128 difference = static_cast<S128>(scaledX - kl);
    const U128 a = magnitude(difference);
    // all ones when p < 0: D's sign turned when x < 0
    const std::uint64_t negative = static_cast<std::uint64_t>(
        static_cast<std::int64_t>(highWord(static_cast<U128>(difference)) ^ bits) >> 63);

    // p^2: the cross product of A's words counted twice
    const std::uint64_t aHigh = highWord(a), aLow = lowWord(a);
    const U128 square = static_cast<U128>(aHigh) * aHigh + ((static_cast<U128>(aHigh) * aLow >> 64) << 1);
    const std::int64_t s = static_cast<std::int64_t>(highWord(square << 2));

    // P at 2^-65 in Estrin's order
    const std::int64_t rh = static_cast<std::int64_t>((aHigh ^ negative) - negative);
    const std::int64_t* c = kCoefficients;
    const std::int64_t p01 = c[0] + mulShift(rh, c[1], 72);
    const std::int64_t p23 = c[2] + mulShift(rh, c[3], 72);
    const std::int64_t p234 = p23 + mulShift(s, c[4], 82);
    const std::int64_t poly = p01 + mulShift(s, p234, 82);

    // |p|^3 at 2^-92, and |p|^3 P at 2^-136
    const std::uint64_t twiceHigh = highWord(a << 1);
    const std::uint64_t cube = lowWord((static_cast<U128>(twiceHigh) * static_cast<std::uint64_t>(s)) >> 63);
    const U128 cubeP = (static_cast<U128>(cube) * static_cast<std::uint64_t>(poly)) >> 21;

    // +-(A + |p|^3 P) + S/2
    const U128 odd = a + cubeP;
    const U128 even = square >> 9;
    const U128 sign = words(negative, negative);
    const S128 expm1 = static_cast<S128>(even + ((odd ^ sign) - sign));
    const U128 onePlus = (U128{1} << 127) + static_cast<U128>(expm1 >> 9);

    const U128 y = mulHigh(kExp2Table[k & 255], onePlus);
    // y 2^-126 in (0.998, 2): its leading one at bit 125 or 126, so a shift
    // by 1, or by 2 when bit 126 is clear, normalises it
    const std::uint64_t high = highWord(y), low = lowWord(y);
    const int z = 1 + static_cast<int>((~high >> 62) & 1);
    return {words((high << z) | (low >> (64 - z)), low << z),
            static_cast<int>(k >> kExpTableBits) + 1 - z};  // floor(k / 256) + 1 - z
}

// roundFixed for a positive result, with the test without a branch on which
// side of the midpoint the result lies and, on the x87 unit, the value built
// by one 16-byte store: the 10-byte load that takes it into the unit gets it
// straight from the store, where it would wait for two narrower stores (and
// for the zeroing of the value before them) to reach the cache.
inline bool roundExp(Fixed f, Extended& out) {
    const std::uint64_t rest = lowWord(f.v);
    const std::uint64_t half = std::uint64_t{1} << 63;
    // rest - 2^63 + 2^43 modulo 2^64: at most 2^44 exactly when
    // |rest - 2^63| <= 2^43
    if ((rest ^ half) + (std::uint64_t{1} << 43) <= (std::uint64_t{1} << 44)) return false;
    std::uint64_t mantissa = highWord(f.v) + (rest >> 63);
    int e = f.e;
    if (mantissa == 0) [[unlikely]] {  // 2^64 - 1 rounded up
        mantissa = half;
        e += 1;
    }
    const auto exponent = static_cast<std::uint16_t>(e + ext::kExponentBias);
#if defined(ROWNANIA_X87_EXTENDED) && defined(__x86_64__)
    static_assert(sizeof(Extended) == sizeof(__m128i));
    const __m128i v = _mm_set_epi64x(exponent, static_cast<long long>(mantissa));
    std::memcpy(&out, &v, sizeof out);
#else
    out = ext::fromBits({mantissa, exponent});
#endif
    return true;
}

}  // namespace mathlib::detail
