#pragma once
// Extended values in tests that run with both implementations of the
// extended type: a long double literal's value from its text, the exact
// MPFR number of an extended value, and the portable type on a stream, as
// the x87 build's long double prints.
#include <gtest/gtest.h>
#include <mpfr.h>

#include <cstdint>
#include <cstdio>
#include <ostream>
#include <stdexcept>
#include <string>

#include "core/math/extended.h"
#include "core/math/mpfr_extended.h"

// The text rounded to nearest even in the extended format, the value the
// compiler gives a long double literal of that text for the x87 unit:
// "0.1", "1e-4000", "0x1p-16444". Read at 512 bits first and rounded to the
// format from there: no decimal text of a test lies within 2^-512 of a
// midpoint between two extended values without being one.
inline Extended literal(const char* text) {
    mpfr_t v;
    mpfr_init2(v, 512);
    char* end = nullptr;
    mpfr_strtofr(v, text, &end, 0, MPFR_RNDN);
    const bool whole = end != text && *end == '\0';
    const Extended result = mathlib::extendedOf(v);
    mpfr_clear(v);
    if (!whole) throw std::invalid_argument(std::string("not a number: ") + text);
    return result;
}

// out = v exactly (out needs 64 bits or more).
inline void setMpfr(mpfr_ptr out, Extended v) {
    if (ext::isnan(v)) {
        mpfr_set_nan(out);
        return;
    }
    if (ext::isinf(v)) {
        mpfr_set_inf(out, ext::signbit(v) ? -1 : 1);
        return;
    }
    const ext::Bits b = ext::bitsOf(v);
    const int field = b.signExponent & ext::kExponentMask;
    mpfr_set_ui(out, static_cast<unsigned long>(b.mantissa >> 32), MPFR_RNDN);
    mpfr_mul_2ui(out, out, 32, MPFR_RNDN);
    mpfr_add_ui(out, out, static_cast<unsigned long>(b.mantissa & 0xffffffffu), MPFR_RNDN);
    // a subnormal's field 0 stands for the exponent of field 1
    mpfr_mul_2si(out, out, (field == 0 ? 1 : field) - ext::kExponentBias - 63, MPFR_RNDN);
    if (ext::signbit(v)) mpfr_neg(out, out, MPFR_RNDN);
}

// The fields of a value, "3fff:8000000000000000" for 1.
inline std::string bitsText(Extended v) {
    const ext::Bits b = ext::bitsOf(v);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04x:%016llx", b.signExponent,
                  static_cast<unsigned long long>(b.mantissa));
    return buffer;
}

#if !defined(ROWNANIA_X87_EXTENDED)
// A failed check shows the value to double's digits (in the stream's
// format, hexadecimal after std::hexfloat) and its bits.
inline std::ostream& operator<<(std::ostream& os, const SoftExtended& v) {
    return os << static_cast<double>(v) << " (" << bitsText(v) << ')';
}
#endif
