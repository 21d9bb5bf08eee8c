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

// v rounded to the nearest integer in the current rounding mode (the x87
// unit's own conversion; the C library's lrintl is not inlined), |v| < 2^63.
inline long roundToLong(long double v) {
    long r;
    asm("fistpll %0" : "=m"(r) : "t"(v) : "st");
    return r;
}

// 2^e as an extended value, for -1022 <= e <= 1023 (through the double
// with that exponent, which converts exactly).
inline long double powerOfTwo(int e) {
    const std::uint64_t bits = static_cast<std::uint64_t>(e + 1023) << 52;
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

// The rounding test. Let Y be the exact value and hi + lo its approximation
// with hi = fl(hi + lo) (as fastTwoSum leaves them) and
// |Y - (hi + lo)| <= bound, where bound >= 2^-100 |hi|. Y rounds to hi if
// the whole interval [hi + lo - bound, hi + lo + bound] lies strictly
// between the two midpoints next to hi (no exact value of exp or cos at a
// double argument other than 0 is a midpoint: they are transcendental).
// The test adds up = fl(lo + 2 bound) and down = fl(lo - 2 bound) to hi and
// asks whether both sums round back to hi:
//  - |fl(z) - z| <= 2^-64 |z| <= 2^-64 (2^-63 |hi| + 2 bound) < bound for
//    z = lo +- 2 bound, so down < lo - bound and lo + bound < up;
//  - the reals that round to hi form an interval whose ends are the two
//    midpoints next to hi (ends included or not); hi + up and hi + down are
//    in it, so everything strictly between them is strictly between the
//    midpoints, and that includes [hi + lo - bound, hi + lo + bound].
inline bool roundsToHi(long double hi, long double lo, long double bound) {
    const long double up = lo + 2 * bound;
    const long double down = lo - 2 * bound;
    return hi + up == hi && hi + down == hi;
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
