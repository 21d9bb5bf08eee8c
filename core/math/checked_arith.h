#pragma once
// Extended-precision arithmetic that raises the faults an unmasked x87 unit
// would raise: invalid operation, division by zero and overflow. The fast
// path costs one finiteness test of the result; the operands are looked at
// only when the result is not finite.
#include <cmath>
#include <limits>

#include "core/math/arithmetic_fault.h"
#include "core/math/extended.h"

namespace ext {

using Kind = ArithmeticFault::Kind;

[[noreturn]] inline void raise(Kind kind) { throw ArithmeticFault(kind); }

// A non-finite result of finite operands can only be an overflow.
inline Extended checkedResult(Extended r, Extended x, Extended y) {
    if (ext::isinf(r) && ext::isfinite(x) && ext::isfinite(y)) raise(Kind::Overflow);
    return r;
}

inline Extended add(Extended x, Extended y) {
    const Extended r = x + y;
    if (ext::isfinite(r)) return r;
    if (ext::isnan(r) && !ext::isnan(x) && !ext::isnan(y)) raise(Kind::InvalidOperation);  // inf - inf
    return checkedResult(r, x, y);
}

inline Extended sub(Extended x, Extended y) { return add(x, -y); }

inline Extended mul(Extended x, Extended y) {
    const Extended r = x * y;
    if (ext::isfinite(r)) return r;
    if (ext::isnan(r) && !ext::isnan(x) && !ext::isnan(y)) raise(Kind::InvalidOperation);  // 0 * inf
    return checkedResult(r, x, y);
}

inline Extended div(Extended x, Extended y) {
    if (ext::isnan(x) || ext::isnan(y)) return x / y;  // quiet NaNs pass silently
    if (y == 0) {
        if (x == 0) raise(Kind::InvalidOperation);          // 0 / 0
        if (ext::isfinite(x)) raise(Kind::DivisionByZero);  // x / 0
        return x / y;                                       // inf / 0 = inf
    }
    if (ext::isinf(x) && ext::isinf(y)) raise(Kind::InvalidOperation);  // inf / inf
    return checkedResult(x / y, x, y);
}

// Storing an extended value into a double: a finite value beyond the double
// range overflows; infinities and NaNs are stored as they are.
inline double toDouble(Extended v) {
    const double d = static_cast<double>(v);
    if (std::isinf(d) && ext::isfinite(v)) raise(Kind::Overflow);
    return d;
}

// Ordered comparisons: a NaN operand is an invalid operation.
inline bool lessEqual(Extended x, Extended y) {
    if (ext::isnan(x) || ext::isnan(y)) raise(Kind::InvalidOperation);
    return x <= y;
}

inline bool greaterEqual(Extended x, Extended y) { return lessEqual(y, x); }

}  // namespace ext
