#pragma once
// The exact product of two 64-bit words as two words. Where the processor
// multiplies 64 x 64 -> 128 bits in one instruction the compiler's 128-bit
// integer gives it; WebAssembly has no such instruction, and there a product
// of unsigned __int128 is a call into the runtime library with its result
// passed through memory. Four products of 32-bit halves, all in registers,
// are several times faster there.
#include <cstdint>

#if defined(__SIZEOF_INT128__) && !defined(__wasm__)
#define ROWNANIA_NATIVE_WIDE_PRODUCT 1
#endif

namespace mathlib {

struct WordPair {
    std::uint64_t high;
    std::uint64_t low;
    constexpr bool operator==(const WordPair&) const = default;
};

// a b from the products of the 32-bit halves: every partial sum stays
// below 2^64.
constexpr WordPair productByHalves(std::uint64_t a, std::uint64_t b) {
    constexpr std::uint64_t kHalf = 0xffffffff;
    const std::uint64_t a0 = a & kHalf, a1 = a >> 32, b0 = b & kHalf, b1 = b >> 32;
    const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
    // below 3 2^32
    const std::uint64_t middle = (p00 >> 32) + (p01 & kHalf) + (p10 & kHalf);
    return {p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32), (middle << 32) | (p00 & kHalf)};
}

inline WordPair product(std::uint64_t a, std::uint64_t b) {
#if defined(ROWNANIA_NATIVE_WIDE_PRODUCT)
    __extension__ const unsigned __int128 p = static_cast<unsigned __int128>(a) * b;
    return {static_cast<std::uint64_t>(p >> 64), static_cast<std::uint64_t>(p)};
#else
    return productByHalves(a, b);
#endif
}

// The top word of a b.
inline std::uint64_t productHigh(std::uint64_t a, std::uint64_t b) { return product(a, b).high; }

}  // namespace mathlib
