#pragma once
// The operations of the expression language on extended values, with the
// faults of the built-in functions' arithmetic: overflow, division by zero
// and an invalid operation (also a function outside its domain). A quiet
// NaN operand passes through without a fault, as in ext::.
#include "core/math/checked_arith.h"
#include "core/math/math_library.h"

namespace expr::ops {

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

}  // namespace expr::ops
