#pragma once
// The program's own wide type (core/math/wide_float.h) as the backend of
// the reference values (reference_evaluator.h, reference_search.h), at its
// 256 bits: on machines without GNU MPFR it gives the same reference roots,
// digits and faults as the MPFR backend.
//
// The wide type has no exception flags: a fault is told from the result and
// its operands, as MPFR flags it. An infinite result of finite operands is
// a division by zero where it is exact (x / 0, ln 0, 0 to a negative power)
// and an overflow otherwise; a NaN result of non-NaN operands is an invalid
// operation. Below MPFR's smallest exponent (1 - 2^30, its default range) a
// value underflows to 0 as MPFR's does, so that both backends see the same
// signs of f.
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/expr/program.h"
#include "core/math/arithmetic_fault.h"
#include "core/math/extended.h"
#include "core/math/wide_float.h"

namespace expr {

struct WideBackend {
    using Number = wide::Float;
    using Kind = ArithmeticFault::Kind;

    Number zero() const { return Number(); }
    Number fromDouble(double v) const { return Number::fromDouble(v); }
    void assign(Number& to, const Number& from) const { to = from; }
    Number fromInt(long v) const { return Number::fromInt(v); }
    Number pi() const { return wide::pi(); }
    Number e() const;
    Number fromDecimal(std::string_view text) const;
    std::optional<Kind> unary(Op op, Number& a) const;
    std::optional<Kind> binary(Op op, Number& a, const Number& b) const;
    std::optional<Kind> checkRange(const Number& v, bool fromText) const;

    static bool isNaN(const Number& v) { return v.isNaN(); }
    static bool lessEqual(const Number& a, const Number& b) { return a <= b; }
    static bool greaterEqual(const Number& a, const Number& b) { return b <= a; }
    static std::int64_t exponentOf(const Number& v) { return v.isFinite() && !v.isZero() ? v.exponent() : 0; }
    static Extended toExtended(const Number& v) { return v.toExtended(); }
};

}  // namespace expr
