#pragma once
// The x87 80-bit extended format in integer arithmetic, for machines whose
// compiler has no such type: a 64-bit mantissa with an explicit integer
// bit, a 15-bit exponent, round to nearest even, subnormals, overflow to
// infinity. Every result is the one the x87 unit gives at 64-bit precision
// with its exceptions masked, bit for bit: the default NaN (negative, quiet,
// mantissa 0xC000000000000000) for an invalid operation, a NaN operand
// passed on quieted (of two, the one with the larger mantissa), the signs
// of zeros, pseudo-denormal operands read as the unit reads them, unnormal
// and pseudo-infinite operands invalid.
#include <compare>
#include <concepts>
#include <cstdint>
#include <limits>
#include <type_traits>

class SoftExtended {
public:
    // Left unset, as the x87 type is, unless value-initialised (then 0):
    // the evaluators hold stacks of hundreds of values, which would be
    // cleared on every call.
    constexpr SoftExtended() = default;
    SoftExtended(double v) { *this = fromDouble(v); }  // exact
    template <std::integral T>
    SoftExtended(T v) {  // exact (a 64-bit integer needs at most 64 bits)
        if constexpr (std::is_signed_v<T>) {
            *this = fromInt64(static_cast<std::int64_t>(v));
        } else {
            *this = fromUint64(static_cast<std::uint64_t>(v));
        }
    }

    // Rounded to nearest even, to double's subnormals and infinities.
    explicit operator double() const { return toDouble(*this); }
    explicit operator float() const { return static_cast<float>(toDouble(*this)); }
    // Truncated as C++ converts; beyond the range (and NaN) the x87 unit's
    // integer indefinite, the lowest value of the type (unsigned: only in
    // range).
    template <std::integral T>
    explicit operator T() const {
        if constexpr (std::is_same_v<T, bool>) {
            return compare(*this, SoftExtended()) != 0;
        } else if constexpr (std::is_signed_v<T> && sizeof(T) == 8) {
            return static_cast<T>(toInt64(*this));
        } else if constexpr (std::is_signed_v<T>) {
            const std::int64_t w = toInt64(*this);
            const bool fits = w >= static_cast<std::int64_t>(std::numeric_limits<T>::min()) &&
                              w <= static_cast<std::int64_t>(std::numeric_limits<T>::max());
            return fits ? static_cast<T>(w) : std::numeric_limits<T>::min();
        } else {
            return static_cast<T>(toUint64(*this));
        }
    }

    static constexpr SoftExtended fromFields(std::uint64_t mantissa, std::uint16_t signExponent) {
        SoftExtended v;
        v.mantissa_ = mantissa;
        v.signExponent_ = signExponent;
        return v;
    }
    constexpr std::uint64_t mantissa() const { return mantissa_; }
    constexpr std::uint16_t signExponent() const { return signExponent_; }

    friend SoftExtended operator+(SoftExtended a, SoftExtended b) { return add(a, b); }
    friend SoftExtended operator-(SoftExtended a, SoftExtended b) { return subtract(a, b); }
    friend SoftExtended operator*(SoftExtended a, SoftExtended b) { return multiply(a, b); }
    friend SoftExtended operator/(SoftExtended a, SoftExtended b) { return divide(a, b); }
    constexpr SoftExtended operator-() const { return fromFields(mantissa_, signExponent_ ^ 0x8000); }
    constexpr SoftExtended operator+() const { return *this; }
    SoftExtended& operator+=(SoftExtended b) { return *this = add(*this, b); }
    SoftExtended& operator-=(SoftExtended b) { return *this = subtract(*this, b); }
    SoftExtended& operator*=(SoftExtended b) { return *this = multiply(*this, b); }
    SoftExtended& operator/=(SoftExtended b) { return *this = divide(*this, b); }

    // IEEE comparisons: a NaN (or an invalid encoding) is unordered, so
    // every comparison with it but != is false; -0 == +0.
    friend bool operator==(SoftExtended a, SoftExtended b) { return compare(a, b) == 0; }
    friend std::partial_ordering operator<=>(SoftExtended a, SoftExtended b) {
        switch (compare(a, b)) {
            case -1:
                return std::partial_ordering::less;
            case 0:
                return std::partial_ordering::equivalent;
            case 1:
                return std::partial_ordering::greater;
            default:
                return std::partial_ordering::unordered;
        }
    }

    // None of these throws, and saying so matters: in WebAssembly built with
    // exceptions emulated in JavaScript, every call that might throw from
    // inside a try block or past a destructor goes out through JavaScript
    // and back.
    static SoftExtended add(SoftExtended a, SoftExtended b) noexcept;
    static SoftExtended subtract(SoftExtended a, SoftExtended b) noexcept;
    static SoftExtended multiply(SoftExtended a, SoftExtended b) noexcept;
    static SoftExtended divide(SoftExtended a, SoftExtended b) noexcept;
    // -1, 0, 1, or 2 when unordered
    static int compare(SoftExtended a, SoftExtended b) noexcept;

    static SoftExtended fromDouble(double v) noexcept;
    static SoftExtended fromInt64(std::int64_t v) noexcept;
    static SoftExtended fromUint64(std::uint64_t v) noexcept;
    // As the C library has them: floor, v = f 2^e with 0.5 <= |f| < 1 (NaN,
    // infinity and zero as they are, e = 0), v 2^e rounded once.
    static SoftExtended floor(SoftExtended v) noexcept;
    static SoftExtended frexp(SoftExtended v, int* exponent) noexcept;
    static SoftExtended ldexp(SoftExtended v, int exponent) noexcept;

    static double toDouble(SoftExtended v) noexcept;
    static std::int64_t toInt64(SoftExtended v) noexcept;
    static std::uint64_t toUint64(SoftExtended v) noexcept;

private:
    std::uint64_t mantissa_;
    std::uint16_t signExponent_;
};
