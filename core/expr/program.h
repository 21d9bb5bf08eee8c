#pragma once
// A typed function f(x, p) compiled once into a flat program: a sequence of
// stack instructions in postfix order, with no names left to look up. The
// evaluator walks a shorter form of it (operands folded into the operations
// that take them, constant parts computed once, whole powers known in
// advance) with a fixed-size stack, through the same checked extended
// arithmetic and the same exp and cos as the built-in functions.
#include <cstdint>
#include <numbers>
#include <string>
#include <string_view>
#include <vector>

#include "core/math/extended.h"

namespace expr {

enum class Op : std::uint8_t {
    // operands
    X,
    P,
    Pi,
    E,
    Number,
    // operators
    Neg,
    Add,
    Sub,
    Mul,
    Div,
    Pow,
    // functions of one argument
    Exp,
    Cos,
    Sin,
    Tan,
    Ln,
    Log,
    Sqrt,
    Abs,
    Atan,
    Asin,
    Acos,
    Sinh,
    Cosh,
    Tanh,
    // functions of two arguments
    Min,
    Max,
};

struct Instruction {
    Op op;
    std::uint16_t number = 0;  // Op::Number: index into the program's numbers
};

// One step of the evaluator's form of a program (see program.cpp). An
// operand that needs no computing and is a double (x, p, -x, -p, or a
// constant that is one) is not pushed but taken by the step that uses it:
// `a` or `b`, read from the evaluation's own four values or from the
// program's constants. The x87 unit loads a double several times faster
// than an extended value, and a read through an index needs no branch on
// the operand's kind.
struct Operand {
    std::uint8_t from = 0;  // 0: x, p, -x, -p; 1: the program's doubles
    std::uint16_t index = 0;
};

struct Step {
    std::uint8_t code = 0;
    Op op = Op::X;
    bool keep = true;       // a step that pushes: whether a value lies under it
    bool negative = false;  // a whole power below zero
    Operand a;
    Operand b;
    int k = 0;  // a whole power's exponent: q * 2^k
    std::uint64_t q = 0;
    Extended constant = 0;  // a constant that is no double, pushed; a whole power's exponent
};

// The limits of a typed function text, and the evaluation stack they allow:
// every operand takes at least one character and every second character at
// most, so 1000 characters never hold more than 501 operands at once.
constexpr int kMaxTextLength = 1000;
constexpr int kMaxNesting = 100;
constexpr int kMaxStack = 512;

// pi and e correctly rounded to extended precision.
inline const Extended kPi = ext::fromBits({0xc90fdaa22168c235, 0x4000});
inline const Extended kE = ext::fromBits({0xadf85458a2bb4a9b, 0x4000});

class Program {
public:
    // The expression's text as typed.
    const std::string& text() const { return text_; }

    // f(x, p) at extended precision. Arithmetic faults leave as
    // ArithmeticFault; exp reports its overflow to the math library's
    // reporter, as inside f1..f4.
    Extended evaluate(double x, int p) const;
    // The same, so that a program serves wherever a callable f(x, p) does.
    Extended operator()(double x, int p) const { return evaluate(x, p); }

    const std::vector<Instruction>& code() const { return code_; }
    Extended number(std::uint16_t index) const { return numbers_[index]; }
    // The number as written, decimal separator as typed.
    const std::string& numberText(std::uint16_t index) const { return numberTexts_[index]; }
    // The deepest the evaluation stack gets.
    int stackDepth() const { return stackDepth_; }

private:
    friend class Compiler;
    // Derives steps_ from code_; the compiler calls it last.
    void prepare();
    // Joins steps that prepare() left apart; its last part.
    void fuse();
    std::string text_;
    std::vector<Instruction> code_;
    std::vector<Extended> numbers_;
    std::vector<std::string> numberTexts_;
    int stackDepth_ = 0;
    std::vector<Step> steps_;
    std::vector<double> doubles_;  // the steps' constant operands
    bool finiteDoubles_ = true;    // whether every one of them is finite
};

// The name of a function op as the language spells it ("exp", "min"), and
// how many arguments it takes (0 for the operands and operators).
const char* functionName(Op op);
int arity(Op op);

}  // namespace expr
