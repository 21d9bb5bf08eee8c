// The functions of wide::Float: each computes at the working width (384
// bits) from series with relative errors far below 2^-300 and rounds once
// to 256 bits. A result that is a 256-bit number (exp 0, log10 100,
// 9^0.5) is then that number exactly, its error at the working width being
// far below half a unit of the 256th bit.
#include <cstdint>

#include "core/math/wide_constants.h"
#include "core/math/wide_float.h"
#include "core/math/wide_parts.h"

namespace wide {
namespace {

using detail::Kind;

// A series stops at the first term below 2^-400 of the sum.
constexpr std::int64_t kNegligible = 400;

Work one() { return Work::ofInteger(1); }
Work plus(const Work& a, const Work& b) { return detail::add(a, b); }
Work minus(const Work& a, const Work& b) { return detail::subtract(a, b); }
Work times(const Work& a, const Work& b) { return detail::multiply(a, b); }
Work over(const Work& a, const Work& b) { return detail::divide(a, b); }
Work half(const Work& a) { return detail::scaled(a, -1); }
Work magnitudeOf(Work a) {
    a.negative = false;
    return a;
}
Work withSign(Work a, bool negative) {
    if (a.kind != Kind::NaN) a.negative = negative;
    return a;
}
bool negligible(const Work& term, const Work& sum) {
    return term.isZero() || term.exponent < sum.exponent - kNegligible;
}

// An integer (finite) value: whether it is one, and its lowest bit.
bool isInteger(const Work& y) {
    if (y.isZero()) return true;
    if (y.exponent <= 0) return false;
    return y.exponent >= 384 || !limbs::anyBelow(y.m, 6, 384 - y.exponent);
}
bool isOdd(const Work& y) {
    if (y.isZero() || y.exponent <= 0 || y.exponent > 384) return false;
    return (limbs::wordAt(y.m, 6, 384 - y.exponent) & 1) != 0;
}
// The integer nearest to a finite q with |q| < 2^63 (halves away from 0).
std::int64_t nearestInteger(const Work& q) {
    if (q.isZero() || q.exponent <= -1) return 0;
    std::uint64_t whole = q.exponent <= 0 ? 0 : limbs::wordAt(q.m, 6, 384 - q.exponent);
    if ((limbs::wordAt(q.m, 6, 383 - q.exponent) & 1) != 0) ++whole;
    const auto v = static_cast<std::int64_t>(whole);
    return q.negative ? -v : v;
}

// expm1(r) for |r| < 1, relatively accurate also for tiny r: the series at
// r 2^-j below 2^-24, then j doublings expm1(2a) = expm1(a) (expm1(a) + 2).
Work expm1Small(const Work& r) {
    if (r.isZero()) return r;
    const std::int64_t j = r.exponent + 24 > 0 ? r.exponent + 24 : 0;
    const Work t = detail::scaled(r, -j);
    Work sum = t, term = t;
    for (std::uint64_t k = 2;; ++k) {
        term = detail::divideSmall(times(term, t), k);
        if (negligible(term, sum)) break;
        sum = plus(sum, term);
    }
    const Work two = Work::ofInteger(2);
    for (std::int64_t i = 0; i < j; ++i) sum = times(sum, plus(sum, two));
    return sum;
}

Work expWork(const Work& x) {
    switch (x.kind) {
        case Kind::NaN:
            return x;
        case Kind::Infinite:
            return x.negative ? Work::zero() : x;
        case Kind::Zero:
            return one();
        case Kind::Finite:
            break;
    }
    // beyond 2^62 the power of two is beyond the exponent's range
    if (x.exponent > 62) return x.negative ? Work::zero() : Work::infinity();
    if (x.exponent <= -2) return plus(one(), expm1Small(x));
    // x = k ln 2 + r with |r| <= ln 2 / 2 (a little more after rounding)
    const Work& ln2 = detail::workLn2();
    const std::int64_t k = nearestInteger(over(x, ln2));
    const std::uint64_t magnitude = k < 0 ? 0 - static_cast<std::uint64_t>(k) : static_cast<std::uint64_t>(k);
    const Work r = minus(x, times(Work::ofInteger(magnitude, k < 0), ln2));
    return detail::scaled(plus(one(), expm1Small(r)), k);
}

// ln y for y in [1/sqrt 2, sqrt 2), relatively accurate near 1: square
// roots until |y - 1| < 2^-6, then 2 atanh((y - 1) / (y + 1)) as a series.
Work lnNearOne(Work y) {
    Work d = minus(y, one());  // exact
    if (d.isZero()) return d;
    std::int64_t roots = 0;
    while (d.exponent > -6) {
        y = detail::squareRoot(y);
        d = minus(y, one());
        ++roots;
    }
    const Work s = over(d, plus(y, one()));
    const Work s2 = times(s, s);
    Work sum = s, power = s;
    for (std::uint64_t k = 1;; ++k) {
        power = times(power, s2);
        const Work term = detail::divideSmall(power, 2 * k + 1);
        if (negligible(term, sum)) break;
        sum = plus(sum, term);
    }
    return detail::scaled(sum, roots + 1);
}

Work lnWork(const Work& x) {
    if (x.kind == Kind::NaN) return x;
    if (x.isZero()) return Work::infinity(true);
    if (x.negative) return Work::nan();
    if (x.kind == Kind::Infinite) return x;
    // x = y 2^e with y in [1/sqrt 2, sqrt 2); 0xB504F333F9DE6484 2^-64 is
    // 1/sqrt 2 rounded up
    std::int64_t e = x.exponent;
    Work y = detail::scaled(x, -e);
    if (y.m[5] < 0xB504F333F9DE6484) {
        y = detail::scaled(y, 1);
        e -= 1;
    }
    const Work lnY = lnNearOne(y);
    if (e == 0) return lnY;
    const std::uint64_t magnitude = e < 0 ? 0 - static_cast<std::uint64_t>(e) : static_cast<std::uint64_t>(e);
    return plus(times(Work::ofInteger(magnitude, e < 0), detail::workLn2()), lnY);
}

const Work& workLn10() {
    static const Work ln10 = lnWork(Work::ofInteger(10));
    return ln10;
}

// atan a for 0 < a <= 1: halvings atan a = 2 atan(a / (1 + sqrt(1 + a^2)))
// until a < 2^-8, then the series.
Work atanSmall(Work a) {
    std::int64_t halvings = 0;
    while (a.exponent > -8) {
        a = over(a, plus(one(), detail::squareRoot(plus(one(), times(a, a)))));
        ++halvings;
    }
    const Work a2 = times(a, a);
    Work sum = a, power = a;
    for (std::uint64_t k = 1;; ++k) {
        power = detail::negated(times(power, a2));
        const Work term = detail::divideSmall(power, 2 * k + 1);
        if (negligible(term, sum)) break;
        sum = plus(sum, term);
    }
    return detail::scaled(sum, halvings);
}

Work atanWork(const Work& x) {
    if (x.kind == Kind::NaN || x.isZero()) return x;
    const Work halfPi = half(detail::workPi());
    if (x.kind == Kind::Infinite) return withSign(halfPi, x.negative);
    Work a = magnitudeOf(x);
    Work result;
    if (detail::compareMagnitude(a, one()) > 0) {
        result = minus(halfPi, atanSmall(over(one(), a)));
    } else {
        result = atanSmall(a);
    }
    return withSign(result, x.negative);
}

// |x| = r + quadrant pi/2 modulo 2 pi, with |r| <= pi/4, or r = |x| for
// |x| < 1. |x| 2/pi in fixed point with 1280 fraction bits: 2/pi to that
// many bits beyond the argument's own, so that the fraction's error stays
// near 2^-896 however close |x| lies to a multiple of pi/2 (a 384-bit
// argument comes no closer than about 2^-400 to one).
struct Reduced {
    Work r;
    unsigned quadrant;
};

Reduced reduce(const Work& x) {
    const Work a = magnitudeOf(x);
    if (a.exponent <= 0) return {a, 0};
    constexpr std::int64_t kFraction = 1280;
    // a 2/pi = M T 2^(e - 384 - P) with M the 384-bit significand and
    // T = 2/pi 2^P: P = e + 896 leaves 1280 bits below the point
    const std::int64_t precision = a.exponent + kFraction - 384;
    const limbs::Limbs product = limbs::product(limbs::Limbs(a.m, a.m + 6), detail::twoOverPiBits(precision));
    unsigned quadrant = static_cast<unsigned>(
        limbs::wordAt(product.data(), static_cast<std::int64_t>(product.size()), kFraction) & 3);
    limbs::Limbs fraction(product.begin(),
                          product.begin() + std::min<std::ptrdiff_t>(kFraction / 64, product.size()));
    limbs::trim(fraction);
    bool negative = false;
    if (limbs::bitLength(fraction) == kFraction) {  // at least one half: the next quadrant, less a part
        fraction = limbs::difference(limbs::shiftedLeft(limbs::Limbs{1}, kFraction), fraction);
        ++quadrant;
        negative = true;
    }
    const std::int64_t size = static_cast<std::int64_t>(fraction.size());
    const Work part = detail::roundLimbs<6>(fraction.data(), size, 64 * size - kFraction, negative, false);
    return {times(part, half(detail::workPi())), quadrant & 3};
}

Work sinSeries(const Work& r) {
    if (r.isZero()) return r;
    const Work r2 = times(r, r);
    Work sum = r, term = r;
    for (std::uint64_t k = 1;; ++k) {
        term = detail::negated(detail::divideSmall(times(term, r2), (2 * k) * (2 * k + 1)));
        if (negligible(term, sum)) break;
        sum = plus(sum, term);
    }
    return sum;
}

Work cosSeries(const Work& r) {
    const Work r2 = times(r, r);
    Work sum = one(), term = one();
    if (r.isZero()) return sum;
    for (std::uint64_t k = 1;; ++k) {
        term = detail::negated(detail::divideSmall(times(term, r2), (2 * k - 1) * (2 * k)));
        if (negligible(term, sum)) break;
        sum = plus(sum, term);
    }
    return sum;
}

enum class Trig { Sin, Cos, Tan };

Work trigonometric(const Work& x, Trig f) {
    if (x.kind == Kind::NaN) return x;
    if (x.kind == Kind::Infinite) return Work::nan();
    if (x.isZero()) return f == Trig::Cos ? one() : x;
    const Reduced reduced = reduce(x);
    const Work s = sinSeries(reduced.r);
    const Work c = cosSeries(reduced.r);
    const unsigned q = reduced.quadrant;
    Work result;
    switch (f) {
        case Trig::Sin: {
            const Work v = (q % 2 == 0) ? s : c;
            result = (q >= 2) ? detail::negated(v) : v;
            return x.negative ? detail::negated(result) : result;
        }
        case Trig::Cos: {
            const Work v = (q % 2 == 0) ? c : s;
            return (q == 1 || q == 2) ? detail::negated(v) : v;
        }
        case Trig::Tan:
            result = (q % 2 == 0) ? over(s, c) : detail::negated(over(c, s));
            return x.negative ? detail::negated(result) : result;
    }
    return result;
}

Work powIntWork(Work base, std::uint64_t n) {
    Work result = one();
    while (n != 0) {
        if (n & 1) result = times(result, base);
        n >>= 1;
        if (n != 0) base = times(base, base);
    }
    return result;
}

Work powIntSigned(const Work& x, std::int64_t n) {
    if (n == 0) return one();
    const std::uint64_t magnitude = n < 0 ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
    const Work p = powIntWork(x, magnitude);
    return n < 0 ? over(one(), p) : p;
}

Float of(const Work& w) { return Float::Parts::fromWork(w); }
Work work(const Float& x) { return Float::Parts::work(x); }

}  // namespace

Float exp(const Float& x) { return of(expWork(work(x))); }
Float ln(const Float& x) { return of(lnWork(work(x))); }

Float log10(const Float& x) {
    const Work w = work(x);
    const Work l = lnWork(w);
    if (!l.finite()) return of(l);
    return of(over(l, workLn10()));
}

Float sin(const Float& x) { return of(trigonometric(work(x), Trig::Sin)); }
Float cos(const Float& x) { return of(trigonometric(work(x), Trig::Cos)); }
Float tan(const Float& x) { return of(trigonometric(work(x), Trig::Tan)); }
Float atan(const Float& x) { return of(atanWork(work(x))); }

Float asin(const Float& x) {
    const Work w = work(x);
    if (w.kind == Kind::NaN || w.isZero()) return x;
    if (w.kind == Kind::Infinite) return Float::nan();
    const int order = detail::compareMagnitude(magnitudeOf(w), one());
    if (order > 0) return Float::nan();
    if (order == 0) return of(withSign(half(detail::workPi()), w.negative));
    // 1 - x and 1 + x are exact at the working width
    const Work root = detail::squareRoot(times(minus(one(), w), plus(one(), w)));
    return of(atanWork(over(w, root)));
}

Float acos(const Float& x) {
    const Work w = work(x);
    if (w.kind == Kind::NaN) return x;
    if (w.kind == Kind::Infinite) return Float::nan();
    if (w.isZero()) return of(half(detail::workPi()));
    const int order = detail::compareMagnitude(magnitudeOf(w), one());
    if (order > 0) return Float::nan();
    if (order == 0) return w.negative ? of(detail::workPi()) : Float();
    // acos x = 2 atan sqrt((1 - x) / (1 + x))
    const Work ratio = over(minus(one(), w), plus(one(), w));
    return of(detail::scaled(atanWork(detail::squareRoot(ratio)), 1));
}

Float sinh(const Float& x) {
    const Work w = work(x);
    if (!w.finite()) return x;
    const Work a = magnitudeOf(w);
    Work result;
    if (a.exponent <= -2) {  // (e + e / (e + 1)) / 2 with e = expm1 |x|
        const Work e = expm1Small(a);
        result = half(plus(e, over(e, plus(e, one()))));
    } else {
        const Work e = expWork(a);
        result = half(minus(e, over(one(), e)));
    }
    return of(withSign(result, w.negative));
}

Float cosh(const Float& x) {
    const Work w = work(x);
    if (w.kind == Kind::NaN) return x;
    if (w.kind == Kind::Infinite) return Float::infinity();
    if (w.isZero()) return Float::fromInt(1);
    const Work e = expWork(magnitudeOf(w));
    return of(half(plus(e, over(one(), e))));
}

Float tanh(const Float& x) {
    const Work w = work(x);
    if (w.kind == Kind::NaN || w.isZero()) return x;
    if (w.kind == Kind::Infinite) return Float::fromInt(w.negative ? -1 : 1);
    const Work a = magnitudeOf(w);
    Work result;
    if (a.exponent <= -2) {  // e / (e + 2) with e = expm1 2|x|
        const Work e = expm1Small(detail::scaled(a, 1));
        result = over(e, plus(e, Work::ofInteger(2)));
    } else if (a.exponent > 8) {  // 1 - tanh |x| < 2 e^-512
        result = one();
    } else {
        const Work e = expWork(detail::scaled(a, 1));
        result = minus(one(), over(Work::ofInteger(2), plus(e, one())));
    }
    return of(withSign(result, w.negative));
}

Float powInt(const Float& x, std::int64_t n) { return of(powIntSigned(work(x), n)); }

Float pow(const Float& x, const Float& y) {
    const Work wx = work(x), wy = work(y);
    const Work unit = one();
    if (wy.isZero()) return Float::fromInt(1);
    if (wx.finite() && !wx.negative && detail::compareMagnitude(wx, unit) == 0) return Float::fromInt(1);
    if (wx.kind == Kind::NaN || wy.kind == Kind::NaN) return Float::nan();
    if (wy.kind == Kind::Infinite) {
        if (wx.isZero()) return wy.negative ? Float::infinity() : Float();
        if (wx.kind == Kind::Infinite) return wy.negative ? Float() : Float::infinity();
        const int order = detail::compareMagnitude(magnitudeOf(wx), unit);
        if (order == 0) return Float::fromInt(1);  // (-1)^inf
        return (order < 0) == wy.negative ? Float::infinity() : Float();
    }
    const bool odd = isOdd(wy);
    if (wx.isZero()) {
        if (wy.negative) return Float::infinity(odd && wx.negative);
        return odd ? x : Float();
    }
    if (wx.kind == Kind::Infinite) {
        const bool negative = odd && wx.negative;
        if (!wy.negative) return Float::infinity(negative);
        return negative ? -Float() : Float();
    }
    const bool integer = isInteger(wy);
    if (wx.negative && !integer) return Float::nan();
    const Work a = magnitudeOf(wx);
    Work result;
    if (integer && wy.exponent <= 63) {
        const std::uint64_t n = limbs::wordAt(wy.m, 6, 384 - wy.exponent);
        result = powIntSigned(a, wy.negative ? -static_cast<std::int64_t>(n) : static_cast<std::int64_t>(n));
    } else {
        result = expWork(times(wy, lnWork(a)));
    }
    return of(withSign(result, wx.negative && odd));
}

Float pi() { return of(detail::workPi()); }
Float ln2() { return of(detail::workLn2()); }

}  // namespace wide
