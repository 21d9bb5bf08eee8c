#include "core/math/soft_extended.h"

#include <bit>
#include <utility>

#include "core/math/word_product.h"

namespace {

// A 128-bit integer, high word first.
using Wide = mathlib::WordPair;

constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
constexpr std::uint64_t kQuietBit = std::uint64_t{1} << 62;
constexpr int kBias = 16383;
constexpr int kMaxField = 0x7fff;
constexpr std::uint16_t kSign = 0x8000;

// The value of a finite operand is m 2^exponent (m need not be normalised:
// subnormals and pseudo-denormals have the smallest exponent). Unnormals,
// pseudo-infinities and pseudo-NaNs are invalid operands.
enum class Kind { Zero, Finite, Infinite, NotANumber, Invalid };

struct Unpacked {
    Kind kind;
    bool negative;
    int exponent;
    std::uint64_t m;
};

constexpr int kMinExponent = 1 - kBias - 63;

inline Unpacked unpack(SoftExtended v) {
    const std::uint64_t m = v.mantissa();
    const int field = v.signExponent() & kMaxField;
    const bool negative = (v.signExponent() & kSign) != 0;
    if (field == kMaxField) {
        if (!(m & kIntegerBit)) return {Kind::Invalid, negative, 0, m};
        return {(m << 1) == 0 ? Kind::Infinite : Kind::NotANumber, negative, 0, m};
    }
    if (field == 0) return {m == 0 ? Kind::Zero : Kind::Finite, negative, kMinExponent, m};
    if (!(m & kIntegerBit)) return {Kind::Invalid, negative, 0, m};
    return {Kind::Finite, negative, field - kBias - 63, m};
}

inline SoftExtended make(bool negative, int field, std::uint64_t m) {
    return SoftExtended::fromFields(m, static_cast<std::uint16_t>(field | (negative ? kSign : 0)));
}

inline SoftExtended defaultNaN() { return make(true, kMaxField, kIntegerBit | kQuietBit); }
inline SoftExtended infinity(bool negative) { return make(negative, kMaxField, kIntegerBit); }
inline SoftExtended zero(bool negative) { return make(negative, 0, 0); }
inline SoftExtended quieted(SoftExtended v) {
    return SoftExtended::fromFields(v.mantissa() | kQuietBit, v.signExponent());
}

inline bool special(const Unpacked& u) { return u.kind == Kind::NotANumber || u.kind == Kind::Invalid; }

// The result of an operation with a NaN or an invalid operand: an invalid
// encoding gives the default NaN, whatever the other operand; of two NaNs
// the quiet one, of two alike the one with the larger mantissa; one NaN
// quieted.
SoftExtended propagate(SoftExtended a, const Unpacked& ua, SoftExtended b, const Unpacked& ub) {
    if (ua.kind == Kind::Invalid || ub.kind == Kind::Invalid) return defaultNaN();
    if (ua.kind == Kind::NotANumber && ub.kind == Kind::NotANumber) {
        const bool aQuiet = (ua.m & kQuietBit) != 0, bQuiet = (ub.m & kQuietBit) != 0;
        if (aQuiet != bQuiet) return aQuiet ? a : b;
        if (ua.m != ub.m) return quieted(ua.m > ub.m ? a : b);
        return quieted(ua.negative ? b : a);
    }
    return quieted(ua.kind == Kind::NotANumber ? a : b);
}

inline int leadingZeros(Wide s) {
    return s.high != 0 ? std::countl_zero(s.high) : 64 + std::countl_zero(s.low);
}

// s 2^n for 0 <= n < 128.
inline Wide shiftedLeft(Wide s, int n) {
    if (n == 0) return s;
    if (n >= 64) return {s.low << (n - 64), 0};
    return {(s.high << n) | (s.low >> (64 - n)), s.low << n};
}

// s 2^-n with the bits shifted out folded into the lowest bit.
inline Wide shiftRightSticky(Wide s, int n) {
    if (n == 0) return s;
    if (n >= 128) return {0, (s.high | s.low) != 0 ? 1u : 0u};
    if (n >= 64) {
        const int k = n - 64;
        const std::uint64_t lost = s.low | (k == 0 ? 0 : s.high << (64 - k));
        return {0, (s.high >> k) | (lost != 0 ? 1u : 0u)};
    }
    const std::uint64_t lost = s.low << (64 - n);
    return {s.high >> n, (s.low >> n) | (s.high << (64 - n)) | (lost != 0 ? 1u : 0u)};
}

// (high 2^64 + low) / d and its remainder, for d >= 2^63 and high < d (so
// the quotient fits a word), in two steps of 32 bits with word divisions:
// a division of unsigned __int128 is a call into the runtime library on
// most machines, and a slow one in WebAssembly.
inline std::uint64_t divideWords(std::uint64_t high, std::uint64_t low, std::uint64_t d,
                                 std::uint64_t& remainder) {
    constexpr std::uint64_t kBase = std::uint64_t{1} << 32;
    const std::uint64_t d1 = d >> 32, d0 = d & (kBase - 1);
    const std::uint64_t n1 = low >> 32, n0 = low & (kBase - 1);
    // each quotient digit estimated from the top digit of d, then lowered
    // at most twice
    std::uint64_t q1 = high / d1;
    std::uint64_t r = high - q1 * d1;
    while (q1 >= kBase || q1 * d0 > ((r << 32) | n1)) {
        --q1;
        r += d1;
        if (r >= kBase) break;
    }
    const std::uint64_t middle = (high << 32) + n1 - q1 * d;  // below d
    std::uint64_t q0 = middle / d1;
    r = middle - q0 * d1;
    while (q0 >= kBase || q0 * d0 > ((r << 32) | n0)) {
        --q0;
        r += d1;
        if (r >= kBase) break;
    }
    remainder = (middle << 32) + n0 - q0 * d;
    return (q1 << 32) + q0;
}

// s 2^e (s > 0; its lowest bit may stand for more bits below it) rounded
// to nearest even into the format, subnormal or infinite where it falls.
SoftExtended roundPack(bool negative, int e, Wide s) {
    const int z = leadingZeros(s);
    s = shiftedLeft(s, z);
    e -= z;
    // the top word m is the mantissa: s 2^e = m 2^(e + 64)
    int field = e + 64 + 63 + kBias;
    if (field >= kMaxField) return infinity(negative);
    if (field <= 0) {
        s = shiftRightSticky(s, 1 - field);
        field = 0;
    }
    std::uint64_t m = s.high;
    const std::uint64_t rest = s.low;
    if (rest > kIntegerBit || (rest == kIntegerBit && (m & 1))) {
        ++m;
        if (m == 0) {  // carried out of the top bit
            m = kIntegerBit;
            if (++field == kMaxField) return infinity(negative);
        } else if (field == 0 && m == kIntegerBit) {
            field = 1;  // a subnormal rounded up to the smallest normal
        }
    }
    return make(negative, field, m);
}

inline void normalise(Unpacked& u) {
    const int z = std::countl_zero(u.m);
    u.m <<= z;
    u.exponent -= z;
}

}  // namespace

SoftExtended SoftExtended::add(SoftExtended a, SoftExtended b) noexcept {
    Unpacked ua = unpack(a), ub = unpack(b);
    if (special(ua) || special(ub)) return propagate(a, ua, b, ub);
    if (ua.kind == Kind::Infinite || ub.kind == Kind::Infinite) {
        if (ua.kind == Kind::Infinite && ub.kind == Kind::Infinite && ua.negative != ub.negative)
            return defaultNaN();
        return infinity(ua.kind == Kind::Infinite ? ua.negative : ub.negative);
    }
    if (ua.kind == Kind::Zero && ub.kind == Kind::Zero) return zero(ua.negative && ub.negative);
    if (ua.exponent < ub.exponent) std::swap(ua, ub);
    // two bits of headroom for the carry, 62 guard bits below the mantissa
    const Wide x{ua.m >> 2, ua.m << 62};
    const Wide y = shiftRightSticky({ub.m >> 2, ub.m << 62}, ua.exponent - ub.exponent);
    Wide s;
    bool negative = ua.negative;
    if (ua.negative == ub.negative) {
        s.low = x.low + y.low;
        s.high = x.high + y.high + (s.low < x.low ? 1 : 0);
    } else if (x.high > y.high || (x.high == y.high && x.low >= y.low)) {
        s = {x.high - y.high - (x.low < y.low ? 1 : 0), x.low - y.low};
    } else {
        s = {y.high - x.high - (y.low < x.low ? 1 : 0), y.low - x.low};
        negative = ub.negative;
    }
    if ((s.high | s.low) == 0) return zero(false);
    return roundPack(negative, ua.exponent - 62, s);
}

// A NaN operand keeps its own sign: the unit subtracts without negating it.
SoftExtended SoftExtended::subtract(SoftExtended a, SoftExtended b) noexcept {
    // Without a NaN operand (or another encoding with the top exponent)
    // a - b is a + (-b); an unnormal operand is invalid either way.
    if ((a.signExponent() & kMaxField) != kMaxField && (b.signExponent() & kMaxField) != kMaxField)
        return add(a, -b);
    const Unpacked ua = unpack(a), ub = unpack(b);
    if (special(ua) || special(ub)) return propagate(a, ua, b, ub);
    return add(a, -b);
}

SoftExtended SoftExtended::multiply(SoftExtended a, SoftExtended b) noexcept {
    const Unpacked ua = unpack(a), ub = unpack(b);
    if (special(ua) || special(ub)) return propagate(a, ua, b, ub);
    const bool negative = ua.negative != ub.negative;
    if (ua.kind == Kind::Infinite || ub.kind == Kind::Infinite) {
        if (ua.kind == Kind::Zero || ub.kind == Kind::Zero) return defaultNaN();
        return infinity(negative);
    }
    if (ua.kind == Kind::Zero || ub.kind == Kind::Zero) return zero(negative);
    return roundPack(negative, ua.exponent + ub.exponent, mathlib::product(ua.m, ub.m));
}

SoftExtended SoftExtended::divide(SoftExtended a, SoftExtended b) noexcept {
    Unpacked ua = unpack(a), ub = unpack(b);
    if (special(ua) || special(ub)) return propagate(a, ua, b, ub);
    const bool negative = ua.negative != ub.negative;
    if (ua.kind == Kind::Infinite) return ub.kind == Kind::Infinite ? defaultNaN() : infinity(negative);
    if (ub.kind == Kind::Infinite) return zero(negative);
    if (ub.kind == Kind::Zero) return ua.kind == Kind::Zero ? defaultNaN() : infinity(negative);
    if (ua.kind == Kind::Zero) return zero(negative);
    normalise(ua);
    normalise(ub);
    // q1, 64 bits with the top one set, then the next 64 bits and whether
    // anything remains
    const int k = ua.m >= ub.m ? 63 : 64;
    std::uint64_t r1 = 0, r2 = 0;
    const std::uint64_t q1 =
        k == 63 ? divideWords(ua.m >> 1, ua.m << 63, ub.m, r1) : divideWords(ua.m, 0, ub.m, r1);
    const std::uint64_t q2 = divideWords(r1, 0, ub.m, r2);
    return roundPack(negative, ua.exponent - ub.exponent - k - 64, {q1, q2 | (r2 != 0 ? 1u : 0u)});
}

int SoftExtended::compare(SoftExtended a, SoftExtended b) noexcept {
    // Two normal values, the usual case, order as sign, exponent, mantissa.
    const unsigned aField = a.signExponent() & kMaxField, bField = b.signExponent() & kMaxField;
    constexpr unsigned kNormalFields = kMaxField - 1;  // 1 to 0x7ffe
    if (aField - 1 < kNormalFields && bField - 1 < kNormalFields &&
        (a.mantissa() & b.mantissa() & kIntegerBit)) {
        const bool negative = (a.signExponent() & kSign) != 0;
        if (negative != ((b.signExponent() & kSign) != 0)) return negative ? -1 : 1;
        const int magnitude = aField != bField               ? (aField > bField ? 1 : -1)
                              : a.mantissa() == b.mantissa() ? 0
                              : a.mantissa() > b.mantissa()  ? 1
                                                             : -1;
        return negative ? -magnitude : magnitude;
    }
    // A normal value against a zero of either sign, the next usual case
    // (the methods' sign tests): the normal value's sign decides.
    const auto isZero = [](SoftExtended v) {
        return (v.signExponent() & kMaxField) == 0 && v.mantissa() == 0;
    };
    const auto isNormal = [](SoftExtended v) {
        const unsigned field = v.signExponent() & kMaxField;
        return field - 1 < kMaxField - 1u && (v.mantissa() & kIntegerBit) != 0;
    };
    const auto sign = [](SoftExtended v) { return (v.signExponent() & kSign) != 0 ? -1 : 1; };
    if (isZero(b) && isNormal(a)) return sign(a);
    if (isZero(a) && isNormal(b)) return -sign(b);
    Unpacked ua = unpack(a), ub = unpack(b);
    if (special(ua) || special(ub)) return 2;
    if (ua.kind == Kind::Zero && ub.kind == Kind::Zero) return 0;
    if (ua.kind == Kind::Zero) return ub.negative ? 1 : -1;
    if (ub.kind == Kind::Zero) return ua.negative ? -1 : 1;
    if (ua.negative != ub.negative) return ua.negative ? -1 : 1;
    // the same sign: compare the magnitudes
    int magnitude;
    if (ua.kind == Kind::Infinite || ub.kind == Kind::Infinite) {
        magnitude = ua.kind == ub.kind ? 0 : ua.kind == Kind::Infinite ? 1 : -1;
    } else {
        normalise(ua);
        normalise(ub);
        if (ua.exponent != ub.exponent)
            magnitude = ua.exponent > ub.exponent ? 1 : -1;
        else
            magnitude = ua.m == ub.m ? 0 : ua.m > ub.m ? 1 : -1;
    }
    return ua.negative ? -magnitude : magnitude;
}

SoftExtended SoftExtended::fromDouble(double v) noexcept {
    const auto bits = std::bit_cast<std::uint64_t>(v);
    const bool negative = (bits >> 63) != 0;
    const int field = static_cast<int>((bits >> 52) & 0x7ff);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    if (field == 0x7ff) {
        if (fraction == 0) return infinity(negative);
        return make(negative, kMaxField, kIntegerBit | kQuietBit | (fraction << 11));
    }
    if (field == 0) return fraction == 0 ? zero(negative) : roundPack(negative, -1074, {0, fraction});
    return make(negative, field - 1023 + kBias, kIntegerBit | (fraction << 11));
}

SoftExtended SoftExtended::fromInt64(std::int64_t v) noexcept {
    if (v == 0) return zero(false);
    const std::uint64_t magnitude = v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
    return roundPack(v < 0, 0, {0, magnitude});
}

SoftExtended SoftExtended::fromUint64(std::uint64_t v) noexcept {
    return v == 0 ? zero(false) : roundPack(false, 0, {0, v});
}

SoftExtended SoftExtended::floor(SoftExtended v) noexcept {
    Unpacked u = unpack(v);
    if (u.kind == Kind::NotANumber || u.kind == Kind::Invalid) return add(v, v);
    if (u.kind != Kind::Finite) return v;
    normalise(u);
    if (u.exponent >= 0) return v;  // 2^63 or more: whole
    if (u.exponent <= -64) return u.negative ? SoftExtended(-1) : zero(false);
    const std::uint64_t fraction = (std::uint64_t{1} << -u.exponent) - 1;
    const SoftExtended whole = make(u.negative, u.exponent + 63 + kBias, u.m & ~fraction);
    return u.negative && (u.m & fraction) != 0 ? subtract(whole, SoftExtended(1)) : whole;
}

SoftExtended SoftExtended::frexp(SoftExtended v, int* exponent) noexcept {
    Unpacked u = unpack(v);
    *exponent = 0;
    if (u.kind == Kind::NotANumber || u.kind == Kind::Invalid || u.kind == Kind::Infinite) return add(v, v);
    if (u.kind == Kind::Zero) return v;
    normalise(u);
    *exponent = u.exponent + 64;
    return make(u.negative, kBias - 1, u.m);
}

SoftExtended SoftExtended::ldexp(SoftExtended v, int exponent) noexcept {
    Unpacked u = unpack(v);
    if (u.kind == Kind::NotANumber || u.kind == Kind::Invalid) return add(v, v);
    if (u.kind != Kind::Finite) return v;
    // beyond 2^17 the result is infinite or zero anyway
    const int scale = exponent < -(1 << 17) ? -(1 << 17) : exponent > (1 << 17) ? (1 << 17) : exponent;
    return roundPack(u.negative, u.exponent + scale, {0, u.m});
}

double SoftExtended::toDouble(SoftExtended v) noexcept {
    Unpacked u = unpack(v);
    const std::uint64_t sign = u.negative ? std::uint64_t{1} << 63 : 0;
    switch (u.kind) {
        case Kind::Invalid:
            return std::bit_cast<double>(0xfff8000000000000);
        case Kind::NotANumber:
            return std::bit_cast<double>(sign | 0x7ff8000000000000 |
                                         ((u.m >> 11) & ((std::uint64_t{1} << 52) - 1)));
        case Kind::Infinite:
            return std::bit_cast<double>(sign | 0x7ff0000000000000);
        case Kind::Zero:
            return std::bit_cast<double>(sign);
        case Kind::Finite:
            break;
    }
    normalise(u);
    // u.m 2^exponent with u.m in [2^63, 2^64): the double's biased exponent
    int biased = u.exponent + 63 + 1023;
    if (biased >= 0x7ff) return std::bit_cast<double>(sign | 0x7ff0000000000000);
    int shift = 11;  // to 53 bits
    if (biased <= 0) {
        shift += 1 - biased;
        biased = 0;
    }
    if (shift > 64) return std::bit_cast<double>(sign);  // below half the smallest subnormal
    std::uint64_t mantissa = shift == 64 ? 0 : u.m >> shift;
    const std::uint64_t rest = shift == 64 ? u.m : u.m & ((std::uint64_t{1} << shift) - 1);
    const std::uint64_t half = std::uint64_t{1} << (shift - 1);
    if (rest > half || (rest == half && (mantissa & 1))) {
        ++mantissa;
        if (mantissa == std::uint64_t{1} << 53) {
            mantissa >>= 1;
            if (++biased == 0x7ff) return std::bit_cast<double>(sign | 0x7ff0000000000000);
        }
    }
    // a normal mantissa carries its hidden bit into the exponent field
    const std::uint64_t exponentBits = biased == 0 ? 0 : static_cast<std::uint64_t>(biased - 1) << 52;
    return std::bit_cast<double>(sign | (exponentBits + mantissa));
}

std::int64_t SoftExtended::toInt64(SoftExtended v) noexcept {
    constexpr std::int64_t kIndefinite = std::numeric_limits<std::int64_t>::min();
    Unpacked u = unpack(v);
    if (u.kind == Kind::Zero) return 0;
    if (u.kind != Kind::Finite) return kIndefinite;
    normalise(u);
    if (u.exponent >= 0) return kIndefinite;  // 2^63 or more
    if (u.exponent <= -64) return 0;
    const std::uint64_t magnitude = u.m >> -u.exponent;
    return u.negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
}

// As compiled code converts: below 2^63 as a signed integer, else 2^63 less
// and the top bit set again.
std::uint64_t SoftExtended::toUint64(SoftExtended v) noexcept {
    const SoftExtended twoTo63 = fromFields(kIntegerBit, kBias + 63);
    if (compare(v, twoTo63) == -1) return static_cast<std::uint64_t>(toInt64(v));
    return static_cast<std::uint64_t>(toInt64(subtract(v, twoTo63))) ^ kIntegerBit;
}
