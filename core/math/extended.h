#pragma once
// The program's extended type: the x87 80-bit format (64-bit mantissa with
// an explicit integer bit, 15-bit exponent, round to nearest even). Where
// the compiler's long double is that format, Extended is long double and
// every operation is the x87 unit's own; elsewhere, and in a build with
// ROWNANIA_SOFT_EXTENDED, it is SoftExtended, which gives the same bits in
// integer arithmetic.
//
// Code that needs the format's fields (the correctly rounded functions,
// the number texts) reads and builds values through ext::bitsOf and
// ext::fromBits, never through the memory layout of long double. The
// classification, fabs, floor, frexp, ldexp and the format's limits below
// work on both; constants that are no double are built from their bits.
#include <cstdint>
#include <cstring>
#include <limits>

#if (defined(__x86_64__) || defined(__i386__)) && !defined(ROWNANIA_SOFT_EXTENDED)
#define ROWNANIA_X87_EXTENDED 1
#include <cmath>
using Extended = long double;
static_assert(std::numeric_limits<long double>::digits == 64 &&
                  std::numeric_limits<long double>::max_exponent == 16384 &&
                  std::numeric_limits<long double>::min_exponent == -16381 &&
                  std::numeric_limits<long double>::has_denorm == std::denorm_present,
              "long double is not the x87 extended format");
#else
#include "core/math/soft_extended.h"
using Extended = SoftExtended;
#endif

namespace ext {

// The fields of an extended value: the 64-bit mantissa with its explicit
// integer bit and the sign (bit 15) with the biased exponent (bits 0..14).
// A normal value is (-1)^sign * mantissa * 2^(exponent - 16383 - 63).
struct Bits {
    std::uint64_t mantissa = 0;
    std::uint16_t signExponent = 0;
};

constexpr int kExponentBias = 16383;
constexpr std::uint16_t kSignBit = 0x8000;
constexpr std::uint16_t kExponentMask = 0x7fff;

#if defined(ROWNANIA_X87_EXTENDED)
inline Bits bitsOf(Extended v) {
    Bits b;
    std::memcpy(&b.mantissa, &v, sizeof b.mantissa);
    std::memcpy(&b.signExponent, reinterpret_cast<const char*>(&v) + sizeof b.mantissa,
                sizeof b.signExponent);
    return b;
}

inline Extended fromBits(Bits b) {
    Extended v = 0;
    std::memcpy(&v, &b.mantissa, sizeof b.mantissa);
    std::memcpy(reinterpret_cast<char*>(&v) + sizeof b.mantissa, &b.signExponent, sizeof b.signExponent);
    return v;
}

inline bool isnan(Extended v) { return std::isnan(v); }
inline bool isinf(Extended v) { return std::isinf(v); }
inline bool isfinite(Extended v) { return std::isfinite(v); }
inline bool signbit(Extended v) { return std::signbit(v); }
inline Extended fabs(Extended v) { return std::fabs(v); }
inline Extended floor(Extended v) { return std::floor(v); }
inline Extended frexp(Extended v, int* exponent) { return std::frexp(v, exponent); }
inline Extended ldexp(Extended v, int exponent) { return std::ldexp(v, exponent); }
#else
inline Bits bitsOf(Extended v) { return {v.mantissa(), v.signExponent()}; }
inline Extended fromBits(Bits b) { return SoftExtended::fromFields(b.mantissa, b.signExponent); }

// A NaN, and the encodings the x87 unit rejects, compare unordered.
inline bool isnan(Extended v) { return !(v == v); }
inline bool isinf(Extended v) {
    return (v.signExponent() & kExponentMask) == kExponentMask && v.mantissa() == std::uint64_t{1} << 63;
}
inline bool isfinite(Extended v) { return !isnan(v) && !isinf(v); }
inline bool signbit(Extended v) { return (v.signExponent() & kSignBit) != 0; }
inline Extended fabs(Extended v) {
    return SoftExtended::fromFields(v.mantissa(),
                                    static_cast<std::uint16_t>(v.signExponent() & kExponentMask));
}
inline Extended floor(Extended v) { return SoftExtended::floor(v); }
inline Extended frexp(Extended v, int* exponent) { return SoftExtended::frexp(v, exponent); }
inline Extended ldexp(Extended v, int exponent) { return SoftExtended::ldexp(v, exponent); }
#endif

// The format's limits, from their bits.
inline Extended maxValue() { return fromBits({~std::uint64_t{0}, 0x7ffe}); }
inline Extended minNormal() { return fromBits({std::uint64_t{1} << 63, 1}); }
inline Extended epsilon() { return fromBits({std::uint64_t{1} << 63, kExponentBias - 63}); }  // 2^-63
inline Extended infinity() { return fromBits({std::uint64_t{1} << 63, kExponentMask}); }
inline Extended quietNaN() { return fromBits({std::uint64_t{3} << 62, kExponentMask}); }

}  // namespace ext
