#pragma once
// The program's extended type: the x87 80-bit format (64-bit mantissa with
// an explicit integer bit, 15-bit exponent, round to nearest even). Where
// the compiler's long double is that format, Extended is long double and
// every operation is the x87 unit's own.
//
// Code that needs the format's fields (the correctly rounded functions,
// the number texts) reads and builds values through ext::bitsOf and
// ext::fromBits, never through the memory layout of long double.
#include <cstdint>
#include <cstring>
#include <limits>

#if (defined(__x86_64__) || defined(__i386__)) && !defined(ROWNANIA_SOFT_EXTENDED)
#define ROWNANIA_X87_EXTENDED 1
using Extended = long double;
static_assert(std::numeric_limits<long double>::digits == 64, "long double is not the x87 extended format");
#else
#error "the portable extended type is not available in this build"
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
    std::memcpy(&b.signExponent, reinterpret_cast<const char*>(&v) + sizeof b.mantissa, sizeof b.signExponent);
    return b;
}

inline Extended fromBits(Bits b) {
    Extended v = 0;
    std::memcpy(&v, &b.mantissa, sizeof b.mantissa);
    std::memcpy(reinterpret_cast<char*>(&v) + sizeof b.mantissa, &b.signExponent, sizeof b.signExponent);
    return v;
}
#endif

}  // namespace ext
