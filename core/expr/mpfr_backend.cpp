/*
 * Implements the MPFR number and the backend that the reference evaluator calls. MpfrNumber owns
 * one mpfr_t, which it initializes on construction and clears on destruction, and each free
 * operator rounds its result to the larger precision of its two operands. MpfrBackend's unary and
 * binary operations work in place on their first operand and pick the MPFR function by Op. Each
 * first clears MPFR's exception flags, so faultOf sees only the flags that this one operation
 * raised. A fault comes back as an optional Kind instead of being thrown: a division by zero, an
 * invalid operation on non-NaN inputs, or an overflow, which includes an exponent beyond the
 * extended bound.
 */
#include "core/expr/mpfr_backend.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/math/mpfr_extended.h"

namespace expr {

namespace {

constexpr mpfr_rnd_t kRnd = MPFR_RNDN;

// The largest binary exponent of an extended value (MPFR's exponent, with
// the mantissa in [1/2, 1)).
constexpr mpfr_exp_t kExtendedMaxExponent = 16384;

using Kind = ArithmeticFault::Kind;

// The fault an operation on non-NaN operands flagged, and an overflow for
// a value beyond the extended range: the evaluator's own bound, which also
// keeps cos and sin from reducing arguments of billions of bits (MPFR's own
// range reaches 2^(2^62)).
std::optional<Kind> faultOf(mpfr_srcptr value, bool operandWasNan) {
    // The flags are checked in a fixed order, so when several are raised, division by zero wins
    // over invalid, and invalid wins over overflow.
    if (mpfr_divby0_p()) return Kind::DivisionByZero;
    // A NaN that comes from a NaN operand passes silently. Only a NaN newly made from numbers,
    // such as sqrt(-1) or 0/0, counts as an invalid operation.
    if (mpfr_nanflag_p() && !operandWasNan) return Kind::InvalidOperation;
    if (mpfr_overflow_p()) return Kind::Overflow;
    // mpfr_regular_p excludes zero, infinity and NaN, whose exponent means nothing. For example,
    // 2^16384 = 0.5*2^16385 has exponent 16385 and overflows, while 2^16383 has exponent 16384 and
    // passes.
    if (mpfr_regular_p(value) && mpfr_get_exp(value) > kExtendedMaxExponent) return Kind::Overflow;
    return std::nullopt;
}

using Unary = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);
using Binary = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t);

// Maps a one-operand Op to its MPFR function. Every Op not listed, Neg among them, gets mpfr_neg.
Unary unaryOf(Op op) {
    switch (op) {
        case Op::Exp:
            return mpfr_exp;
        case Op::Cos:
            return mpfr_cos;
        case Op::Sin:
            return mpfr_sin;
        case Op::Tan:
            return mpfr_tan;
        case Op::Ln:
            return mpfr_log;
        case Op::Log:
            return mpfr_log10;
        case Op::Sqrt:
            return mpfr_sqrt;
        case Op::Abs:
            return mpfr_abs;
        case Op::Atan:
            return mpfr_atan;
        case Op::Asin:
            return mpfr_asin;
        case Op::Acos:
            return mpfr_acos;
        case Op::Sinh:
            return mpfr_sinh;
        case Op::Cosh:
            return mpfr_cosh;
        case Op::Tanh:
            return mpfr_tanh;
        default:
            return mpfr_neg;
    }
}

// Every Op other than the four basic operations gets mpfr_pow.
Binary binaryOf(Op op) {
    switch (op) {
        case Op::Add:
            return mpfr_add;
        case Op::Sub:
            return mpfr_sub;
        case Op::Mul:
            return mpfr_mul;
        case Op::Div:
            return mpfr_div;
        default:
            return mpfr_pow;
    }
}

// The result takes the larger precision, so a 53-bit number times a 200-bit number is rounded
// once, to 200 bits. These operators neither clear nor read the fault flags.
MpfrNumber applied(Binary f, const MpfrNumber& a, const MpfrNumber& b) {
    MpfrNumber r(std::max(a.precision(), b.precision()));
    f(r.get(), a.get(), b.get(), kRnd);
    return r;
}

}  // namespace

// mpfr_init2 leaves the value as NaN, so it is set to +0 to make a fresh number a real zero.
MpfrNumber::MpfrNumber(mpfr_prec_t precision) {
    mpfr_init2(v_, precision);
    mpfr_set_zero(v_, 1);
}

MpfrNumber::~MpfrNumber() { mpfr_clear(v_); }

MpfrNumber::MpfrNumber(const MpfrNumber& other) {
    mpfr_init2(v_, other.precision());
    mpfr_set(v_, other.v_, kRnd);
}

// The moved-from number keeps a number of the smallest precision, which
// its destructor clears.
MpfrNumber::MpfrNumber(MpfrNumber&& other) noexcept {
    mpfr_init2(v_, MPFR_PREC_MIN);
    mpfr_swap(v_, other.v_);
}

// The precision is adopted before the value is copied, so the copy is exact. The self-check
// matters because mpfr_set_prec discards the current value.
MpfrNumber& MpfrNumber::operator=(const MpfrNumber& other) {
    if (this != &other) {
        mpfr_set_prec(v_, other.precision());
        mpfr_set(v_, other.v_, kRnd);
    }
    return *this;
}

// Swapping leaves the source holding this number's old value, which the source's own destructor
// then clears.
MpfrNumber& MpfrNumber::operator=(MpfrNumber&& other) noexcept {
    mpfr_swap(v_, other.v_);
    return *this;
}

// A double converts exactly whenever precision is at least 53 bits; below that, it is rounded to
// nearest.
MpfrNumber MpfrNumber::fromDouble(double v, mpfr_prec_t precision) {
    MpfrNumber r(precision);
    mpfr_set_d(r.v_, v, kRnd);
    return r;
}

MpfrNumber MpfrNumber::fromMpfr(mpfr_srcptr v, mpfr_prec_t precision) {
    MpfrNumber r(precision);
    mpfr_set(r.v_, v, kRnd);
    return r;
}

Extended MpfrNumber::toExtended() const { return mathlib::extendedOf(v_); }

double MpfrNumber::toDouble() const { return mpfr_get_d(v_, kRnd); }

MpfrNumber MpfrNumber::operator-() const {
    MpfrNumber r(precision());
    mpfr_neg(r.v_, v_, kRnd);
    return r;
}

MpfrNumber operator+(const MpfrNumber& a, const MpfrNumber& b) { return applied(mpfr_add, a, b); }
MpfrNumber operator-(const MpfrNumber& a, const MpfrNumber& b) { return applied(mpfr_sub, a, b); }
MpfrNumber operator*(const MpfrNumber& a, const MpfrNumber& b) { return applied(mpfr_mul, a, b); }
MpfrNumber operator/(const MpfrNumber& a, const MpfrNumber& b) { return applied(mpfr_div, a, b); }

// Only the exponent changes, so 3 scaled by -2 is 0.75 with no rounding.
MpfrNumber MpfrNumber::scaled(std::int64_t n) const {
    MpfrNumber r(precision());
    mpfr_mul_2si(r.v_, v_, static_cast<long>(n), kRnd);
    return r;
}

MpfrNumber fabs(const MpfrNumber& x) {
    MpfrNumber r(x.precision());
    mpfr_abs(r.get(), x.get(), kRnd);
    return r;
}

MpfrNumber MpfrBackend::zero() const { return MpfrNumber(precision); }

// The flags are cleared first, so that checkRange, called next, reads the flags of this copy
// alone.
void MpfrBackend::assign(MpfrNumber& to, const MpfrNumber& from) const {
    mpfr_clear_flags();
    mpfr_set(to.get(), from.get(), kRnd);
}

MpfrNumber MpfrBackend::fromInt(long v) const {
    MpfrNumber r(precision);
    mpfr_set_si(r.get(), v, kRnd);
    return r;
}

MpfrNumber MpfrBackend::pi() const {
    MpfrNumber r(precision);
    mpfr_const_pi(r.get(), kRnd);
    return r;
}

MpfrNumber MpfrBackend::e() const {
    MpfrNumber r(precision);
    mpfr_set_ui(r.get(), 1, kRnd);
    mpfr_exp(r.get(), r.get(), kRnd);
    return r;
}

// A decimal comma becomes a point before MPFR parses, so "1,5" reads as 1.5. The flags are cleared
// first so that checkRange can see an overflow from the conversion itself.
MpfrNumber MpfrBackend::fromDecimal(std::string_view text) const {
    std::string point(text);
    std::replace(point.begin(), point.end(), ',', '.');
    MpfrNumber r(precision);
    mpfr_clear_flags();
    mpfr_strtofr(r.get(), point.c_str(), nullptr, 10, kRnd);
    return r;
}

// a is replaced by op(a). Whether it was NaN is recorded before the call, because afterwards a no
// longer holds the operand.
std::optional<Kind> MpfrBackend::unary(Op op, MpfrNumber& a) const {
    mpfr_clear_flags();
    const bool nan = a.isNaN();
    unaryOf(op)(a.get(), a.get(), kRnd);
    return faultOf(a.get(), nan);
}

// The result overwrites a and keeps a's precision, not the larger of the two.
std::optional<Kind> MpfrBackend::binary(Op op, MpfrNumber& a, const MpfrNumber& b) const {
    mpfr_clear_flags();
    const bool nan = a.isNaN() || b.isNaN();
    binaryOf(op)(a.get(), a.get(), b.get(), kRnd);
    return faultOf(a.get(), nan);
}

// The flags of the operation that made v (assign or fromDecimal) are still
// set; x as it is given passes as NaN.
std::optional<Kind> MpfrBackend::checkRange(const MpfrNumber& v, bool fromText) const {
    // With fromText false, the value counts as having a NaN operand, so a NaN x is not an
    // invalid-operation fault; the overflow flag and the exponent bound still apply.
    return faultOf(v.get(), !fromText);
}

}  // namespace expr
