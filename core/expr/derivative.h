#pragma once
// Forward-mode automatic differentiation of a compiled expression: f(x, p)
// with its exact first and second derivative in x, in the same checked
// extended arithmetic as Program::evaluate. The value is bit for bit the
// one evaluate gives, with the same math library reports; a fault of
// evaluate comes here too, unless a derivative faults first: the
// derivatives may fault where the value does not (the derivative of sqrt(x)
// at 0 is a division by zero, of u^w with w depending on x needs u > 0).
#include "core/expr/program.h"
#include "core/math/extended.h"

namespace expr {

// A value and its first and second derivative.
struct Jet {
    Extended value = 0;
    Extended first = 0;
    Extended second = 0;
};

Jet evaluateWithDerivatives(const Program& program, double x, int p);

}  // namespace expr
