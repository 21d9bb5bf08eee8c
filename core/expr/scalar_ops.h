#pragma once
// The operations of the expression language on extended values, with the
// faults of the built-in functions' arithmetic: overflow, division by zero
// and an invalid operation (also a function outside its domain). A quiet
// NaN operand passes through without a fault, as in ext::.
#include <cstdint>
#include <cstring>

#include "core/math/checked_arith.h"
#include "core/math/math_library.h"

namespace expr::ops {

// The four operations as ext:: has them, with their common case inline: a
// finite result is what ext:: returns too, without a fault (a fault always
// comes with an infinite or NaN result). Anything else goes to ext::,
// which computes the same result again and raises the fault. r - r == 0
// tells a finite r without loading an extended constant.
[[gnu::always_inline]] inline bool finite(long double r) { return r - r == 0; }

[[gnu::always_inline]] inline long double add(long double a, long double b) {
    const long double r = a + b;
    return finite(r) ? r : ext::add(a, b);
}

[[gnu::always_inline]] inline long double sub(long double a, long double b) {
    const long double r = a - b;
    return finite(r) ? r : ext::sub(a, b);
}

[[gnu::always_inline]] inline long double mul(long double a, long double b) {
    const long double r = a * b;
    return finite(r) ? r : ext::mul(a, b);
}

[[gnu::always_inline]] inline long double div(long double a, long double b) {
    const long double r = a / b;
    return finite(r) ? r : ext::div(a, b);
}

// exp and cos exactly as inside f1..f3: the argument rounded to double
// (beyond the double range that is an overflow), the math library's
// correctly rounded extended result and its range behaviour.
// Inline: they are most of what f1..f3 typed out compute.
inline long double exp(long double a) { return mathlib::exp(ext::toDouble(a)); }
inline long double cos(long double a) { return mathlib::cos(ext::toDouble(a)); }

// The other functions at extended precision (argument and result).
long double sin(long double a);
long double tan(long double a);
long double ln(long double a);    // 0: division by zero; below 0: invalid
long double log(long double a);   // base 10, as ln
long double sqrt(long double a);  // below 0: invalid
long double abs(long double a);
long double atan(long double a);
long double asin(long double a);  // outside [-1, 1]: invalid
long double acos(long double a);  // outside [-1, 1]: invalid
long double sinh(long double a);
long double cosh(long double a);
long double tanh(long double a);

// The smaller and the larger value; a NaN operand is an invalid operation,
// as in the program's other comparisons.
long double min(long double a, long double b);
long double max(long double a, long double b);

// x^y. An integer y (of any size) is repeated multiplication in checked
// arithmetic, by squaring: x^n = product of the x^(2^k) of n's binary
// digits, lowest first; x^-n = 1 / x^n; x^0 = 1. Any other y is
// exp(y * ln x) in extended, invalid for x < 0; 0^y is 0 for y > 0 and a
// division by zero for y < 0.
long double power(long double x, long double y);

// Whether y is a finite whole number, the case power treats as repeated
// multiplication.
bool isInteger(long double y);

// A finite whole number read from its bits, without a conversion (which
// on the x87 unit would switch the rounding mode twice): its magnitude is
// q * 2^k, with k = 0 below 2^64.
struct Whole {
    bool whole = false;
    bool negative = false;  // below zero (-0 is not)
    std::uint64_t q = 0;
    int k = 0;
};

inline Whole wholeOf(long double y) {
    std::uint64_t mantissa;
    std::uint16_t signExponent;
    std::memcpy(&mantissa, &y, sizeof mantissa);
    std::memcpy(&signExponent, reinterpret_cast<const char*>(&y) + sizeof mantissa, sizeof signExponent);
    const int field = signExponent & 0x7fff;
    if (field == 0x7fff) return {};  // infinity or NaN
    if (mantissa == 0) return {true, false, 0, 0};
    const int e = field - 16383;  // y = mantissa * 2^(e - 63)
    if (e < 0) return {};
    const bool negative = (signExponent & 0x8000) != 0;
    if (e >= 63) return {true, negative, mantissa, e - 63};
    const int shift = 63 - e;
    if ((mantissa & ((std::uint64_t{1} << shift) - 1)) != 0) return {};
    return {true, negative, mantissa >> shift, 0};
}

// x^y for a whole y (not NaN): the integer branch of power.
long double wholePower(long double x, const Whole& y);

}  // namespace expr::ops
