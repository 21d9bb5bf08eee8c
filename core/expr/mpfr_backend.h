/*
 * Declares MpfrNumber, a value type around one mpfr_t with copying, moving, comparisons and the
 * four operations. Alongside it is MpfrBackend, which adapts that type to the interface
 * evaluateReference uses: constants and literals made at a fixed precision, in-place unary and
 * binary operations that report a fault Kind, and static predicates. Numbers keep the precision
 * they were made with, so values the backend creates carry its precision field, while a number
 * brought in from outside keeps its own.
 */
#pragma once
// GNU MPFR as the backend of the reference values (reference_evaluator.h,
// reference_search.h): a number that owns its mpfr_t, with the arithmetic
// the reference roots need, every operation correctly rounded to the larger
// precision of its operands.
#include <mpfr.h>

#include <cstdint>
#include <optional>
#include <string_view>

#include "core/expr/program.h"
#include "core/math/arithmetic_fault.h"
#include "core/math/extended.h"

namespace expr {

// Every constructor initializes v_ and the destructor clears it, so each object, including a
// moved-from one, holds a valid MPFR number.
class MpfrNumber {
public:
    explicit MpfrNumber(mpfr_prec_t precision);
    ~MpfrNumber();
    MpfrNumber(const MpfrNumber& other);
    MpfrNumber(MpfrNumber&& other) noexcept;
    MpfrNumber& operator=(const MpfrNumber& other);
    MpfrNumber& operator=(MpfrNumber&& other) noexcept;

    static MpfrNumber fromDouble(double v, mpfr_prec_t precision);
    // v rounded to `precision` bits.
    static MpfrNumber fromMpfr(mpfr_srcptr v, mpfr_prec_t precision);

    mpfr_ptr get() { return v_; }
    mpfr_srcptr get() const { return v_; }
    // The precision belongs to the number and changes only by assignment.
    mpfr_prec_t precision() const { return mpfr_get_prec(v_); }

    Extended toExtended() const;
    double toDouble() const;

    bool isZero() const { return mpfr_zero_p(v_) != 0; }
    bool isNaN() const { return mpfr_nan_p(v_) != 0; }
    bool isFinite() const { return mpfr_number_p(v_) != 0; }
    // Meaningful only for a regular (nonzero, finite) value; MpfrBackend::exponentOf returns 0 for
    // the others.
    std::int64_t exponent() const { return mpfr_get_exp(v_); }

    MpfrNumber operator-() const;
    friend MpfrNumber operator+(const MpfrNumber& a, const MpfrNumber& b);
    friend MpfrNumber operator-(const MpfrNumber& a, const MpfrNumber& b);
    friend MpfrNumber operator*(const MpfrNumber& a, const MpfrNumber& b);
    friend MpfrNumber operator/(const MpfrNumber& a, const MpfrNumber& b);
    // As in MPFR, every comparison involving a NaN is false, so a NaN is neither equal to itself
    // nor ordered against anything.
    friend bool operator==(const MpfrNumber& a, const MpfrNumber& b) { return mpfr_equal_p(a.v_, b.v_) != 0; }
    friend bool operator<(const MpfrNumber& a, const MpfrNumber& b) { return mpfr_less_p(a.v_, b.v_) != 0; }
    friend bool operator<=(const MpfrNumber& a, const MpfrNumber& b) {
        return mpfr_lessequal_p(a.v_, b.v_) != 0;
    }

    // value * 2^n, exactly.
    MpfrNumber scaled(std::int64_t n) const;

private:
    mpfr_t v_;
};

MpfrNumber fabs(const MpfrNumber& x);

struct MpfrBackend {
    using Number = MpfrNumber;
    using Kind = ArithmeticFault::Kind;

    // The precision in bits of each number the backend makes through zero, fromDouble, fromInt,
    // pi, e and fromDecimal.
    mpfr_prec_t precision;

    Number zero() const;
    Number fromDouble(double v) const { return Number::fromDouble(v, precision); }
    void assign(Number& to, const Number& from) const;
    Number fromInt(long v) const;
    Number pi() const;
    Number e() const;
    Number fromDecimal(std::string_view text) const;
    std::optional<Kind> unary(Op op, Number& a) const;
    std::optional<Kind> binary(Op op, Number& a, const Number& b) const;
    std::optional<Kind> checkRange(const Number& v, bool fromText) const;

    static bool isNaN(const Number& v) { return v.isNaN(); }
    static bool lessEqual(const Number& a, const Number& b) { return a <= b; }
    // Written through <= with the operands swapped, so a NaN still compares false.
    static bool greaterEqual(const Number& a, const Number& b) { return b <= a; }
    // Zero, infinity and NaN give 0, since MPFR's exponent has no numeric meaning for them.
    static std::int64_t exponentOf(const Number& v) { return mpfr_regular_p(v.get()) ? v.exponent() : 0; }
    static Extended toExtended(const Number& v) { return v.toExtended(); }
};

}  // namespace expr
