#pragma once
// Fixed-point building blocks for the fast paths of exp and cos: 128-bit
// integers standing for reals at a stated scale (v = V 2^-s), their
// products truncated to 128 bits, and the conversion of a normalised
// 128-bit result into a pair of extended values.
//
// Integer products have a latency of a few cycles where every x87 operation
// has five or six, and a 128-bit integer carries twice the bits of an
// extended value: the fast paths compute in these and leave the x87 unit
// only the final conversion and the rounding test.
#include <cstdint>

#include "core/math/extended.h"
#include "core/math/extended_pair.h"
#include "core/math/word_product.h"

namespace mathlib::detail {

__extension__ typedef unsigned __int128 U128;
__extension__ typedef __int128 S128;

constexpr std::uint64_t highWord(U128 v) { return static_cast<std::uint64_t>(v >> 64); }
constexpr std::uint64_t lowWord(U128 v) { return static_cast<std::uint64_t>(v); }
constexpr U128 words(std::uint64_t high, std::uint64_t low) { return (static_cast<U128>(high) << 64) | low; }

// The product a b / 2^128 truncated, without the product of the low
// words: a b 2^-128 - 3 < mulHigh(a, b) <= a b 2^-128 (each of the three
// parts dropped is below one unit).
inline U128 mulHigh(U128 a, U128 b) {
#if defined(ROWNANIA_NATIVE_WIDE_PRODUCT)
    const U128 hh = static_cast<U128>(highWord(a)) * highWord(b);
    const U128 hl = static_cast<U128>(highWord(a)) * lowWord(b);
    const U128 lh = static_cast<U128>(lowWord(a)) * highWord(b);
    return hh + (hl >> 64) + (lh >> 64);
#else
    const WordPair hh = product(highWord(a), highWord(b));
    return words(hh.high, hh.low) + productHigh(highWord(a), lowWord(b)) +
           productHigh(lowWord(a), highWord(b));
#endif
}

// The same for a signed a (|a| < 2^127): the sign of a times mulHigh(|a|,
// b), so within 3 units of a b 2^-128, towards zero. Without branches: the
// signs of reduced arguments are as good as random.
inline S128 mulHighSigned(S128 a, U128 b) {
    const U128 mask = static_cast<U128>(a >> 127);  // all ones when a < 0
    const U128 product = mulHigh((static_cast<U128>(a) ^ mask) - mask, b);
    return static_cast<S128>((product ^ mask) - mask);
}

// |a| for |a| < 2^127, without a branch.
inline U128 magnitude(S128 a) {
    const U128 mask = static_cast<U128>(a >> 127);
    return (static_cast<U128>(a) ^ mask) - mask;
}

// The exact product of two signed 64-bit integers (one widening multiply
// where the processor has it).
inline S128 mulWide(std::int64_t a, std::int64_t b) {
#if defined(ROWNANIA_NATIVE_WIDE_PRODUCT)
    return static_cast<S128>(a) * b;
#else
    // the unsigned product of the two's complements, its top word corrected
    // for the operands' signs
    const WordPair p = product(static_cast<std::uint64_t>(a), static_cast<std::uint64_t>(b));
    const std::uint64_t high =
        p.high - (a < 0 ? static_cast<std::uint64_t>(b) : 0) - (b < 0 ? static_cast<std::uint64_t>(a) : 0);
    return static_cast<S128>(words(high, p.low));
#endif
}

// A positive real v = V 2^(e - 127) with V normalised (top bit set).
struct Fixed {
    U128 v;
    int e;
};

// 2^e as an extended value for any e of the extended exponent range, built
// from its bits.
inline Extended extendedPowerOfTwo(int e) {
    return ext::fromBits({std::uint64_t{1} << 63, static_cast<std::uint16_t>(e + ext::kExponentBias)});
}

// f as hi + lo with hi its top 64 bits rounded to nearest (ties up) and lo
// the rest: hi + lo == f exactly, |lo| <= ulp(hi)/2, and hi = fl(hi + lo)
// unless |lo| is exactly ulp(hi)/2. The carry of the rounding into bit 64
// makes hi a power of two, still exact. On the x87 unit, needs it at 64-bit
// precision.
inline Pair toPair(Fixed f) {
    const std::uint64_t top = highWord(f.v);
    const std::uint64_t rest = lowWord(f.v);
    // the top word plus the rounding bit: at most 2^64, exact in extended
    const Extended head = Extended(top) + Extended(rest >> 63);
    const Extended tail = Extended(static_cast<std::int64_t>(rest));
    return {head * extendedPowerOfTwo(f.e - 63), tail * extendedPowerOfTwo(f.e - 127)};
}

// The rounding test and the rounding, in integers. Let Y be the exact value
// and |Y - f| < 2^-85 f. The bits of f below its top 64, `rest`, are
// f's distance above top 2^(e - 63) in units of 2^(e - 127); Y lies within
// 2^-85 2^128 = 2^43 such units of f. The midpoints next to f are at
// rest = 2^63 and, below, at rest = -2^63 (or -2^62 when top = 2^63, the
// extended values below a power of two being closer), and the one above
// the next extended value is at rest = 3 2^63. So when |rest - 2^63| > 2^43,
// Y and f round to the same extended value, which is top rounded by rest's
// top bit: true, and that value (negated when `negative`) in `out`, built
// from its bits (no arithmetic, so in any precision or rounding mode of the
// x87 unit).
// Otherwise false.
inline bool roundFixed(Fixed f, bool negative, Extended& out) {
    const std::uint64_t rest = lowWord(f.v);
    const std::uint64_t distance =
        rest >= (std::uint64_t{1} << 63) ? rest - (std::uint64_t{1} << 63) : (std::uint64_t{1} << 63) - rest;
    if (distance <= (std::uint64_t{1} << 43)) return false;
    std::uint64_t mantissa = highWord(f.v) + (rest >> 63);
    int e = f.e;
    if (mantissa == 0) {  // 2^64 - 1 rounded up
        mantissa = std::uint64_t{1} << 63;
        e += 1;
    }
    out = ext::fromBits(
        {mantissa, static_cast<std::uint16_t>((e + ext::kExponentBias) | (negative ? ext::kSignBit : 0))});
    return true;
}

}  // namespace mathlib::detail
