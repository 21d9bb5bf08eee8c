#pragma once
// The C library's extended functions that the program has no correctly
// rounded version of yet: the typed functions' sin, tan, ln, log, sqrt,
// atan, asin, acos, sinh, cosh, tanh and x^y, the logarithms the
// convergence order fits take, strtold_l's decimal text to extended and
// to_chars' scientific text of an extended value. Where Extended is the x87 unit's type they
// are the library's long double functions; with the portable type the
// value goes to the library's long double and back, which gives the same
// digits where long double is the x87 format (the portable test build on
// x86-64) and close ones elsewhere.
#include "core/math/extended.h"

#include <charconv>

#include <locale.h>
#include <stdlib.h>

#if defined(ROWNANIA_X87_EXTENDED)
#include <cmath>
#endif

namespace clib {

#if defined(ROWNANIA_X87_EXTENDED)
inline Extended sin(Extended a) { return std::sin(a); }
inline Extended tan(Extended a) { return std::tan(a); }
inline Extended log(Extended a) { return std::log(a); }
inline Extended log10(Extended a) { return std::log10(a); }
inline Extended sqrt(Extended a) { return std::sqrt(a); }
inline Extended atan(Extended a) { return std::atan(a); }
inline Extended asin(Extended a) { return std::asin(a); }
inline Extended acos(Extended a) { return std::acos(a); }
inline Extended sinh(Extended a) { return std::sinh(a); }
inline Extended cosh(Extended a) { return std::cosh(a); }
inline Extended tanh(Extended a) { return std::tanh(a); }
inline Extended exp(Extended a) { return std::exp(a); }
inline Extended pow(Extended a, Extended b) { return std::pow(a, b); }
inline Extended strtoext(const char* text, char** end, locale_t locale) {
    return strtold_l(text, end, locale);
}
inline std::to_chars_result scientificChars(char* first, char* last, Extended v, int precision) {
    return std::to_chars(first, last, v, std::chars_format::scientific, precision);
}
#else
Extended sin(Extended a);
Extended tan(Extended a);
Extended log(Extended a);
Extended log10(Extended a);
Extended sqrt(Extended a);
Extended atan(Extended a);
Extended asin(Extended a);
Extended acos(Extended a);
Extended sinh(Extended a);
Extended cosh(Extended a);
Extended tanh(Extended a);
Extended exp(Extended a);
Extended pow(Extended a, Extended b);
Extended strtoext(const char* text, char** end, locale_t locale);
std::to_chars_result scientificChars(char* first, char* last, Extended v, int precision);
#endif

}  // namespace clib
