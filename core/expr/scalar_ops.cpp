#include "core/expr/scalar_ops.h"

#include <cmath>
#include <cstdint>

#include "core/math/rounded_functions.h"

namespace expr::ops {
namespace {

using ext::Kind;
using ext::raise;

// A non-finite result of a finite or infinite argument: NaN from a number
// is an invalid operation (a value outside the domain), infinity from a
// finite number an overflow.
long double checked(long double r, long double a) {
    if (std::isfinite(r)) return r;
    if (std::isnan(r)) {
        if (!std::isnan(a)) raise(Kind::InvalidOperation);
    } else if (std::isfinite(a)) {
        raise(Kind::Overflow);
    }
    return r;
}

// x^n for a whole n >= 0 below 2^64, lowest binary digit first. The square
// is only taken while digits remain, so it cannot overflow where the
// result would not. The first factor is the square itself (1 * s is s,
// bit for bit and without a fault).
long double powerBySquaring(long double x, std::uint64_t n) {
    if (n == 0) return 1.0L;
    long double square = x;
    for (; (n & 1) == 0; n >>= 1) square = ext::mul(square, square);
    long double result = square;
    for (n >>= 1; n != 0; n >>= 1) {
        square = ext::mul(square, square);
        if (n & 1) result = ext::mul(result, square);
    }
    return result;
}

// x^m for a whole m = q * 2^k >= 0 (q below 2^64): x^m = (x^q) squared k
// times. The squaring stops once the value no longer changes (0, 1,
// infinity); otherwise it overflows or underflows to 0 within a few
// hundred steps.
long double unsignedPower(long double x, std::uint64_t q, int k) {
    long double r = powerBySquaring(x, q);
    for (; k > 0; --k) {
        if (r == 0 || r == 1 || std::isinf(r)) break;
        r = ext::mul(r, r);
    }
    return r;
}

}  // namespace

long double wholePower(long double x, const Whole& y) {
    if (!y.negative) return unsignedPower(x, y.q, y.k);
    long double denominator;
    try {
        denominator = unsignedPower(x, y.q, y.k);
    } catch (const ArithmeticFault& fault) {
        // x^|n| beyond the range: its reciprocal lies below it, and taking
        // the reciprocal first keeps it from overflowing on the way.
        if (fault.kind() != Kind::Overflow) throw;
        return unsignedPower(ext::div(1.0L, x), y.q, y.k);
    }
    return ext::div(1.0L, denominator);
}

long double sin(long double a) { return checked(mathlib::sin(a), a); }
long double tan(long double a) { return checked(mathlib::tan(a), a); }

long double ln(long double a) {
    if (a == 0) raise(Kind::DivisionByZero);
    return checked(mathlib::ln(a), a);
}

long double log(long double a) {
    if (a == 0) raise(Kind::DivisionByZero);
    return checked(mathlib::log10(a), a);
}

long double sqrt(long double a) { return checked(mathlib::sqrt(a), a); }
long double abs(long double a) { return std::fabs(a); }
long double atan(long double a) { return checked(mathlib::atan(a), a); }
long double asin(long double a) { return checked(mathlib::asin(a), a); }
long double acos(long double a) { return checked(mathlib::acos(a), a); }
long double sinh(long double a) { return checked(mathlib::sinh(a), a); }
long double cosh(long double a) { return checked(mathlib::cosh(a), a); }
long double tanh(long double a) { return checked(mathlib::tanh(a), a); }

long double min(long double a, long double b) { return ext::lessEqual(a, b) ? a : b; }
long double max(long double a, long double b) { return ext::greaterEqual(a, b) ? a : b; }

bool isInteger(long double y) { return wholeOf(y).whole; }

long double power(long double x, long double y) {
    if (std::isnan(x) || std::isnan(y)) return x + y;  // a quiet NaN passes
    if (const Whole whole = wholeOf(y); whole.whole) return wholePower(x, whole);
    if (x < 0) raise(Kind::InvalidOperation);
    if (x == 0) {
        if (y > 0) return 0.0L;
        raise(Kind::DivisionByZero);
    }
    // y ln x decides the faults (0 times an infinite y, an overflowing
    // product); a finite one gives the correctly rounded x^y
    const long double t = ext::mul(y, mathlib::ln(x));
    if (std::isinf(t)) return t > 0 ? t : 0.0L;
    return checked(mathlib::pow(x, y), t);
}

}  // namespace expr::ops
