/*
 * Converts wide::Float to and from the x87 extended type, double and 64-bit integers, and forwards
 * arithmetic, square root and scaling to the detail routines. Each forwarded call unpacks operands
 * with Parts::of and repacks the result with Parts::from. Conversions out share roundTo, which
 * picks the exponent of the last kept bit and rounds to nearest even; each caller then handles the
 * carry, subnormals and overflow for its own format. Comparisons test for NaN first, then compare
 * signs, infinities and magnitudes in compareOrdered.
 */
#include "core/math/wide_float.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "core/math/extended_fixed.h"
#include "core/math/wide_parts.h"

namespace wide {
namespace {

using detail::Kind;

// |n| (finite, nonzero) rounded to nearest even to `precision` bits, with
// subnormal results below 2^(minExponent - 1): the integer `mantissa` (up
// to 2^precision when the rounding carries, or 2^63 with q one higher where
// 2^64 does not fit) and the exponent q of its last bit, value = mantissa 2^q.
struct Rounded {
    std::uint64_t mantissa;
    std::int64_t q;
};

Rounded roundTo(const Narrow& n, int precision, std::int64_t minExponent) {
    // The floor minExponent - precision is the last bit of the target's smallest subnormal: -1021
    // - 53 = -1074 for double, -16381 - 64 = -16445 for extended. Below it, fewer bits are kept.
    const std::int64_t q = std::max(n.exponent - precision, minExponent - precision);
    // n = m 2^(exponent - 256): the bits of m from `shift` up are the mantissa
    const std::int64_t shift = q - (n.exponent - 256);
    std::uint64_t mantissa = limbs::wordAt(n.m, 4, shift);
    const bool half = (limbs::wordAt(n.m, 4, shift - 1) & 1) != 0;
    const bool rest = limbs::anyBelow(n.m, 4, shift - 1);
    // The value is rounded up when the bit just below is set and either some lower bit is set or
    // the kept value is odd; an exact half with an even mantissa stays as it is.
    if (half && (rest || (mantissa & 1))) {
        // Only a 64-bit precision can wrap here; a 53-bit carry leaves 2^53, which the caller
        // halves.
        if (++mantissa == 0) return {std::uint64_t{1} << 63, q + 1};  // 2^64 - 1 rounded up
    }
    return {mantissa, q};
}

}  // namespace

// Initialises to positive zero.
Float::Float() : limb_{}, exponent_(0), kind_(static_cast<std::uint8_t>(Kind::Zero)), negative_(false) {}

Float Float::fromExtended(Extended v) {
    using mathlib::detail::Class;
    const ext::Bits b = ext::bitsOf(v);
    const bool negative = (b.signExponent & ext::kSignBit) != 0;
    switch (mathlib::detail::classOf(b)) {
        case Class::NaN:
            // Every NaN becomes the one NaN, so sign and payload are lost.
            return nan();
        case Class::Infinite:
            return infinity(negative);
        case Class::Zero:
            return Parts::from(Narrow::zero(negative));
        case Class::Finite:
            break;
    }
    const mathlib::detail::Unpacked u = mathlib::detail::unpack(b);
    // The unpacked value is m 2^(e - 63), so e - 63 is the exponent of m's last bit.
    return Parts::from(Narrow::ofInteger(u.m, negative, u.e - 63));
}

Float Float::fromDouble(double v) {
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(v);
    const bool negative = (bits >> 63) != 0;
    const int biased = static_cast<int>((bits >> 52) & 0x7ff);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    if (biased == 0x7ff) return fraction != 0 ? nan() : infinity(negative);
    // An exponent field of 0 means no implicit bit: the value is fraction 2^-1074.
    if (biased == 0) return Parts::from(Narrow::ofInteger(fraction, negative, -1074));
    // 1.0 has biased 1023: 2^52 2^(1023 - 1075) = 1.
    return Parts::from(Narrow::ofInteger(fraction | (std::uint64_t{1} << 52), negative, biased - 1075));
}

Float Float::fromInt(std::int64_t v) {
    const std::uint64_t magnitude =
        v < 0 ? ~static_cast<std::uint64_t>(v) + 1 : static_cast<std::uint64_t>(v);
    return Parts::from(Narrow::ofInteger(magnitude, v < 0));
}

Float Float::nan() { return Parts::from(Narrow::nan()); }
Float Float::infinity(bool negative) { return Parts::from(Narrow::infinity(negative)); }

Extended Float::toExtended() const {
    const std::uint16_t sign = negative_ ? ext::kSignBit : 0;
    switch (static_cast<Kind>(kind_)) {
        case Kind::NaN:
            // The sign is dropped.
            return ext::quietNaN();
        case Kind::Infinite:
            return ext::fromBits(
                {std::uint64_t{1} << 63, static_cast<std::uint16_t>(ext::kExponentMask | sign)});
        case Kind::Zero:
            return ext::fromBits({0, sign});
        case Kind::Finite:
            break;
    }
    // the smallest normal extended value is 2^-16382 = 2^(-16381 - 1)
    const Rounded r = roundTo(Parts::of(*this), 64, -16381);
    // With the top bit clear the exponent field stays 0. A subnormal that rounds up to 2^63 at q =
    // -16445 gets biased = -16445 + 63 + 16383 = 1, the smallest normal.
    if ((r.mantissa >> 63) == 0) return ext::fromBits({r.mantissa, sign});  // subnormal or 0
    const std::int64_t biased = r.q + 63 + ext::kExponentBias;
    // Values that reach the all-ones exponent field, including those that round up into it, become
    // infinity.
    if (biased >= ext::kExponentMask)
        return ext::fromBits({std::uint64_t{1} << 63, static_cast<std::uint16_t>(ext::kExponentMask | sign)});
    return ext::fromBits({r.mantissa, static_cast<std::uint16_t>(biased | sign)});
}

double Float::toDouble() const {
    const std::uint64_t sign = negative_ ? std::uint64_t{1} << 63 : 0;
    switch (static_cast<Kind>(kind_)) {
        case Kind::NaN:
            // Every NaN gives this positive quiet NaN.
            return std::bit_cast<double>(std::uint64_t{0x7ff8} << 48);
        case Kind::Infinite:
            return std::bit_cast<double>(sign | (std::uint64_t{0x7ff} << 52));
        case Kind::Zero:
            return std::bit_cast<double>(sign);
        case Kind::Finite:
            break;
    }
    // the smallest normal double is 2^-1022 = 2^(-1021 - 1)
    Rounded r = roundTo(Parts::of(*this), 53, -1021);
    // A carry to 2^53 is halved, and q is raised to keep the value.
    if ((r.mantissa >> 53) != 0) {
        r.mantissa >>= 1;
        r.q += 1;
    }
    // A subnormal that rounds up to 2^52 has q = -1074, so biased = 1, the smallest normal.
    if ((r.mantissa >> 52) == 0) return std::bit_cast<double>(sign | r.mantissa);
    const std::int64_t biased = r.q + 52 + 1023;
    if (biased >= 0x7ff) return std::bit_cast<double>(sign | (std::uint64_t{0x7ff} << 52));
    return std::bit_cast<double>(sign | (static_cast<std::uint64_t>(biased) << 52) |
                                 (r.mantissa & ((std::uint64_t{1} << 52) - 1)));
}

bool Float::isZero() const { return static_cast<Kind>(kind_) == Kind::Zero; }
bool Float::isNaN() const { return static_cast<Kind>(kind_) == Kind::NaN; }
bool Float::isInf() const { return static_cast<Kind>(kind_) == Kind::Infinite; }
bool Float::isFinite() const { return !isNaN() && !isInf(); }
bool Float::isNegative() const { return negative_; }
std::int64_t Float::exponent() const { return exponent_; }

Float Float::operator-() const { return Parts::from(detail::negated(Parts::of(*this))); }

Float operator+(const Float& a, const Float& b) {
    return Float::Parts::from(detail::add(Float::Parts::of(a), Float::Parts::of(b)));
}
Float operator-(const Float& a, const Float& b) {
    return Float::Parts::from(detail::subtract(Float::Parts::of(a), Float::Parts::of(b)));
}
Float operator*(const Float& a, const Float& b) {
    return Float::Parts::from(detail::multiply(Float::Parts::of(a), Float::Parts::of(b)));
}
Float operator/(const Float& a, const Float& b) {
    return Float::Parts::from(detail::divide(Float::Parts::of(a), Float::Parts::of(b)));
}

namespace {

// a compared with b, neither NaN: -1, 0 or 1 (-0 == +0).
int compareOrdered(const Narrow& a, const Narrow& b) {
    // Zeros give sign 0 whichever their sign bit, so -0 and +0 compare equal.
    auto signOf = [](const Narrow& x) { return x.isZero() ? 0 : (x.negative ? -1 : 1); };
    const int sa = signOf(a), sb = signOf(b);
    if (sa != sb) return sa < sb ? -1 : 1;
    if (sa == 0) return 0;
    int magnitude;
    if (a.kind == Kind::Infinite || b.kind == Kind::Infinite) {
        // Two infinities of the same sign give 0; an infinity exceeds any finite value.
        magnitude = (a.kind == Kind::Infinite) - (b.kind == Kind::Infinite);
    } else {
        magnitude = detail::compareMagnitude(a, b);
    }
    // For negative values the larger magnitude is the smaller number.
    return sa < 0 ? -magnitude : magnitude;
}

}  // namespace

bool operator==(const Float& a, const Float& b) {
    // Each comparison with a NaN is false, including a NaN compared with itself.
    if (a.isNaN() || b.isNaN()) return false;
    return compareOrdered(Float::Parts::of(a), Float::Parts::of(b)) == 0;
}
bool operator<(const Float& a, const Float& b) {
    if (a.isNaN() || b.isNaN()) return false;
    return compareOrdered(Float::Parts::of(a), Float::Parts::of(b)) < 0;
}
bool operator<=(const Float& a, const Float& b) {
    if (a.isNaN() || b.isNaN()) return false;
    return compareOrdered(Float::Parts::of(a), Float::Parts::of(b)) <= 0;
}

Float Float::scaled(std::int64_t n) const { return Parts::from(detail::scaled(Parts::of(*this), n)); }

// A NaN is returned unchanged.
Float fabs(const Float& x) { return x.isNegative() && !x.isNaN() ? -x : x; }
Float sqrt(const Float& x) { return Float::Parts::from(detail::squareRoot(Float::Parts::of(x))); }

}  // namespace wide
