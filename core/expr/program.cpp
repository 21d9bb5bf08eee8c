#include "program.h"

#include "checked_arith.h"
#include "scalar_ops.h"

namespace expr {

const char* functionName(Op op) {
    switch (op) {
    case Op::Exp: return "exp";
    case Op::Cos: return "cos";
    case Op::Sin: return "sin";
    case Op::Tan: return "tan";
    case Op::Ln: return "ln";
    case Op::Log: return "log";
    case Op::Sqrt: return "sqrt";
    case Op::Abs: return "abs";
    case Op::Atan: return "atan";
    case Op::Asin: return "asin";
    case Op::Acos: return "acos";
    case Op::Sinh: return "sinh";
    case Op::Cosh: return "cosh";
    case Op::Tanh: return "tanh";
    case Op::Min: return "min";
    case Op::Max: return "max";
    default: return "";
    }
}

int arity(Op op) {
    if (op >= Op::Exp && op <= Op::Tanh) return 1;
    if (op == Op::Min || op == Op::Max) return 2;
    return 0;
}

long double Program::evaluate(double x, int p) const {
    // The compiler has checked that the stack never grows beyond kMaxStack.
    long double stack[kMaxStack];
    long double* top = stack;  // one past the topmost value
    const long double* const numbers = numbers_.data();
    for (const Instruction& in : code_) {
        switch (in.op) {
        case Op::X: *top++ = x; break;
        case Op::P: *top++ = p; break;
        case Op::Pi: *top++ = kPi; break;
        case Op::E: *top++ = kE; break;
        case Op::Number: *top++ = numbers[in.number]; break;
        case Op::Neg: top[-1] = -top[-1]; break;
        case Op::Add: --top; top[-1] = ext::add(top[-1], top[0]); break;
        case Op::Sub: --top; top[-1] = ext::sub(top[-1], top[0]); break;
        case Op::Mul: --top; top[-1] = ext::mul(top[-1], top[0]); break;
        case Op::Div: --top; top[-1] = ext::div(top[-1], top[0]); break;
        case Op::Pow: --top; top[-1] = ops::power(top[-1], top[0]); break;
        case Op::Exp: top[-1] = ops::exp(top[-1]); break;
        case Op::Cos: top[-1] = ops::cos(top[-1]); break;
        case Op::Sin: top[-1] = ops::sin(top[-1]); break;
        case Op::Tan: top[-1] = ops::tan(top[-1]); break;
        case Op::Ln: top[-1] = ops::ln(top[-1]); break;
        case Op::Log: top[-1] = ops::log(top[-1]); break;
        case Op::Sqrt: top[-1] = ops::sqrt(top[-1]); break;
        case Op::Abs: top[-1] = ops::abs(top[-1]); break;
        case Op::Atan: top[-1] = ops::atan(top[-1]); break;
        case Op::Asin: top[-1] = ops::asin(top[-1]); break;
        case Op::Acos: top[-1] = ops::acos(top[-1]); break;
        case Op::Sinh: top[-1] = ops::sinh(top[-1]); break;
        case Op::Cosh: top[-1] = ops::cosh(top[-1]); break;
        case Op::Tanh: top[-1] = ops::tanh(top[-1]); break;
        case Op::Min: --top; top[-1] = ops::min(top[-1], top[0]); break;
        case Op::Max: --top; top[-1] = ops::max(top[-1], top[0]); break;
        }
    }
    return stack[0];
}

}  // namespace expr
