#pragma once
// Extended-precision arithmetic that raises the faults an unmasked x87 unit
// would raise: invalid operation, division by zero and overflow. The fast
// path costs one finiteness test of the result; the operands are looked at
// only when the result is not finite.
#include <cmath>
#include <limits>

#include "core/math/arithmetic_fault.h"

namespace ext {

using Kind = ArithmeticFault::Kind;

[[noreturn]] inline void raise(Kind kind) { throw ArithmeticFault(kind); }

// A non-finite result of finite operands can only be an overflow.
inline long double checkedResult(long double r, long double x, long double y) {
    if (std::isinf(r) && std::isfinite(x) && std::isfinite(y)) raise(Kind::Overflow);
    return r;
}

inline long double add(long double x, long double y) {
    const long double r = x + y;
    if (std::isfinite(r)) return r;
    if (std::isnan(r) && !std::isnan(x) && !std::isnan(y)) raise(Kind::InvalidOperation);  // inf - inf
    return checkedResult(r, x, y);
}

inline long double sub(long double x, long double y) { return add(x, -y); }

inline long double mul(long double x, long double y) {
    const long double r = x * y;
    if (std::isfinite(r)) return r;
    if (std::isnan(r) && !std::isnan(x) && !std::isnan(y)) raise(Kind::InvalidOperation);  // 0 * inf
    return checkedResult(r, x, y);
}

inline long double div(long double x, long double y) {
    if (std::isnan(x) || std::isnan(y)) return x / y;  // quiet NaNs pass silently
    if (y == 0) {
        if (x == 0) raise(Kind::InvalidOperation);          // 0 / 0
        if (std::isfinite(x)) raise(Kind::DivisionByZero);  // x / 0
        return x / y;                                       // inf / 0 = inf
    }
    if (std::isinf(x) && std::isinf(y)) raise(Kind::InvalidOperation);  // inf / inf
    return checkedResult(x / y, x, y);
}

// Storing an extended value into a double: a finite value beyond the double
// range overflows; infinities and NaNs are stored as they are.
inline double toDouble(long double v) {
    const double d = static_cast<double>(v);
    if (std::isinf(d) && std::isfinite(v)) raise(Kind::Overflow);
    return d;
}

// Ordered comparisons: a NaN operand is an invalid operation.
inline bool lessEqual(long double x, long double y) {
    if (std::isnan(x) || std::isnan(y)) raise(Kind::InvalidOperation);
    return x <= y;
}

inline bool greaterEqual(long double x, long double y) { return lessEqual(y, x); }

}  // namespace ext
