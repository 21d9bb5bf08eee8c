/*
 * Unsigned integers of any size, held as vectors of 64-bit limbs, least significant first and
 * trimmed so that no top limb is zero and zero is the empty vector. compare and bitLength count on
 * that trimming, so every function that builds a result trims it. wordAt and anyBelow also read
 * raw limb arrays such as a significand, and they treat limbs outside the array as zero. The
 * trigonometric argument reduction multiplies a significand by bits of 2/pi with product, then
 * cuts out the quadrant and the fraction with wordAt, trim, bitLength, shiftedLeft and difference.
 * Long division, squareRoot and power are built from the simpler operations.
 */
#include "core/math/wide_limbs.h"

#include <algorithm>
#include <bit>

namespace wide::limbs {

void trim(Limbs& a) {
    while (!a.empty() && a.back() == 0) a.pop_back();
}

std::int64_t bitLength(const Limbs& a) {
    if (a.empty()) return 0;
    // The top limb is nonzero, so its leading zeros are the only unused bits; {5} gives 64 - 61 =
    // 3.
    return static_cast<std::int64_t>(a.size()) * 64 - std::countl_zero(a.back());
}

int compare(const Limbs& a, const Limbs& b) {
    // With both inputs trimmed, more limbs means a larger value, and only equal sizes need a
    // limb-by-limb look from the top.
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    for (std::size_t i = a.size(); i-- > 0;) {
        if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
    }
    return 0;
}

std::uint64_t wordAt(const std::uint64_t* a, std::int64_t size, std::int64_t position) {
    // Floor division lets negative positions work: position -3 gives index -1 and shift 61, so the
    // result is a[0] << 3 with zeros shifted in.
    const std::int64_t index = position >= 0 ? position / 64 : -((-position + 63) / 64);
    const int shift = static_cast<int>(position - index * 64);
    auto limb = [&](std::int64_t i) { return i >= 0 && i < size ? a[i] : std::uint64_t{0}; };
    // A shift of 0 is kept apart because shifting a 64-bit word by 64 is undefined.
    if (shift == 0) return limb(index);
    return (limb(index) >> shift) | (limb(index + 1) << (64 - shift));
}

bool anyBelow(const std::uint64_t* a, std::int64_t size, std::int64_t position) {
    // A position at or beyond the array's last bit checks every limb.
    if (position <= 0) return false;
    const std::int64_t whole = std::min(position / 64, size);
    for (std::int64_t i = 0; i < whole; ++i) {
        if (a[i] != 0) return true;
    }
    const int rest = static_cast<int>(position % 64);
    if (whole < size && rest != 0) return (a[whole] & ((std::uint64_t{1} << rest) - 1)) != 0;
    return false;
}

Limbs shiftedLeft(const Limbs& a, std::int64_t count) {
    if (a.empty()) return {};
    const std::int64_t size = static_cast<std::int64_t>(a.size());
    // One limb beyond the whole-limb shift holds the bits pushed past the old top; trim drops it
    // when it stays zero.
    Limbs r(static_cast<std::size_t>(size + count / 64 + 1));
    for (std::size_t i = 0; i < r.size(); ++i)
        r[i] = wordAt(a.data(), size, static_cast<std::int64_t>(i) * 64 - count);
    trim(r);
    return r;
}

Limbs shiftedRight(const Limbs& a, std::int64_t count) {
    const std::int64_t size = static_cast<std::int64_t>(a.size());
    // Every bit is shifted out, so the result is zero.
    if (count >= size * 64) return {};
    Limbs r(static_cast<std::size_t>(size - count / 64));
    for (std::size_t i = 0; i < r.size(); ++i)
        r[i] = wordAt(a.data(), size, static_cast<std::int64_t>(i) * 64 + count);
    trim(r);
    return r;
}

Limbs sum(const Limbs& a, const Limbs& b) {
    const Limbs& longer = a.size() >= b.size() ? a : b;
    const Limbs& shorter = a.size() >= b.size() ? b : a;
    Limbs r(longer.size() + 1);
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < longer.size(); ++i) {
        const U128 s = static_cast<U128>(longer[i]) + (i < shorter.size() ? shorter[i] : 0) + carry;
        r[i] = static_cast<std::uint64_t>(s);
        carry = static_cast<std::uint64_t>(s >> 64);
    }
    r[longer.size()] = carry;
    trim(r);
    return r;
}

Limbs difference(const Limbs& a, const Limbs& b) {
    // a is taken to be at least b and no shorter than it; a borrow out of the top limb is dropped.
    Limbs r(a.size());
    std::uint64_t borrow = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const std::uint64_t subtrahend = i < b.size() ? b[i] : 0;
        const std::uint64_t t = a[i] - subtrahend;
        // A borrow goes out when either subtracting the limb or subtracting the incoming borrow
        // wraps.
        const std::uint64_t newBorrow = (a[i] < subtrahend) || (t < borrow);
        r[i] = t - borrow;
        borrow = newBorrow;
    }
    trim(r);
    return r;
}

Limbs product(const Limbs& a, const Limbs& b) {
    if (a.empty() || b.empty()) return {};
    Limbs r(a.size() + b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        std::uint64_t carry = 0;
        for (std::size_t j = 0; j < b.size(); ++j) {
            // a[i] * b[j] + r[i + j] + carry is at most 2^128 - 1, so the double-width value never
            // overflows.
            const U128 p = static_cast<U128>(a[i]) * b[j] + r[i + j] + carry;
            r[i + j] = static_cast<std::uint64_t>(p);
            carry = static_cast<std::uint64_t>(p >> 64);
        }
        r[i + b.size()] = carry;
    }
    trim(r);
    return r;
}

void multiplySmall(Limbs& a, std::uint64_t factor) {
    std::uint64_t carry = 0;
    for (std::uint64_t& limb : a) {
        const U128 p = static_cast<U128>(limb) * factor + carry;
        limb = static_cast<std::uint64_t>(p);
        carry = static_cast<std::uint64_t>(p >> 64);
    }
    if (carry != 0) a.push_back(carry);
    trim(a);
}

void addSmall(Limbs& a, std::uint64_t addend) {
    for (std::uint64_t& limb : a) {
        limb += addend;
        // Without wraparound nothing ripples upward; otherwise a carry of 1 moves to the next
        // limb.
        if (limb >= addend) return;
        addend = 1;
    }
    // A carry past the top, or an addend added to an empty vector, becomes a new limb; no trim is
    // needed.
    if (addend != 0) a.push_back(addend);
}

std::uint64_t divideSmall(Limbs& a, std::uint64_t divisor) {
    // divisor must be nonzero. The remainder stays below divisor, so (remainder << 64) | a[i] fits
    // in 128 bits.
    U128 remainder = 0;
    for (std::size_t i = a.size(); i-- > 0;) {
        const U128 current = (remainder << 64) | a[i];
        a[i] = static_cast<std::uint64_t>(current / divisor);
        remainder = current % divisor;
    }
    trim(a);
    return static_cast<std::uint64_t>(remainder);
}

// Long division with 64-bit digits, each quotient digit estimated from the
// top two digits of the remainder and the top digit of the divisor
// normalised to its top bit set, then corrected (at most twice by the
// estimate's test, at most once more by the subtraction).
Limbs divide(const Limbs& a, const Limbs& b, Limbs& remainder) {
    // This also covers a = 0, with an empty quotient and remainder.
    if (compare(a, b) < 0) {
        remainder = a;
        return {};
    }
    if (b.size() == 1) {
        Limbs q = a;
        const std::uint64_t r = divideSmall(q, b[0]);
        remainder = r != 0 ? Limbs{r} : Limbs{};
        return q;
    }
    // Normalising the divisor so its top bit is set keeps the estimated digit within the few
    // corrections below.
    const int shift = std::countl_zero(b.back());
    const Limbs v = shiftedLeft(b, shift);
    Limbs u = shiftedLeft(a, shift);
    // u ends with a.size() + 2 limbs whether or not the shift grew it, so each step has a top
    // digit u[j + n] and there are a.size() + 1 - n quotient digits.
    if (u.size() == a.size()) u.push_back(0);
    u.push_back(0);
    const std::size_t n = v.size();
    const std::size_t m = u.size() - n - 1;
    Limbs q(m);
    const std::uint64_t top = v[n - 1], next = v[n - 2];
    for (std::size_t j = m; j-- > 0;) {
        const U128 numerator = (static_cast<U128>(u[j + n]) << 64) | u[j + n - 1];
        U128 qhat = numerator / top;
        U128 rhat = numerator % top;
        while ((qhat >> 64) != 0 || qhat * next > ((rhat << 64) | u[j + n - 2])) {
            --qhat;
            // Once rhat passes 64 bits the test can no longer hold, so correcting stops.
            rhat += top;
            if ((rhat >> 64) != 0) break;
        }
        std::uint64_t carry = 0, borrow = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const U128 p = qhat * v[i] + carry;
            carry = static_cast<std::uint64_t>(p >> 64);
            const std::uint64_t low = static_cast<std::uint64_t>(p);
            const std::uint64_t t = u[i + j] - low;
            const std::uint64_t newBorrow = (u[i + j] < low) || (t < borrow);
            u[i + j] = t - borrow;
            borrow = newBorrow;
        }
        const std::uint64_t t = u[j + n] - carry;
        const std::uint64_t newBorrow = (u[j + n] < carry) || (t < borrow);
        u[j + n] = t - borrow;
        if (newBorrow) {  // one too many: add the divisor back
            --qhat;
            std::uint64_t c = 0;
            for (std::size_t i = 0; i < n; ++i) {
                const U128 s = static_cast<U128>(u[i + j]) + v[i] + c;
                u[i + j] = static_cast<std::uint64_t>(s);
                c = static_cast<std::uint64_t>(s >> 64);
            }
            u[j + n] += c;
        }
        q[j] = static_cast<std::uint64_t>(qhat);
    }
    // The remainder is in the low n limbs, still scaled by 2^shift, which shiftedRight undoes.
    u.resize(n);
    trim(u);
    remainder = shiftedRight(u, shift);
    trim(q);
    return q;
}

// Newton's iteration for the integer square root from a start above it:
// it decreases strictly until it reaches floor(sqrt(a)).
Limbs squareRoot(const Limbs& a) {
    if (a.empty()) return {};
    // 2^ceil(bits / 2) lies above sqrt(a). For a = 10 it starts at 4, then (4 + 2) / 2 = 3, then
    // (3 + 3) / 2 = 3 is not smaller, so 3 is returned.
    Limbs x = shiftedLeft(Limbs{1}, (bitLength(a) + 1) / 2);
    for (;;) {
        Limbs unused;
        Limbs y = shiftedRight(sum(x, divide(a, x, unused)), 1);
        if (compare(y, x) >= 0) return x;
        x = std::move(y);
    }
}

Limbs power(Limbs base, std::uint64_t exponent) {
    // Square and multiply over the exponent's bits; exponent 0 gives 1, even for an empty base.
    Limbs result{1};
    while (exponent != 0) {
        if (exponent & 1) result = product(result, base);
        exponent >>= 1;
        if (exponent != 0) base = product(base, base);
    }
    return result;
}

}  // namespace wide::limbs
