#include "core/expr/program.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "core/expr/scalar_ops.h"
#include "core/math/arithmetic_fault.h"
#include "core/math/checked_arith.h"
#include "core/math/math_library.h"

namespace expr {

using ops::add;
using ops::div;
using ops::mul;
using ops::sub;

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

namespace {

// What a step does. "Top" is the value on top of the stack, "below" the one
// under it, a and b the step's own operands.
enum Code : std::uint8_t {
    Push,          // push a
    PushConstant,  // push the step's constant
    Neg,           // top = -top
    ExpTop,        // top = exp(top)
    CosTop,        // top = cos(top)
    Function,      // top = op(top), any other function of one argument
    AddStack,      // top = below + top (below popped), and so on
    SubStack,
    MulStack,
    DivStack,
    OtherStack,  // top = op(below, top) for ^, min and max
    AddB,        // top = top + b, and so on
    SubB,
    MulB,
    DivB,
    OtherB,
    AAdd,  // top = a + top, and so on
    ASub,
    AMul,
    ADiv,
    AOther,
    PushAdd,  // push a + b, and so on
    PushSub,
    PushMul,
    PushDiv,
    PushOther,
    PowerWhole,      // top = top ^ c, c the step's whole constant (q, k, negative)
    PushPowerWhole,  // push a ^ c, c whole
    ReverseStack,    // top = op(top, below), below popped
    Square,          // top = top * top
    Cube,            // top = top * (top * top)
    PushSquare,      // push a * a
    PushCube,        // push a * (a * a)
    PushExp,         // push exp(a)
    PushCos,         // push cos(a)
    AddConstant,     // top = top + the step's constant, and so on
    SubConstant,
    MulConstant,
    DivConstant,
    // top = top op1 (a op2 b), op1 and op2 each one of + - * /: the sixteen
    // in the order AddAdd, AddSub, AddMul, AddDiv, SubAdd, ..., DivDiv.
    // What a push of a op2 b and the operation on the stack did, without
    // the value under it going to memory and back.
    AddAdd,
    AddSub,
    AddMul,
    AddDiv,
    SubAdd,
    SubSub,
    SubMul,
    SubDiv,
    MulAdd,
    MulSub,
    MulMul,
    MulDiv,
    DivAdd,
    DivSub,
    DivMul,
    DivDiv,
};

Extended function(Op op, Extended a) {
    switch (op) {
        case Op::Neg:
            return -a;
        case Op::Exp:
            return ops::exp(a);
        case Op::Cos:
            return ops::cos(a);
        case Op::Sin:
            return ops::sin(a);
        case Op::Tan:
            return ops::tan(a);
        case Op::Ln:
            return ops::ln(a);
        case Op::Log:
            return ops::log(a);
        case Op::Sqrt:
            return ops::sqrt(a);
        case Op::Abs:
            return ops::abs(a);
        case Op::Atan:
            return ops::atan(a);
        case Op::Asin:
            return ops::asin(a);
        case Op::Acos:
            return ops::acos(a);
        case Op::Sinh:
            return ops::sinh(a);
        case Op::Cosh:
            return ops::cosh(a);
        case Op::Tanh:
            return ops::tanh(a);
        default:
            return a;
    }
}

Extended binary(Op op, Extended a, Extended b) {
    switch (op) {
        case Op::Add:
            return ext::add(a, b);
        case Op::Sub:
            return ext::sub(a, b);
        case Op::Mul:
            return ext::mul(a, b);
        case Op::Div:
            return ext::div(a, b);
        case Op::Pow:
            return ops::power(a, b);
        case Op::Min:
            return ops::min(a, b);
        case Op::Max:
            return ops::max(a, b);
        default:
            return b;
    }
}

// a ^ y for a whole y known in advance, as ops::power computes it: the
// squaring written out here for a small y, the same multiplications in the
// same order.
inline Extended wholePower(Extended a, const Step& s) {
    if (a != a) return a + s.constant;  // a quiet NaN passes
    if (s.negative || s.k != 0 || s.q > 16) return ops::wholePower(a, {true, s.negative, s.q, s.k});
    std::uint64_t n = s.q;
    if (n == 0) return Extended(1.0);
    Extended square = a;
    for (; (n & 1) == 0; n >>= 1) square = mul(square, square);
    Extended result = square;
    for (n >>= 1; n != 0; n >>= 1) {
        square = mul(square, square);
        if (n & 1) result = mul(result, square);
    }
    return result;
}

// a^2 and a^3 as wholePower computes them.
inline Extended square(Extended a, const Step& s) { return a != a ? a + s.constant : mul(a, a); }
inline Extended cube(Extended a, const Step& s) { return a != a ? a + s.constant : mul(a, mul(a, a)); }

// The code of a binary op in the family that begins with `add`: Add, Sub,
// Mul and Div have their own, ^, min and max share the family's last.
std::uint8_t familyCode(std::uint8_t add, Op op) {
    switch (op) {
        case Op::Add:
            return add;
        case Op::Sub:
            return add + 1;
        case Op::Mul:
            return add + 2;
        case Op::Div:
            return add + 3;
        default:
            return add + 4;
    }
}

// A value of the program while the steps are being derived: a leaf not yet
// taken by any step (x, p, -x, -p or a constant), or one computed on the
// stack.
enum class Leaf : std::uint8_t { X, P, MinusX, MinusP, Constant };

struct Pending {
    bool onStack = false;
    Leaf leaf = Leaf::Constant;
    Extended k = 0;
};

// A leaf that a step can take as its double operand.
bool isDouble(const Pending& v) {
    return !v.onStack && (v.leaf != Leaf::Constant || static_cast<double>(v.k) == v.k);
}

// Whether a constant's operation can be done once here: only when it
// raises no fault and reports nothing (exp near its overflow reports, so
// it stays for each evaluation), so that doing it in advance changes no
// value, fault or report of any evaluation.
bool foldable(Op op, Extended a) { return op != Op::Exp || a < 709; }

}  // namespace

void Program::prepare() {
    steps_.clear();
    doubles_.clear();
    std::vector<Pending> stack;
    // A step that pushes onto an empty stack has no value to keep under it.
    auto step = [this, &stack](std::uint8_t code, Op op) -> Step& {
        Step& s = steps_.emplace_back();
        s.code = code;
        s.op = op;
        s.keep = std::any_of(stack.begin(), stack.end(), [](const Pending& v) { return v.onStack; });
        return s;
    };
    // A double leaf as an operand: x, p and their negations from the
    // evaluation's four, a constant from the program's doubles.
    auto operand = [this](const Pending& v) -> Operand {
        if (v.leaf != Leaf::Constant) return {0, static_cast<std::uint16_t>(v.leaf)};
        const double d = static_cast<double>(v.k);
        const auto found = std::find_if(doubles_.begin(), doubles_.end(), [d](double c) {
            return std::bit_cast<std::uint64_t>(c) == std::bit_cast<std::uint64_t>(d);
        });
        if (found != doubles_.end()) return {1, static_cast<std::uint16_t>(found - doubles_.begin())};
        doubles_.push_back(d);
        return {1, static_cast<std::uint16_t>(doubles_.size() - 1)};
    };
    // A leaf of the pending stack computed onto the real one.
    auto push = [&step, &operand](Pending& v) {
        if (isDouble(v)) {
            step(Push, Op::X).a = operand(v);
        } else {
            step(PushConstant, Op::X).constant = v.k;
        }
        v = {true};
    };
    for (const Instruction& in : code_) {
        switch (in.op) {
            case Op::X:
                stack.push_back({false, Leaf::X, 0});
                continue;
            case Op::P:
                stack.push_back({false, Leaf::P, 0});
                continue;
            case Op::Pi:
                stack.push_back({false, Leaf::Constant, kPi});
                continue;
            case Op::E:
                stack.push_back({false, Leaf::Constant, kE});
                continue;
            case Op::Number:
                stack.push_back({false, Leaf::Constant, numbers_[in.number]});
                continue;
            default:
                break;
        }
        if (in.op == Op::Neg || arity(in.op) == 1) {
            Pending& u = stack.back();
            if (in.op == Op::Neg && !u.onStack && (u.leaf == Leaf::X || u.leaf == Leaf::P)) {
                u.leaf = u.leaf == Leaf::X ? Leaf::MinusX : Leaf::MinusP;
                continue;
            }
            if (!u.onStack && u.leaf == Leaf::Constant && foldable(in.op, u.k)) {
                try {
                    u.k = function(in.op, u.k);
                    continue;
                } catch (const ArithmeticFault&) {
                    // left to each evaluation, which raises it
                }
            }
            if (!u.onStack) push(u);
            step(in.op == Op::Neg   ? Neg
                 : in.op == Op::Exp ? ExpTop
                 : in.op == Op::Cos ? CosTop
                                    : Function,
                 in.op);
            continue;
        }
        // The pushes a step needs happen while both operands are still on
        // the pending stack, so that each knows what lies under it.
        Pending& a = stack[stack.size() - 2];
        Pending& b = stack.back();
        if (!a.onStack && !b.onStack && a.leaf == Leaf::Constant && b.leaf == Leaf::Constant) {
            try {
                a.k = binary(in.op, a.k, b.k);
                stack.pop_back();
                continue;
            } catch (const ArithmeticFault&) {
                // left to each evaluation, which raises it
            }
        }
        const ops::Whole whole =
            in.op == Op::Pow && !b.onStack && b.leaf == Leaf::Constant ? ops::wholeOf(b.k) : ops::Whole{};
        if (whole.whole) {
            if (!a.onStack && !isDouble(a)) push(a);
            Step& s = step(a.onStack ? PowerWhole : PushPowerWhole, in.op);
            if (!a.onStack) s.a = operand(a);
            s.constant = b.k;
            s.negative = whole.negative;
            s.q = whole.q;
            s.k = whole.k;
        } else {
            // A constant that is no double is pushed; a first operand pushed
            // above a computed second one takes them in reverse.
            bool reverse = false;
            if (!b.onStack && !isDouble(b)) {
                if (!a.onStack) push(a);
                push(b);
            } else if (!a.onStack && !isDouble(a)) {
                reverse = b.onStack;
                push(a);
            }
            if (reverse) {
                step(ReverseStack, in.op);
            } else if (a.onStack && b.onStack) {
                step(familyCode(AddStack, in.op), in.op);
            } else if (a.onStack) {
                step(familyCode(AddB, in.op), in.op).b = operand(b);
            } else if (b.onStack) {
                step(familyCode(AAdd, in.op), in.op).a = operand(a);
            } else {
                Step& s = step(familyCode(PushAdd, in.op), in.op);
                s.a = operand(a);
                s.b = operand(b);
            }
        }
        stack.pop_back();
        stack.back() = {true};
    }
    if (!stack.empty() && !stack.back().onStack) push(stack.back());
    finiteDoubles_ = std::all_of(doubles_.begin(), doubles_.end(), [](double d) { return std::isfinite(d); });
    fuse();
}

void Program::fuse() {
    // The same operations in the same order, fewer steps: a push that the
    // next step takes straight back from the stack becomes that step's own
    // operand, exp and cos take a double operand as it is, and the squares
    // and cubes are written out.
    std::vector<Step> fused;
    fused.reserve(steps_.size());
    for (std::size_t i = 0; i < steps_.size(); ++i) {
        Step s = steps_[i];
        const std::uint8_t next = i + 1 < steps_.size() ? steps_[i + 1].code : std::uint8_t{Push};
        const bool popped = next >= AddStack && next <= DivStack;
        if ((s.code == PowerWhole || s.code == PushPowerWhole) && !s.negative && s.k == 0 &&
            (s.q == 2 || s.q == 3)) {
            s.code = s.code == PowerWhole ? (s.q == 2 ? Square : Cube) : (s.q == 2 ? PushSquare : PushCube);
        } else if (s.code == Push && (next == ExpTop || next == CosTop)) {
            s.code = next == ExpTop ? PushExp : PushCos;
            s.op = steps_[i + 1].op;
            ++i;
        } else if (popped && s.code >= PushAdd && s.code <= PushDiv) {
            s.code = static_cast<std::uint8_t>(AddAdd + 4 * (next - AddStack) + (s.code - PushAdd));
            s.op = steps_[i + 1].op;
            ++i;
        } else if (popped && s.code == PushConstant) {
            s.code = static_cast<std::uint8_t>(AddConstant + (next - AddStack));
            s.op = steps_[i + 1].op;
            ++i;
        }
        fused.push_back(s);
    }
    steps_ = std::move(fused);
}

Extended Program::evaluate(double x, int p) const {
    // The topmost value lives in `top`, the ones below it in `below` (the
    // compiler has checked that they never number more than kMaxStack).
    Extended below[kMaxStack];
    Extended* rest = below;  // one past the value under the top
    Extended top = 0;
    // x, p and their negations, in the order of Leaf (all exact)
    const double pd = p;
    const double values[4] = {x, pd, -x, -pd};
    const double* const from[2] = {values, doubles_.data()};
    const auto a = [&from](const Step& s) -> Extended { return from[s.a.from][s.a.index]; };
    const auto b = [&from](const Step& s) -> Extended { return from[s.b.from][s.b.index]; };
    // The sum, difference or product of two finite doubles, or the square
    // or cube of one, is finite in extended (below 2^3100): the fault check
    // after it cannot fail, and is made once here for every such step
    // instead. p and -p are finite, and so are the program's doubles (a
    // number out of range is an error of the text, and a constant part is
    // computed in advance only where it raises no fault; prepare() looks
    // all the same); x is looked at here. When it is not finite, every
    // step checks as it comes.
    const bool finiteOperands = finiteDoubles_ && std::isfinite(x);
    const auto sum = [&](const Step& s) { return finiteOperands ? a(s) + b(s) : add(a(s), b(s)); };
    const auto difference = [&](const Step& s) { return finiteOperands ? a(s) - b(s) : sub(a(s), b(s)); };
    const auto product = [&](const Step& s) { return finiteOperands ? a(s) * b(s) : mul(a(s), b(s)); };
    for (const Step& s : steps_) {
        switch (s.code) {
            case Push:
                if (s.keep) *rest++ = top;
                top = a(s);
                break;
            case PushConstant:
                if (s.keep) *rest++ = top;
                top = s.constant;
                break;
            case Neg:
                top = -top;
                break;
            case ExpTop:
                top = ops::exp(top);
                break;
            case CosTop:
                top = ops::cos(top);
                break;
            case Function:
                top = function(s.op, top);
                break;
            case AddStack:
                top = add(*--rest, top);
                break;
            case SubStack:
                top = sub(*--rest, top);
                break;
            case MulStack:
                top = mul(*--rest, top);
                break;
            case DivStack:
                top = div(*--rest, top);
                break;
            case OtherStack:
                top = binary(s.op, *--rest, top);
                break;
            case AddB:
                top = add(top, b(s));
                break;
            case SubB:
                top = sub(top, b(s));
                break;
            case MulB:
                top = mul(top, b(s));
                break;
            case DivB:
                top = div(top, b(s));
                break;
            case OtherB:
                top = binary(s.op, top, b(s));
                break;
            case AAdd:
                top = add(a(s), top);
                break;
            case ASub:
                top = sub(a(s), top);
                break;
            case AMul:
                top = mul(a(s), top);
                break;
            case ADiv:
                top = div(a(s), top);
                break;
            case AOther:
                top = binary(s.op, a(s), top);
                break;
            case PushAdd:
                if (s.keep) *rest++ = top;
                top = sum(s);
                break;
            case PushSub:
                if (s.keep) *rest++ = top;
                top = difference(s);
                break;
            case PushMul:
                if (s.keep) *rest++ = top;
                top = product(s);
                break;
            case PushDiv:
                if (s.keep) *rest++ = top;
                top = div(a(s), b(s));
                break;
            case PushOther:
                if (s.keep) *rest++ = top;
                top = binary(s.op, a(s), b(s));
                break;
            case PowerWhole:
                top = wholePower(top, s);
                break;
            case PushPowerWhole:
                if (s.keep) *rest++ = top;
                top = wholePower(a(s), s);
                break;
            case ReverseStack:
                top = binary(s.op, top, *--rest);
                break;
            case Square:
                top = square(top, s);
                break;
            case Cube:
                top = cube(top, s);
                break;
            case PushSquare:
                if (s.keep) *rest++ = top;
                top = finiteOperands ? a(s) * a(s) : square(a(s), s);
                break;
            case PushCube:
                if (s.keep) *rest++ = top;
                top = finiteOperands ? a(s) * (a(s) * a(s)) : cube(a(s), s);
                break;
            // A double argument is what ops::exp and ops::cos would round
            // theirs to, without a fault.
            case PushExp:
                if (s.keep) *rest++ = top;
                top = mathlib::exp(from[s.a.from][s.a.index]);
                break;
            case PushCos:
                if (s.keep) *rest++ = top;
                top = mathlib::cos(from[s.a.from][s.a.index]);
                break;
            case AddConstant:
                top = add(top, s.constant);
                break;
            case SubConstant:
                top = sub(top, s.constant);
                break;
            case MulConstant:
                top = mul(top, s.constant);
                break;
            case DivConstant:
                top = div(top, s.constant);
                break;
            case AddAdd:
                top = add(top, sum(s));
                break;
            case AddSub:
                top = add(top, difference(s));
                break;
            case AddMul:
                top = add(top, product(s));
                break;
            case AddDiv:
                top = add(top, div(a(s), b(s)));
                break;
            case SubAdd:
                top = sub(top, sum(s));
                break;
            case SubSub:
                top = sub(top, difference(s));
                break;
            case SubMul:
                top = sub(top, product(s));
                break;
            case SubDiv:
                top = sub(top, div(a(s), b(s)));
                break;
            case MulAdd:
                top = mul(top, sum(s));
                break;
            case MulSub:
                top = mul(top, difference(s));
                break;
            case MulMul:
                top = mul(top, product(s));
                break;
            case MulDiv:
                top = mul(top, div(a(s), b(s)));
                break;
            case DivAdd:
                top = div(top, sum(s));
                break;
            case DivSub:
                top = div(top, difference(s));
                break;
            case DivMul:
                top = div(top, product(s));
                break;
            case DivDiv:
                top = div(top, div(a(s), b(s)));
                break;
        }
    }
    return top;
}

}  // namespace expr
