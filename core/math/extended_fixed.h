#pragma once
// Extended values taken apart into an integer mantissa and a binary
// exponent, and a 128-bit fixed-point result rounded into an extended value,
// both through the value's bits (ext::bitsOf, ext::fromBits) and integer
// arithmetic only, so that they give the same on every implementation of
// Extended.
#include <bit>
#include <cstdint>

#include "core/math/extended.h"
#include "core/math/fixed_point.h"

namespace mathlib::detail {

// A finite nonzero extended value |x| = m 2^(e - 63) with m normalised (its
// top bit set), subnormal values included.
struct Unpacked {
    std::uint64_t m;
    int e;
    bool negative;
};

enum class Class { Zero, Finite, Infinite, NaN };

inline Class classOf(ext::Bits b) {
    const int biased = b.signExponent & ext::kExponentMask;
    if (biased == ext::kExponentMask) return (b.mantissa << 1) == 0 ? Class::Infinite : Class::NaN;
    return b.mantissa == 0 ? Class::Zero : Class::Finite;
}

// For a finite nonzero value.
inline Unpacked unpack(ext::Bits b) {
    const int biased = b.signExponent & ext::kExponentMask;
    const int z = std::countl_zero(b.mantissa);
    // a subnormal value has the exponent of biased 1 without the integer bit
    const int e = (biased == 0 ? 1 : biased) - ext::kExponentBias - z;
    return {b.mantissa << z, e, (b.signExponent & ext::kSignBit) != 0};
}

// m 2^(e - 63) for a normalised m and an e of the normal range.
inline Extended pack(std::uint64_t m, int e, bool negative) {
    return ext::fromBits(
        {m, static_cast<std::uint16_t>((e + ext::kExponentBias) | (negative ? ext::kSignBit : 0))});
}

// 2^k as a double for -1022 <= k <= 1023, from its bits.
inline double powerOfTwo(int k) { return std::bit_cast<double>(static_cast<std::uint64_t>(k + 1023) << 52); }

// w 2^-scale for w > 0 as a normalised Fixed (exact).
inline Fixed normaliseAt(U128 w, int scale) {
    const std::uint64_t high = highWord(w);
    const int z = high != 0 ? std::countl_zero(high) : 64 + std::countl_zero(lowWord(w));
    return {w << z, 127 - scale - z};
}

// The rounding test of roundFixed, building the result from its bits: when
// the exact value Y lies within 2^-85 f of the computed f, and f is not
// within 2^43 units of its last 64 bits from a midpoint between two
// extended values, Y rounds to the same extended value as f; then true and
// that value (negated when `negative`) in `out`. Also false when the
// result would not be a normal extended value.
inline bool roundToExtended(Fixed f, bool negative, Extended& out) {
    const std::uint64_t rest = lowWord(f.v);
    const std::uint64_t half = std::uint64_t{1} << 63;
    const std::uint64_t distance = rest >= half ? rest - half : half - rest;
    if (distance <= (std::uint64_t{1} << 43)) return false;
    std::uint64_t mantissa = highWord(f.v) + (rest >> 63);
    int e = f.e;
    if (mantissa == 0) {  // 2^64 - 1 rounded up
        mantissa = half;
        e += 1;
    }
    if (e < 1 - ext::kExponentBias || e > ext::kExponentBias) return false;
    out = pack(mantissa, e, negative);
    return true;
}

}  // namespace mathlib::detail
