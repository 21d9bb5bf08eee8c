#include "core/expr/program.h"

#include "core/expr/scalar_ops.h"
#include "core/math/checked_arith.h"

namespace expr {

const char* functionName(Op op) {
    switch (op) {
        case Op::Exp:
            return "exp";
        case Op::Cos:
            return "cos";
        case Op::Sin:
            return "sin";
        case Op::Tan:
            return "tan";
        case Op::Ln:
            return "ln";
        case Op::Log:
            return "log";
        case Op::Sqrt:
            return "sqrt";
        case Op::Abs:
            return "abs";
        case Op::Atan:
            return "atan";
        case Op::Asin:
            return "asin";
        case Op::Acos:
            return "acos";
        case Op::Sinh:
            return "sinh";
        case Op::Cosh:
            return "cosh";
        case Op::Tanh:
            return "tanh";
        case Op::Min:
            return "min";
        case Op::Max:
            return "max";
        default:
            return "";
    }
}

int arity(Op op) {
    if (op >= Op::Exp && op <= Op::Tanh) return 1;
    if (op == Op::Min || op == Op::Max) return 2;
    return 0;
}

long double Program::evaluate(double x, int p) const {
    // The topmost value lives in `top`, the ones below it in `below` (the
    // compiler has checked that they never number more than kMaxStack).
    long double below[kMaxStack];
    long double* rest = below;  // one past the value under the top
    long double top = 0;
    const long double* const numbers = numbers_.data();
    for (const Instruction& in : code_) {
        switch (in.op) {
            case Op::X:
                *rest++ = top;
                top = x;
                break;
            case Op::P:
                *rest++ = top;
                top = p;
                break;
            case Op::Pi:
                *rest++ = top;
                top = kPi;
                break;
            case Op::E:
                *rest++ = top;
                top = kE;
                break;
            case Op::Number:
                *rest++ = top;
                top = numbers[in.number];
                break;
            case Op::Neg:
                top = -top;
                break;
            case Op::Add:
                top = ext::add(*--rest, top);
                break;
            case Op::Sub:
                top = ext::sub(*--rest, top);
                break;
            case Op::Mul:
                top = ext::mul(*--rest, top);
                break;
            case Op::Div:
                top = ext::div(*--rest, top);
                break;
            case Op::Pow:
                top = ops::power(*--rest, top);
                break;
            case Op::Exp:
                top = ops::exp(top);
                break;
            case Op::Cos:
                top = ops::cos(top);
                break;
            case Op::Sin:
                top = ops::sin(top);
                break;
            case Op::Tan:
                top = ops::tan(top);
                break;
            case Op::Ln:
                top = ops::ln(top);
                break;
            case Op::Log:
                top = ops::log(top);
                break;
            case Op::Sqrt:
                top = ops::sqrt(top);
                break;
            case Op::Abs:
                top = ops::abs(top);
                break;
            case Op::Atan:
                top = ops::atan(top);
                break;
            case Op::Asin:
                top = ops::asin(top);
                break;
            case Op::Acos:
                top = ops::acos(top);
                break;
            case Op::Sinh:
                top = ops::sinh(top);
                break;
            case Op::Cosh:
                top = ops::cosh(top);
                break;
            case Op::Tanh:
                top = ops::tanh(top);
                break;
            case Op::Min:
                top = ops::min(*--rest, top);
                break;
            case Op::Max:
                top = ops::max(*--rest, top);
                break;
        }
    }
    return top;
}

}  // namespace expr
