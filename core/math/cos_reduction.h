#pragma once
// Argument reduction for cos: |x| = n pi/2 + s r with s = +-1 and
// 0 <= r <= pi/4 (1 + 2^-30), r to a relative error below 2^-99 for every
// double below 2^53.
#include <bit>
#include <cmath>
#include <cstdint>

#include "core/math/cos_tables.h"
#include "core/math/fixed_point.h"

namespace mathlib::detail {

struct QuarterTurns {
    Fixed r;            // r as a normalised 128-bit value
    bool negative;      // |x| = n pi/2 - r instead of + r
    unsigned quadrant;  // n mod 4
};

// Below this |x| the reduction subtracts n pi/2 in fixed point (Cody and
// Waite's method with pi/2 in three words); from it on, and for the few
// arguments below it whose r is under 2^-50, it takes the bits of 2/pi that
// matter (Payne and Hanek's method).
constexpr double kCodyWaiteBelow = 1048576.0;  // 2^20

// Payne and Hanek's reduction (cos_reduction.cpp), for pi/4 <= |x| < 2^53:
// false when r < 2^-101, else |r - out.r| <= 2^-99 r.
bool reduceByBitsOfTwoOverPi(double x, QuarterTurns& out);

// |x| - n pi/2 = +-D 2^-168 with n |x| 2/pi rounded as below, for
// pi/4 <= |x| < 2^20 (Cody and Waite's reduction in fixed point).
//
// t = fl(|x| fl(2/pi)) is within 2^-52 t < 2^-31.6 of |x| 2/pi, and
// n = trunc(t + 1/2) within 1/2 + 2^-31.6 of it: n < 2^19.35 and
// r = | |x| - n pi/2 | <= pi/4 (1 + 2^-30).
// |x| = m 2^e with m < 2^53 an integer and -53 <= e <= -33, so |x| 2^168
// is an integer below 2^188, and P, pi/2 2^168 rounded to nearest, a 169-bit
// one. D = |x| 2^168 - n P, computed modulo 2^192, is exact and below
// 2^168 in magnitude, so it is its own value as a signed number, and
// |D 2^-168 - (|x| - n pi/2)| <= n/2 2^-168 < 2^-149.6.
struct CodyWaiteRemainder {
    std::uint64_t d2, d1, d0;  // D as a signed 192-bit number, most significant word first
    unsigned quadrant;         // n mod 4
    bool negative() const { return static_cast<std::int64_t>(d2) < 0; }  // |x| = n pi/2 - r
};

inline CodyWaiteRemainder codyWaiteRemainder(double x) {
    const double magnitude = std::fabs(x);
    // n < 2^20: the signed conversion is one instruction
    const std::uint64_t n = static_cast<std::uint64_t>(static_cast<std::int64_t>(magnitude * kTwoByPi + 0.5));
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(magnitude);
    const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    const int e = static_cast<int>(bits >> 52) - 1075;
    // |x| 2^168 has a zero low word; its top two words
    const U128 scaledX = static_cast<U128>(m) << (e + 168 - 64);
    const U128 p0 = static_cast<U128>(n) * kPiHalf168[2];
    const U128 p1 = static_cast<U128>(n) * kPiHalf168[1] + highWord(p0);
    const U128 np = words(highWord(p1) + n * kPiHalf168[0], lowWord(p1));
    const U128 d21 = scaledX - np - (lowWord(p0) != 0);
    return {highWord(d21), lowWord(d21), -lowWord(p0), static_cast<unsigned>(n & 3)};
}

// r 2^128 truncated, from the remainder, without a branch on its sign: the
// bits 40 .. 167 of D, or of ~D = |D| - 1 when D < 0. Within
// 2^-149.6 + 2^-128 < 2^-127.9 of | |x| - n pi/2 | and not above it.
inline U128 remainderAt128(const CodyWaiteRemainder& d) {
    const std::uint64_t sign = static_cast<std::uint64_t>(static_cast<std::int64_t>(d.d2) >> 63);
    return words(((d.d2 << 24) | (d.d1 >> 40)) ^ sign, ((d.d1 << 24) | (d.d0 >> 40)) ^ sign);
}

// Cody and Waite's reduction for pi/4 <= |x| < 2^20 with r normalised.
// When |D| >= 2^118 (r >= 2^-50), its top 128 bits from the leading one
// keep it to 2^-127 relative: |r - out.r| < (2^-149.6 / 2^-50 + 2^-127) r
// < 2^-99.5 r. Otherwise false, and Payne and Hanek's method takes over.
inline bool reduceByCodyWaite(double x, QuarterTurns& out) {
    const CodyWaiteRemainder d = codyWaiteRemainder(x);
    const bool negative = d.negative();
    std::uint64_t d0 = d.d0;
    U128 d21 = words(d.d2, d.d1);
    if (negative) {  // |D|: the 192-bit negation
        d0 = -d0;
        d21 = ~d21 + (d0 == 0);
    }
    const std::uint64_t d2 = highWord(d21), d1 = lowWord(d21);
    // |D| >= 2^118: its leading one at bit 118 .. 167
    int z;
    U128 top;
    if (d2 != 0) {
        z = std::countl_zero(d2);
        top = z == 0 ? d21 : (d21 << z) | (d0 >> (64 - z));
    } else {
        z = 64 + std::countl_zero(d1);
        if (z > 73) return false;
        const int w = z - 64;
        top = w == 0 ? words(d1, d0) : words((d1 << w) | (d0 >> (64 - w)), d0 << w);
    }
    // |D| 2^-168 = top 2^(64 - z - 168) = top 2^(e' - 127) with e' = 23 - z
    out.r = {top, 23 - z};
    out.negative = negative;
    out.quadrant = d.quadrant;
    return true;
}

// For pi/4 <= |x| < 2^53: false in the case (never met by a double) that
// r < 2^-101, where the bound would not hold. Otherwise
// |r - out.r| <= 2^-99 r. Inline, so that the common arguments below 2^20
// take no call.
inline bool reduceQuarterTurns(double x, QuarterTurns& out) {
    if (std::fabs(x) < kCodyWaiteBelow && reduceByCodyWaite(x, out)) return true;
    return reduceByBitsOfTwoOverPi(x, out);
}

}  // namespace mathlib::detail
