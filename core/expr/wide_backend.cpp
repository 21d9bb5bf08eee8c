#include "core/expr/wide_backend.h"

#include <cmath>

namespace expr {

namespace {

using Kind = ArithmeticFault::Kind;
using wide::Float;

// The largest binary exponent of an extended value (with the mantissa in
// [1/2, 1)).
constexpr std::int64_t kExtendedMaxExponent = 16384;

// MPFR's smallest exponent in its default range.
constexpr std::int64_t kMinExponent = 1 - (std::int64_t{1} << 30);

// v as MPFR's default range holds it: below its smallest exponent rounded
// to nearest, to 0 or to the smallest value 2^(kMinExponent - 1), a tie to 0.
Float settled(const Float& v) {
    if (!v.isFinite() || v.isZero() || v.exponent() >= kMinExponent) return v;
    const Float smallest = Float::fromInt(1).scaled(kMinExponent - 1);
    const Float half = smallest.scaled(-1);
    const Float magnitude = wide::fabs(v);
    Float r = half < magnitude ? smallest : Float();
    return v.isNegative() ? -r : r;
}

std::optional<Kind> rangeFault(const Float& v) {
    if (v.isInf()) return Kind::Overflow;
    if (v.isFinite() && !v.isZero() && v.exponent() > kExtendedMaxExponent) return Kind::Overflow;
    return std::nullopt;
}

// The fault of `result`, made of operands that were NaN or not, finite or
// not; `exactInfinity` when an infinite result is exact (a division by 0).
std::optional<Kind> faultOf(const Float& result, bool operandWasNan, bool operandsFinite,
                            bool exactInfinity) {
    if (result.isNaN()) return operandWasNan ? std::nullopt : std::optional<Kind>(Kind::InvalidOperation);
    if (result.isInf()) {
        if (!operandsFinite) return std::nullopt;
        return exactInfinity ? Kind::DivisionByZero : Kind::Overflow;
    }
    return rangeFault(result);
}

Float unaryValue(Op op, const Float& a) {
    switch (op) {
        case Op::Exp:
            return wide::exp(a);
        case Op::Cos:
            return wide::cos(a);
        case Op::Sin:
            return wide::sin(a);
        case Op::Tan:
            return wide::tan(a);
        case Op::Ln:
            return wide::ln(a);
        case Op::Log:
            return wide::log10(a);
        case Op::Sqrt:
            return wide::sqrt(a);
        case Op::Abs:
            return wide::fabs(a);
        case Op::Atan:
            return wide::atan(a);
        case Op::Asin:
            return wide::asin(a);
        case Op::Acos:
            return wide::acos(a);
        case Op::Sinh:
            return wide::sinh(a);
        case Op::Cosh:
            return wide::cosh(a);
        case Op::Tanh:
            return wide::tanh(a);
        default:
            return -a;
    }
}

// The whole number y is, when it is one of 64 bits.
std::optional<std::int64_t> wholeOf(const Float& y) {
    if (!y.isFinite()) return std::nullopt;
    const double d = y.toDouble();
    if (!(std::fabs(d) < 0x1p62) || d != std::trunc(d)) return std::nullopt;
    const auto n = static_cast<std::int64_t>(d);
    if (!(Float::fromInt(n) == y)) return std::nullopt;
    return n;
}

// x^y: a whole y by exact powers, 0 to a negative power infinite.
Float power(const Float& x, const Float& y) {
    if (!x.isNaN()) {
        if (const auto n = wholeOf(y)) {
            if (x.isZero() && *n < 0) return Float::infinity(x.isNegative() && *n % 2 != 0);
            return wide::powInt(x, *n);
        }
    }
    return wide::pow(x, y);
}

Float binaryValue(Op op, const Float& a, const Float& b) {
    switch (op) {
        case Op::Add:
            return a + b;
        case Op::Sub:
            return a - b;
        case Op::Mul:
            return a * b;
        case Op::Div:
            return a / b;
        default:
            return power(a, b);
    }
}

}  // namespace

Float WideBackend::e() const { return wide::exp(Float::fromInt(1)); }

Float WideBackend::fromDecimal(std::string_view text) const { return settled(Float::fromDecimal(text)); }

std::optional<Kind> WideBackend::unary(Op op, Float& a) const {
    const bool finite = a.isFinite();
    const bool nan = a.isNaN();
    const bool zero = a.isZero();
    a = settled(unaryValue(op, a));
    return faultOf(a, nan, finite, zero && (op == Op::Ln || op == Op::Log));
}

std::optional<Kind> WideBackend::binary(Op op, Float& a, const Float& b) const {
    const bool finite = a.isFinite() && b.isFinite();
    const bool nan = a.isNaN() || b.isNaN();
    const bool exact = b.isZero() ? op == Op::Div : op == Op::Pow && a.isZero() && b < Float();
    a = settled(binaryValue(op, a, b));
    return faultOf(a, nan, finite, exact);
}

// x as it is given passes as NaN or infinite; a number of the text is
// infinite where it overflowed.
std::optional<Kind> WideBackend::checkRange(const Float& v, bool fromText) const {
    if (v.isNaN()) return fromText ? std::optional<Kind>(Kind::InvalidOperation) : std::nullopt;
    if (v.isInf() && !fromText) return std::nullopt;
    return rangeFault(v);
}

}  // namespace expr
