#include "core/expr/mpfr_evaluator.h"

#include <string>
#include <vector>

#include "core/expr/mpfr_budget.h"
#include "core/math/arithmetic_fault.h"

namespace expr {
namespace {

using Kind = ArithmeticFault::Kind;

// The evaluation stack: MPFR numbers, cleared however the evaluation ends.
class Stack {
public:
    Stack(int size, mpfr_prec_t precision) : values_(size) {
        for (auto& v : values_) mpfr_init2(v.value, precision);
    }
    ~Stack() {
        for (auto& v : values_) mpfr_clear(v.value);
    }
    Stack(const Stack&) = delete;
    Stack& operator=(const Stack&) = delete;

    mpfr_ptr operator[](int i) { return values_[i].value; }

private:
    struct Value {
        mpfr_t value;
    };
    std::vector<Value> values_;
};

// The largest binary exponent of an extended value (MPFR's exponent, with
// the mantissa in [1/2, 1)).
constexpr mpfr_exp_t kExtendedMaxExponent = 16384;

// Raises the fault an operation on non-NaN operands flagged, and an
// overflow for a value beyond the extended range: the evaluator's own
// bound, which also keeps cos and sin from reducing arguments of billions
// of bits (MPFR's own range reaches 2^(2^62)).
void check(mpfr_srcptr value, bool operandWasNan) {
    if (mpfr_divby0_p()) throw ArithmeticFault(Kind::DivisionByZero);
    if (mpfr_nanflag_p() && !operandWasNan) throw ArithmeticFault(Kind::InvalidOperation);
    if (mpfr_overflow_p()) throw ArithmeticFault(Kind::Overflow);
    if (mpfr_regular_p(value) && mpfr_get_exp(value) > kExtendedMaxExponent)
        throw ArithmeticFault(Kind::Overflow);
}

using Unary = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);
using Binary = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t);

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

// What an operation costs the budget in force (mpfr_budget.h): a unit for
// arithmetic, 16 for a transcendental function at the reference precision,
// and for sin, cos and tan one more for every 64 bits of the argument's
// magnitude, the bits of pi their reduction needs.
std::int64_t costOf(Op op, mpfr_srcptr top) {
    switch (op) {
        case Op::Sin:
        case Op::Cos:
        case Op::Tan:
            return 16 + (mpfr_regular_p(top) && mpfr_get_exp(top) > 0 ? mpfr_get_exp(top) / 64 : 0);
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

}  // namespace

void evaluateMpfr(const Program& program, mpfr_ptr result, mpfr_srcptr x, long p, mpfr_prec_t precision) {
    Stack stack(program.stackDepth() > 0 ? program.stackDepth() : 1, precision);
    const mpfr_rnd_t rnd = MPFR_RNDN;
    int top = -1;
    for (const Instruction& in : program.code()) {
        MpfrBudget::charge(costOf(in.op, top >= 0 ? stack[top] : x));
        mpfr_clear_flags();
        switch (in.op) {
            case Op::X:
                mpfr_set(stack[++top], x, rnd);
                check(stack[top], true);
                break;
            case Op::P:
                mpfr_set_si(stack[++top], p, rnd);
                break;
            case Op::Pi:
                mpfr_const_pi(stack[++top], rnd);
                break;
            case Op::E: {
                mpfr_ptr v = stack[++top];
                mpfr_set_ui(v, 1, rnd);
                mpfr_exp(v, v, rnd);
                break;
            }
            case Op::Number: {
                std::string text = program.numberText(in.number);
                for (char& c : text)
                    if (c == ',') c = '.';
                mpfr_strtofr(stack[++top], text.c_str(), nullptr, 10, rnd);
                check(stack[top], false);
                break;
            }
            case Op::Min:
            case Op::Max: {
                --top;
                mpfr_ptr a = stack[top];
                mpfr_srcptr b = stack[top + 1];
                if (mpfr_nan_p(a) || mpfr_nan_p(b)) throw ArithmeticFault(Kind::InvalidOperation);
                const bool keepA = in.op == Op::Min ? mpfr_lessequal_p(a, b) : mpfr_greaterequal_p(a, b);
                if (!keepA) mpfr_set(a, b, rnd);
                break;
            }
            default: {
                if (arity(in.op) == 1 || in.op == Op::Neg) {
                    mpfr_ptr a = stack[top];
                    const bool nan = mpfr_nan_p(a);
                    unaryOf(in.op)(a, a, rnd);
                    check(a, nan);
                } else {
                    --top;
                    mpfr_ptr a = stack[top];
                    mpfr_srcptr b = stack[top + 1];
                    const bool nan = mpfr_nan_p(a) || mpfr_nan_p(b);
                    binaryOf(in.op)(a, a, b, rnd);
                    check(a, nan);
                }
                break;
            }
        }
    }
    mpfr_set(result, stack[0], rnd);
}

}  // namespace expr
