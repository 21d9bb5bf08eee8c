#pragma once
// Exact building blocks for the correctly rounded exp and cos: sums and
// products of x87 extended values (64-bit mantissa) whose rounding error is
// recovered exactly, access to the bits of an extended value, the rounding
// test, and a guard that puts the x87 unit into the mode these rely on.
//
// Every function here assumes that long double arithmetic rounds to nearest
// at 64-bit precision, with no value near overflow or underflow; the guard
// X87NearestExtended establishes the first for its lifetime.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

static_assert(std::numeric_limits<long double>::digits == 64, "needs the x87 extended format");

namespace mathlib::detail {

// hi + lo, the value an unevaluated sum of two extended numbers stands for.
struct Pair {
    long double hi;
    long double lo;
};

// s + e == a + b exactly, s = fl(a + b) (Knuth's TwoSum).
inline Pair twoSum(long double a, long double b) {
    const long double s = a + b;
    const long double bb = s - a;
    const long double e = (a - (s - bb)) + (b - bb);
    return {s, e};
}

// s + e == a + b exactly, s = fl(a + b); needs |a| >= |b| or a == 0 (Dekker).
inline Pair fastTwoSum(long double a, long double b) {
    const long double s = a + b;
    return {s, b - (s - a)};
}

// a == hi + lo with hi holding the leading 32 bits and lo at most 31 more
// (Veltkamp's split with 2^32 + 1 for a 64-bit mantissa).
inline Pair split(long double a) {
    constexpr long double kSplitter = 4294967297.0L;  // 2^32 + 1
    const long double c = kSplitter * a;
    const long double hi = c - (c - a);
    return {hi, a - hi};
}

// p + e == a * b exactly, p = fl(a * b) (Dekker's product: each partial
// product of the halves fits in 64 bits).
inline Pair twoProd(long double a, long double b) {
    const long double p = a * b;
    const Pair as = split(a);
    const Pair bs = split(b);
    const long double e = (((as.hi * bs.hi - p) + as.hi * bs.lo) + as.lo * bs.hi) + as.lo * bs.lo;
    return {p, e};
}

// The x87 extended layout: 64-bit mantissa with its leading bit explicit,
// then 15 exponent bits (bias 16383) and the sign.
inline long double extendedFromBits(std::uint64_t mantissa, int exponent, bool negative) {
    // value = mantissa * 2^(exponent - 63); mantissa has its top bit set
    const std::uint16_t signExponent =
        static_cast<std::uint16_t>((negative ? 0x8000 : 0) | (exponent + 16383));
    unsigned char bytes[sizeof(long double)] = {};
    std::memcpy(bytes, &mantissa, 8);
    std::memcpy(bytes + 8, &signExponent, 2);
    long double v;
    std::memcpy(&v, bytes, sizeof v);
    return v;
}

inline std::uint64_t mantissaOf(long double v) {
    std::uint64_t m;
    std::memcpy(&m, &v, 8);
    return m;
}

inline int exponentOf(long double v) {  // for normal v: v = m * 2^(exponent - 63)
    std::uint16_t signExponent;
    std::memcpy(&signExponent, reinterpret_cast<const unsigned char*>(&v) + 8, 2);
    return (signExponent & 0x7fff) - 16383;
}

// The rounding test. Let Y be the exact value and hi + lo its approximation
// with hi = fl(hi + lo) (as fastTwoSum leaves them) and
// |Y - (hi + lo)| <= bound. Y then rounds to hi if the whole interval
// [hi + lo - bound, hi + lo + bound] lies strictly between the two midpoints
// next to hi. With |hi| in [2^e, 2^(e+1)) the upper midpoint is 2^(e-64)
// away and the lower one as well, except when |hi| = 2^e, where the gap below
// halves and the midpoint is 2^(e-65) away; so |lo| + bound < d with d that
// distance suffices. d is a power of two and rounding to nearest is
// monotonic, so the computed fl(|lo| + bound) < d holds only if the exact
// sum is below d.
inline bool roundsToHi(long double hi, long double lo, long double bound) {
    const int e = exponentOf(hi);
    const bool powerOfTwo = mantissaOf(hi) == (std::uint64_t{1} << 63);
    const long double d = extendedFromBits(std::uint64_t{1} << 63, e - (powerOfTwo ? 65 : 64), false);
    return std::fabs(lo) + bound < d;
}

#if defined(__x86_64__) || defined(__i386__)
// Puts the x87 unit into round-to-nearest at 64-bit precision with every
// exception masked for its lifetime, when it is not there already (on Linux
// it is, and then this costs one store of the control word). The whole
// environment, flags included, is put back afterwards.
class X87NearestExtended {
public:
    X87NearestExtended() {
        std::uint16_t control;
        asm volatile("fnstcw %0" : "=m"(control));
        const std::uint16_t wanted = static_cast<std::uint16_t>((control & ~0x0f3f) | 0x033f);
        changed_ = control != wanted;
        if (changed_) {
            asm volatile("fnstenv %0" : "=m"(saved_));
            asm volatile("fldcw %0" : : "m"(wanted));
        }
    }
    ~X87NearestExtended() {
        if (changed_) asm volatile("fldenv %0" : : "m"(saved_));
    }
    X87NearestExtended(const X87NearestExtended&) = delete;
    X87NearestExtended& operator=(const X87NearestExtended&) = delete;

private:
    bool changed_;
    struct {
        unsigned char bytes[28];
    } saved_;
};
#else
#error "exp and cos need the x87 extended format"
#endif

}  // namespace mathlib::detail
