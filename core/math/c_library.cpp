/*
 * Backs the clib math and text functions with the C++ library's long double versions when
 * ROWNANIA_X87_EXTENDED is not defined. Each function converts its Extended arguments with native,
 * calls the std function, and converts the result back with fromNative. Where long double is
 * itself the 64-bit-mantissa format, the two conversions copy bits; otherwise they rebuild the
 * value, so results carry only the native type's precision.
 */
#include "core/math/c_library.h"

#if !defined(ROWNANIA_X87_EXTENDED)
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

namespace clib {
namespace {

// True when long double has a 64-bit mantissa; the bit copies below also assume its x87 layout.
constexpr bool kNativeIsX87 = std::numeric_limits<long double>::digits == 64;

long double native(Extended v) {
    const ext::Bits b = ext::bitsOf(v);
    if constexpr (kNativeIsX87) {
        long double n = 0;
        std::memcpy(&n, &b.mantissa, sizeof b.mantissa);
        std::memcpy(reinterpret_cast<char*>(&n) + sizeof b.mantissa, &b.signExponent, sizeof b.signExponent);
        return n;
    } else {
        if (ext::isnan(v)) return std::numeric_limits<long double>::quiet_NaN();
        const long double sign = ext::signbit(v) ? -1.0L : 1.0L;
        if (ext::isinf(v)) return sign * std::numeric_limits<long double>::infinity();
        const int field = b.signExponent & ext::kExponentMask;
        // A zero exponent field encodes a subnormal with exponent 1, so 0 maps to 1; 1.0 has
        // mantissa 2^63 and field equal to the bias, giving e = -63.
        const int e = (field == 0 ? 1 : field) - ext::kExponentBias - 63;
        return sign * std::ldexp(static_cast<long double>(b.mantissa), e);
    }
}

Extended fromNative(long double n) {
    if constexpr (kNativeIsX87) {
        ext::Bits b;
        std::memcpy(&b.mantissa, &n, sizeof b.mantissa);
        std::memcpy(&b.signExponent, reinterpret_cast<const char*>(&n) + sizeof b.mantissa,
                    sizeof b.signExponent);
        return ext::fromBits(b);
    } else {
        if (std::isnan(n)) return ext::quietNaN();
        if (std::isinf(n)) return n < 0 ? -ext::infinity() : ext::infinity();
        // Zero is handled apart because frexp gives no mantissa bits for it, and the sign of -0 is
        // kept.
        if (n == 0) return std::signbit(n) ? -Extended(0.0) : Extended(0.0);
        int e = 0;
        const long double f = std::frexp(std::fabs(n), &e);
        // frexp leaves f in [1/2, 1), so m has its top bit set; for 3.0, f = 0.75 and e = 2,
        // giving m = 3 2^62 and then 3 2^62 2^-62.
        const auto m = static_cast<std::uint64_t>(std::ldexp(f, 64));
        const Extended magnitude = ext::ldexp(Extended(m), e - 64);
        return n < 0 ? -magnitude : magnitude;
    }
}

}  // namespace

Extended sin(Extended a) { return fromNative(std::sin(native(a))); }
Extended tan(Extended a) { return fromNative(std::tan(native(a))); }
Extended log(Extended a) { return fromNative(std::log(native(a))); }
Extended log10(Extended a) { return fromNative(std::log10(native(a))); }
Extended sqrt(Extended a) { return fromNative(std::sqrt(native(a))); }
Extended atan(Extended a) { return fromNative(std::atan(native(a))); }
Extended asin(Extended a) { return fromNative(std::asin(native(a))); }
Extended acos(Extended a) { return fromNative(std::acos(native(a))); }
Extended sinh(Extended a) { return fromNative(std::sinh(native(a))); }
Extended cosh(Extended a) { return fromNative(std::cosh(native(a))); }
Extended tanh(Extended a) { return fromNative(std::tanh(native(a))); }
Extended exp(Extended a) { return fromNative(std::exp(native(a))); }
Extended pow(Extended a, Extended b) { return fromNative(std::pow(native(a), native(b))); }
Extended strtoext(const char* text, char** end, locale_t locale) {
    return fromNative(strtold_l(text, end, locale));
}
std::to_chars_result scientificChars(char* first, char* last, Extended v, int precision) {
#if defined(__EMSCRIPTEN__)
    // Emscripten's C++ library has no floating-point to_chars; its printf
    // writes long double with the same digits.
    const int written =
        std::snprintf(first, static_cast<std::size_t>(last - first), "%.*Le", precision, native(v));
    // snprintf counts the characters without the terminating null, so a count equal to the space
    // means the text was cut.
    if (written < 0 || written >= last - first) return {last, std::errc::value_too_large};
    return {first + written, std::errc{}};
#else
    return std::to_chars(first, last, native(v), std::chars_format::scientific, precision);
#endif
}

}  // namespace clib
#endif
