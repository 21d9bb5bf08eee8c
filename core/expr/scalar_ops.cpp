#include "core/expr/scalar_ops.h"

#include <cstdint>

#include "core/math/rounded_functions.h"

namespace expr::ops {
namespace {

using ext::Kind;
using ext::raise;

// A non-finite result of a finite or infinite argument: NaN from a number
// is an invalid operation (a value outside the domain), infinity from a
// finite number an overflow.
Extended checked(Extended r, Extended a) {
    if (ext::isfinite(r)) return r;
    if (ext::isnan(r)) {
        if (!ext::isnan(a)) raise(Kind::InvalidOperation);
    } else if (ext::isfinite(a)) {
        raise(Kind::Overflow);
    }
    return r;
}

// x^n for a whole n >= 0 below 2^64, lowest binary digit first. The square
// is only taken while digits remain, so it cannot overflow where the
// result would not. The first factor is the square itself (1 * s is s,
// bit for bit and without a fault).
Extended powerBySquaring(Extended x, std::uint64_t n) {
    if (n == 0) return Extended(1.0);
    Extended square = x;
    for (; (n & 1) == 0; n >>= 1) square = ext::mul(square, square);
    Extended result = square;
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
Extended unsignedPower(Extended x, std::uint64_t q, int k) {
    Extended r = powerBySquaring(x, q);
    for (; k > 0; --k) {
        if (r == 0 || r == 1 || ext::isinf(r)) break;
        r = ext::mul(r, r);
    }
    return r;
}

}  // namespace

Extended wholePower(Extended x, const Whole& y) {
    if (!y.negative) return unsignedPower(x, y.q, y.k);
    Extended denominator;
    try {
        denominator = unsignedPower(x, y.q, y.k);
    } catch (const ArithmeticFault& fault) {
        // x^|n| beyond the range: its reciprocal lies below it, and taking
        // the reciprocal first keeps it from overflowing on the way.
        if (fault.kind() != Kind::Overflow) throw;
        return unsignedPower(ext::div(Extended(1.0), x), y.q, y.k);
    }
    return ext::div(Extended(1.0), denominator);
}

Extended sin(Extended a) { return checked(mathlib::sin(a), a); }
Extended tan(Extended a) { return checked(mathlib::tan(a), a); }

Extended ln(Extended a) {
    if (a == 0) raise(Kind::DivisionByZero);
    return checked(mathlib::ln(a), a);
}

Extended log(Extended a) {
    if (a == 0) raise(Kind::DivisionByZero);
    return checked(mathlib::log10(a), a);
}

Extended sqrt(Extended a) { return checked(mathlib::sqrt(a), a); }
Extended abs(Extended a) { return ext::fabs(a); }
Extended atan(Extended a) { return checked(mathlib::atan(a), a); }
Extended asin(Extended a) { return checked(mathlib::asin(a), a); }
Extended acos(Extended a) { return checked(mathlib::acos(a), a); }
Extended sinh(Extended a) { return checked(mathlib::sinh(a), a); }
Extended cosh(Extended a) { return checked(mathlib::cosh(a), a); }
Extended tanh(Extended a) { return checked(mathlib::tanh(a), a); }

Extended min(Extended a, Extended b) { return ext::lessEqual(a, b) ? a : b; }
Extended max(Extended a, Extended b) { return ext::greaterEqual(a, b) ? a : b; }

bool isInteger(Extended y) { return wholeOf(y).whole; }

Extended power(Extended x, Extended y) {
    if (ext::isnan(x) || ext::isnan(y)) return x + y;  // a quiet NaN passes
    if (const Whole whole = wholeOf(y); whole.whole) return wholePower(x, whole);
    if (x < 0) raise(Kind::InvalidOperation);
    if (x == 0) {
        if (y > 0) return Extended(0.0);
        raise(Kind::DivisionByZero);
    }
    // y ln x decides the faults (0 times an infinite y, an overflowing
    // product); a finite one gives the correctly rounded x^y
    const Extended t = ext::mul(y, mathlib::ln(x));
    if (ext::isinf(t)) return t > 0 ? t : Extended(0.0);
    return checked(mathlib::pow(x, y), t);
}

}  // namespace expr::ops
