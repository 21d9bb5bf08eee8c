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
    long double* top = stack - 1;  // the topmost value
    const long double* const numbers = numbers_.data();
    for (const Instruction& in : code_) {
        switch (in.op) {
        case Op::X: *++top = x; break;
        case Op::P: *++top = p; break;
        case Op::Pi: *++top = kPi; break;
        case Op::E: *++top = kE; break;
        case Op::Number: *++top = numbers[in.number]; break;
        case Op::Neg: *top = -*top; break;
        case Op::Add: --top; *top = ext::add(top[0], top[1]); break;
        case Op::Sub: --top; *top = ext::sub(top[0], top[1]); break;
        case Op::Mul: --top; *top = ext::mul(top[0], top[1]); break;
        case Op::Div: --top; *top = ext::div(top[0], top[1]); break;
        case Op::Pow: --top; *top = ops::power(top[0], top[1]); break;
        case Op::Exp: *top = ops::exp(*top); break;
        case Op::Cos: *top = ops::cos(*top); break;
        case Op::Sin: *top = ops::sin(*top); break;
        case Op::Tan: *top = ops::tan(*top); break;
        case Op::Ln: *top = ops::ln(*top); break;
        case Op::Log: *top = ops::log(*top); break;
        case Op::Sqrt: *top = ops::sqrt(*top); break;
        case Op::Abs: *top = ops::abs(*top); break;
        case Op::Atan: *top = ops::atan(*top); break;
        case Op::Asin: *top = ops::asin(*top); break;
        case Op::Acos: *top = ops::acos(*top); break;
        case Op::Sinh: *top = ops::sinh(*top); break;
        case Op::Cosh: *top = ops::cosh(*top); break;
        case Op::Tanh: *top = ops::tanh(*top); break;
        case Op::Min: --top; *top = ops::min(top[0], top[1]); break;
        case Op::Max: --top; *top = ops::max(top[0], top[1]); break;
        }
    }
    return stack[0];
}

}  // namespace expr
