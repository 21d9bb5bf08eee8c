#pragma once
// A compiled expression evaluated far beyond the extended format, for
// reference values with known correct digits, over a number backend: GNU
// MPFR where the build has it (mpfr_backend.h), the program's own wide type
// everywhere (wide_backend.h). This is the mathematical function the text
// describes: the numbers are read at the backend's precision ("0,1" is one
// tenth to the last bit), pi and e too, exp and cos take their argument as
// it is (not rounded to double) and a power with a whole exponent is exact.
//
// The faults are the program's, the same on every backend: an invalid
// operation (a NaN from numbers, a function outside its domain), a division
// by zero (also ln 0 and 0 to a negative power) and an overflow (a value
// beyond the extended range, about 1.19e4932) raise ArithmeticFault; a NaN
// x passes quietly. Every operation is charged to the reference budget in
// force (reference_budget.h) before it is done, at the same units on every
// backend.
//
// A backend B is a small type with:
//   Number                         its number, a value type
//   Number zero() const            +0 at the backend's precision
//   void assign(Number& to, const Number& from) const
//                                  from, rounded to `to`'s precision
//   Number fromInt(long), pi(), e(), fromDecimal(std::string_view) const
//   std::optional<Kind> unary(Op, Number& a) const
//   std::optional<Kind> binary(Op, Number& a, const Number& b) const
//                                  a = op(a) or op(a, b), and the fault
//                                  that raises, if any
//   std::optional<Kind> checkRange(const Number&, bool fromText) const
//                                  the fault of x as given (NaN and
//                                  infinity pass) or of a number read
//                                  from the text
//   static bool isNaN(const Number&), lessEqual(a, b), greaterEqual(a, b)
//   static std::int64_t exponentOf(const Number&)
//                                  e with |v| in [2^(e-1), 2^e) for a
//                                  finite nonzero v, 0 otherwise
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/expr/program.h"
#include "core/expr/reference_budget.h"
#include "core/math/arithmetic_fault.h"

namespace expr {

namespace reference_detail {

// What an operation costs the budget in force: a unit for arithmetic, 16
// for a transcendental function at the reference precision, and for sin,
// cos and tan one more for every 64 bits of the argument's magnitude, the
// bits of pi their reduction needs. `exponent` is the operand's exponent
// (exponentOf).
inline std::int64_t costOf(Op op, std::int64_t exponent) {
    switch (op) {
        case Op::Sin:
        case Op::Cos:
        case Op::Tan:
            return 16 + (exponent > 0 ? exponent / 64 : 0);
        case Op::Exp:
        case Op::Ln:
        case Op::Log:
        case Op::Atan:
        case Op::Asin:
        case Op::Acos:
        case Op::Sinh:
        case Op::Cosh:
        case Op::Tanh:
        case Op::Pow:
        case Op::E:
            return 16;
        default:
            return 1;
    }
}

inline void raise(std::optional<ArithmeticFault::Kind> fault) {
    if (fault) throw ArithmeticFault(*fault);
}

}  // namespace reference_detail

// f(x, p) at the backend's precision.
template <class B>
typename B::Number evaluateReference(const B& backend, const Program& program, const typename B::Number& x,
                                     long p) {
    using Number = typename B::Number;
    using reference_detail::raise;
    std::vector<Number> stack(program.stackDepth() > 0 ? program.stackDepth() : 1, backend.zero());
    int top = -1;
    for (const Instruction& in : program.code()) {
        ReferenceBudget::charge(reference_detail::costOf(in.op, B::exponentOf(top >= 0 ? stack[top] : x)));
        switch (in.op) {
            case Op::X:
                backend.assign(stack[++top], x);
                raise(backend.checkRange(stack[top], false));
                break;
            case Op::P:
                stack[++top] = backend.fromInt(p);
                break;
            case Op::Pi:
                stack[++top] = backend.pi();
                break;
            case Op::E:
                stack[++top] = backend.e();
                break;
            case Op::Number: {
                stack[++top] = backend.fromDecimal(program.numberText(in.number));
                raise(backend.checkRange(stack[top], true));
                break;
            }
            case Op::Min:
            case Op::Max: {
                --top;
                Number& a = stack[top];
                const Number& b = stack[top + 1];
                if (B::isNaN(a) || B::isNaN(b))
                    throw ArithmeticFault(ArithmeticFault::Kind::InvalidOperation);
                const bool keepA = in.op == Op::Min ? B::lessEqual(a, b) : B::greaterEqual(a, b);
                if (!keepA) backend.assign(a, b);
                break;
            }
            default:
                if (arity(in.op) == 1 || in.op == Op::Neg) {
                    raise(backend.unary(in.op, stack[top]));
                } else {
                    --top;
                    raise(backend.binary(in.op, stack[top], stack[top + 1]));
                }
                break;
        }
    }
    return std::move(stack[0]);
}

}  // namespace expr
