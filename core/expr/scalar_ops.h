#pragma once
// The operations of the expression language on extended values, with the
// faults of the built-in functions' arithmetic: overflow, division by zero
// and an invalid operation (also a function outside its domain). A quiet
// NaN operand passes through without a fault, as in ext::.
#include <cstdint>
#include <cstring>

#include "core/math/checked_arith.h"
#include "core/math/cos_kernel.h"
#include "core/math/extended.h"
#include "core/math/math_library.h"

namespace expr::ops {

// The four operations as ext:: has them, with their common case inline: a
// finite result is what ext:: returns too, without a fault (a fault always
// comes with an infinite or NaN result). Anything else goes to ext::,
// which computes the same result again and raises the fault. r - r is 0
// for a finite r and NaN otherwise; comparing it with itself tells which
// without loading a constant (one compare and one branch on the x87 unit).
[[gnu::always_inline]] inline bool finite(Extended r) {
    const Extended d = r - r;
    return d == d;
}

[[gnu::always_inline]] inline Extended add(Extended a, Extended b) {
    const Extended r = a + b;
    return finite(r) ? r : ext::add(a, b);
}

[[gnu::always_inline]] inline Extended sub(Extended a, Extended b) {
    const Extended r = a - b;
    return finite(r) ? r : ext::sub(a, b);
}

[[gnu::always_inline]] inline Extended mul(Extended a, Extended b) {
    const Extended r = a * b;
    return finite(r) ? r : ext::mul(a, b);
}

[[gnu::always_inline]] inline Extended div(Extended a, Extended b) {
    const Extended r = a / b;
    return finite(r) ? r : ext::div(a, b);
}

// exp and cos exactly as inside f1..f3: the argument rounded to double
// (beyond the double range that is an overflow), the math library's
// correctly rounded extended result and its range behaviour.
// Inline: they are most of what f1..f3 typed out compute.
inline Extended exp(Extended a) { return mathlib::exp(ext::toDouble(a)); }
inline Extended cos(Extended a) { return mathlib::cos(ext::toDouble(a)); }

// cos(a) as cos above and sin(a) as sin below, from one argument
// reduction, where a is a double of the kernel's range and both roundings
// are decided there (true; no fault is possible then); otherwise false,
// and the caller computes them apart.
inline bool cosSin(Extended a, Extended& c, Extended& s) {
    const double d = static_cast<double>(a);
    return static_cast<Extended>(d) == a && mathlib::detail::cosSinRounded(d, c, s);
}

// The other functions at extended precision (argument and result).
Extended sin(Extended a);
Extended tan(Extended a);
Extended ln(Extended a);    // 0: division by zero; below 0: invalid
Extended log(Extended a);   // base 10, as ln
Extended sqrt(Extended a);  // below 0: invalid
Extended abs(Extended a);
Extended atan(Extended a);
Extended asin(Extended a);  // outside [-1, 1]: invalid
Extended acos(Extended a);  // outside [-1, 1]: invalid
Extended sinh(Extended a);
Extended cosh(Extended a);
Extended tanh(Extended a);

// The smaller and the larger value; a NaN operand is an invalid operation,
// as in the program's other comparisons.
Extended min(Extended a, Extended b);
Extended max(Extended a, Extended b);

// x^y. An integer y (of any size) is repeated multiplication in checked
// arithmetic, by squaring: x^n = product of the x^(2^k) of n's binary
// digits, lowest first; x^-n = 1 / x^n; x^0 = 1. Any other y is
// exp(y * ln x) in extended, invalid for x < 0; 0^y is 0 for y > 0 and a
// division by zero for y < 0.
Extended power(Extended x, Extended y);

// Whether y is a finite whole number, the case power treats as repeated
// multiplication.
bool isInteger(Extended y);

// A finite whole number read from its bits, without a conversion (which
// on the x87 unit would switch the rounding mode twice): its magnitude is
// q * 2^k, with k = 0 below 2^64.
struct Whole {
    bool whole = false;
    bool negative = false;  // below zero (-0 is not)
    std::uint64_t q = 0;
    int k = 0;
};

inline Whole wholeOf(Extended y) {
    const ext::Bits bits = ext::bitsOf(y);
    const std::uint64_t mantissa = bits.mantissa;
    const std::uint16_t signExponent = bits.signExponent;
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
Extended wholePower(Extended x, const Whole& y);

}  // namespace expr::ops
