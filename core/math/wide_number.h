#pragma once
// The arithmetic of wide::Float at any number of 64-bit limbs: Float itself
// is the 4-limb number, and its functions compute in 6 limbs (128 guard
// bits) before the one rounding to 256 bits. Every operation rounds its
// exact result once, to nearest even at the number's width.
//
// A finite nonzero value is m 2^(exponent - 64 N), m the N limbs (least
// significant first) with the top bit set, so the value lies in
// [2^(exponent - 1), 2^exponent) as frexp gives it.
#include <algorithm>
#include <bit>
#include <cstdint>

#include "core/math/wide_limbs.h"

namespace wide::detail {

enum class Kind : std::uint8_t { Zero, Finite, Infinite, NaN };

// Beyond these exponents a result is infinite or zero.
constexpr std::int64_t kMaxExponent = std::int64_t{1} << 62;
constexpr std::int64_t kMinExponent = -(std::int64_t{1} << 62);

template <int N>
struct Number {
    std::uint64_t m[N] = {};
    std::int64_t exponent = 0;
    Kind kind = Kind::Zero;
    bool negative = false;

    static Number zero(bool negative = false) {
        Number r;
        r.negative = negative;
        return r;
    }
    static Number infinity(bool negative = false) {
        Number r;
        r.kind = Kind::Infinite;
        r.negative = negative;
        return r;
    }
    static Number nan() {
        Number r;
        r.kind = Kind::NaN;
        return r;
    }
    // v 2^shift exactly, for v != 0.
    static Number ofInteger(std::uint64_t v, bool negative = false, std::int64_t shift = 0) {
        Number r;
        if (v == 0) return zero(negative);
        const int z = std::countl_zero(v);
        r.m[N - 1] = v << z;
        r.exponent = 64 - z + shift;
        r.kind = Kind::Finite;
        r.negative = negative;
        return r;
    }

    bool finite() const { return kind == Kind::Finite; }
    bool isZero() const { return kind == Kind::Zero; }
};

// v 2^(exponent - 64 size) (v any unsigned integer of `size` limbs, least
// significant first) plus, when `sticky`, a little more than that but less
// than one unit of its last limb, rounded to nearest even at N limbs.
template <int N>
Number<N> roundLimbs(const std::uint64_t* v, std::int64_t size, std::int64_t exponent, bool negative,
                     bool sticky) {
    std::int64_t top = size;
    while (top > 0 && v[top - 1] == 0) --top;
    if (top == 0) return Number<N>::zero(negative);
    const std::int64_t bits = top * 64 - std::countl_zero(v[top - 1]);
    const std::int64_t low = bits - 64 * N;  // the bit that becomes the last one kept
    Number<N> r;
    r.kind = Kind::Finite;
    r.negative = negative;
    r.exponent = exponent - 64 * size + bits;
    for (int i = 0; i < N; ++i) r.m[i] = limbs::wordAt(v, size, low + 64 * i);
    if (low > 0) {
        const bool half = ((v[(low - 1) / 64] >> ((low - 1) % 64)) & 1) != 0;
        const bool rest = sticky || limbs::anyBelow(v, size, low - 1);
        if (half && (rest || (r.m[0] & 1))) {
            int i = 0;
            while (i < N && ++r.m[i] == 0) ++i;
            if (i == N) {  // carried into a new top bit
                r.m[N - 1] = std::uint64_t{1} << 63;
                r.exponent += 1;
            }
        }
    }
    if (r.exponent > kMaxExponent) return Number<N>::infinity(negative);
    if (r.exponent < kMinExponent) return Number<N>::zero(negative);
    return r;
}

// Magnitudes compared: -1, 0, 1 (both finite nonzero).
template <int N>
int compareMagnitude(const Number<N>& a, const Number<N>& b) {
    if (a.exponent != b.exponent) return a.exponent < b.exponent ? -1 : 1;
    for (int i = N; i-- > 0;) {
        if (a.m[i] != b.m[i]) return a.m[i] < b.m[i] ? -1 : 1;
    }
    return 0;
}

template <int N>
Number<N> add(const Number<N>& a, const Number<N>& b) {
    if (a.kind == Kind::NaN || b.kind == Kind::NaN) return Number<N>::nan();
    if (a.kind == Kind::Infinite) {
        if (b.kind == Kind::Infinite && a.negative != b.negative) return Number<N>::nan();
        return a;
    }
    if (b.kind == Kind::Infinite) return b;
    if (b.isZero()) {
        if (a.isZero()) return Number<N>::zero(a.negative && b.negative);
        return a;
    }
    if (a.isZero()) return b;
    const bool swap = compareMagnitude(a, b) < 0;
    const Number<N>& big = swap ? b : a;
    const Number<N>& small = swap ? a : b;
    const bool subtract = a.negative != b.negative;
    // big at limbs N + 1 .. 2N, a carry limb above, N + 1 limbs below for
    // the smaller operand shifted right by the exponents' difference
    constexpr int kSize = 2 * N + 2;
    std::uint64_t w[kSize] = {};
    for (int i = 0; i < N; ++i) w[N + 1 + i] = big.m[i];
    const std::int64_t d = big.exponent - small.exponent;
    bool sticky = false;
    std::uint64_t s[kSize] = {};
    if (d > 64 * (N + 1)) {
        sticky = true;
        if (subtract) s[0] = 1;  // a little less than big: one unit below, then more
    } else {
        for (int i = 0; i < kSize; ++i) s[i] = limbs::wordAt(small.m, N, 64 * i - 64 * (N + 1) + d);
    }
    if (subtract) {
        std::uint64_t borrow = 0;
        for (int i = 0; i < kSize; ++i) {
            const std::uint64_t t = w[i] - s[i];
            const std::uint64_t next = (w[i] < s[i]) || (t < borrow);
            w[i] = t - borrow;
            borrow = next;
        }
        bool zero = !sticky;
        for (int i = 0; i < kSize && zero; ++i) zero = w[i] == 0;
        if (zero) return Number<N>::zero(false);
    } else {
        std::uint64_t carry = 0;
        for (int i = 0; i < kSize; ++i) {
            const limbs::U128 t = static_cast<limbs::U128>(w[i]) + s[i] + carry;
            w[i] = static_cast<std::uint64_t>(t);
            carry = static_cast<std::uint64_t>(t >> 64);
        }
    }
    // w stands for big's value at its limbs N + 1 .. 2N, so its whole
    // value is w 2^(big.exponent - 64 (2N + 1))
    return roundLimbs<N>(w, kSize, big.exponent + 64, big.negative, sticky);
}

template <int N>
Number<N> negated(Number<N> a) {
    if (a.kind != Kind::NaN) a.negative = !a.negative;
    return a;
}

template <int N>
Number<N> subtract(const Number<N>& a, const Number<N>& b) {
    return add(a, negated(b));
}

template <int N>
Number<N> multiply(const Number<N>& a, const Number<N>& b) {
    const bool negative = a.negative != b.negative;
    if (a.kind == Kind::NaN || b.kind == Kind::NaN) return Number<N>::nan();
    if (a.kind == Kind::Infinite || b.kind == Kind::Infinite) {
        if (a.isZero() || b.isZero()) return Number<N>::nan();
        return Number<N>::infinity(negative);
    }
    if (a.isZero() || b.isZero()) return Number<N>::zero(negative);
    std::uint64_t p[2 * N] = {};
    for (int i = 0; i < N; ++i) {
        std::uint64_t carry = 0;
        for (int j = 0; j < N; ++j) {
            const limbs::U128 t = static_cast<limbs::U128>(a.m[i]) * b.m[j] + p[i + j] + carry;
            p[i + j] = static_cast<std::uint64_t>(t);
            carry = static_cast<std::uint64_t>(t >> 64);
        }
        p[i + N] = carry;
    }
    return roundLimbs<N>(p, 2 * N, a.exponent + b.exponent, negative, false);
}

// a divided by a small positive integer.
template <int N>
Number<N> divideSmall(const Number<N>& a, std::uint64_t divisor) {
    if (!a.finite()) return a;
    std::uint64_t q[N + 1] = {};
    limbs::U128 remainder = 0;
    std::uint64_t extended[N + 1] = {};
    for (int i = 0; i < N; ++i) extended[i + 1] = a.m[i];
    for (int i = N + 1; i-- > 0;) {
        const limbs::U128 current = (remainder << 64) | extended[i];
        q[i] = static_cast<std::uint64_t>(current / divisor);
        remainder = current % divisor;
    }
    return roundLimbs<N>(q, N + 1, a.exponent, a.negative, remainder != 0);
}

template <int N>
Number<N> divide(const Number<N>& a, const Number<N>& b) {
    const bool negative = a.negative != b.negative;
    if (a.kind == Kind::NaN || b.kind == Kind::NaN) return Number<N>::nan();
    if (a.kind == Kind::Infinite) {
        if (b.kind == Kind::Infinite) return Number<N>::nan();
        return Number<N>::infinity(negative);
    }
    if (b.kind == Kind::Infinite) return Number<N>::zero(negative);
    if (b.isZero()) return a.isZero() ? Number<N>::nan() : Number<N>::infinity(negative);
    if (a.isZero()) return Number<N>::zero(negative);
    // a.m 2^(64 (N + 1)) / b.m: at least 64 N + 64 quotient bits
    limbs::Limbs numerator(2 * N + 1, 0);
    for (int i = 0; i < N; ++i) numerator[N + 1 + i] = a.m[i];
    const limbs::Limbs divisor(b.m, b.m + N);
    limbs::Limbs remainder;
    const limbs::Limbs q = limbs::divide(numerator, divisor, remainder);
    return roundLimbs<N>(q.data(), static_cast<std::int64_t>(q.size()),
                         a.exponent - b.exponent + 64 * (static_cast<std::int64_t>(q.size()) - N - 1),
                         negative, !remainder.empty());
}

template <int N>
Number<N> squareRoot(const Number<N>& a) {
    if (a.kind == Kind::NaN) return a;
    if (a.isZero()) return a;
    if (a.negative) return Number<N>::nan();
    if (a.kind == Kind::Infinite) return a;
    // a = m 2^(e - 64 N); the radicand m 2^(64 N + 128 + odd) with an even
    // power of two left over: e - 64 N - 64 N - 128 - odd
    const std::int64_t rest = a.exponent - 128 * N - 128;
    const int odd = static_cast<int>(rest & 1);
    limbs::Limbs radicand(static_cast<std::size_t>(N), 0);
    for (int i = 0; i < N; ++i) radicand[i] = a.m[i];
    radicand = limbs::shiftedLeft(radicand, 64 * N + 128 + odd);
    const limbs::Limbs root = limbs::squareRoot(radicand);
    const bool exact = limbs::compare(limbs::product(root, root), radicand) == 0;
    const std::int64_t size = static_cast<std::int64_t>(root.size());
    return roundLimbs<N>(root.data(), size, (rest - odd) / 2 + 64 * size, false, !exact);
}

// a with N limbs rounded to M limbs (or extended exactly).
template <int M, int N>
Number<M> resized(const Number<N>& a) {
    if (!a.finite()) {
        Number<M> r;
        r.kind = a.kind;
        r.negative = a.negative;
        return r;
    }
    return roundLimbs<M>(a.m, N, a.exponent, a.negative, false);
}

template <int N>
Number<N> scaled(Number<N> a, std::int64_t n) {
    if (!a.finite()) return a;
    if (n > 0 && a.exponent > kMaxExponent - n) return Number<N>::infinity(a.negative);
    if (n < 0 && a.exponent < kMinExponent - n) return Number<N>::zero(a.negative);
    a.exponent += n;
    return a;
}

}  // namespace wide::detail
