#pragma once
// Reading a typed function f(x, p) into a flat program.
//
//   expression := term { ("+" | "-") term }
//   term       := unary { ("*" | "/") unary }
//   unary      := { "+" | "-" } power
//   power      := primary [ "^" unary ]          (right-associative)
//   primary    := number | "x" | "p" | "pi" | "e"
//               | name "(" expression { ";" expression } ")"
//               | "(" expression ")"
//   number     := digits [ ("." | ",") [digits] ] [ ("E" | "e") [sign] digits ]
//                 (or a separator followed by digits: ",5")
//
// So "-x^2" is -(x^2) and "2^-1" is 2^(-1). Names are lower case; spaces
// and tabs may stand between any two tokens. The parser keeps its own
// stack of pending operators (no recursion), so the depth of a text costs
// nothing but that stack.
#include <string_view>

#include "core/expr/expression_error.h"
#include "core/expr/program.h"

namespace expr {

// The compiled expression; ExpressionError for a text that is not one.
Program compile(std::string_view text);

// The names of the functions, in the order the help lists them.
extern const char* const kFunctionNames;

}  // namespace expr
