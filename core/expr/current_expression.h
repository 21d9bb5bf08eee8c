#pragma once
// A typed function where a TestFunction is expected. The root finders and
// the solve command take a plain function pointer, so a compiled expression
// is made the current one for a scope and `evaluateCurrent` evaluates it.
// One expression is current at a time (per thread); scopes nest.
#include "core/expr/program.h"
#include "core/math/extended.h"
#include "core/roots/test_functions.h"

namespace expr {

// f(x, p) of the current expression; must be called inside a scope.
Extended evaluateCurrent(double x, int p);

class CurrentExpression {
public:
    explicit CurrentExpression(const Program& program);
    ~CurrentExpression();
    CurrentExpression(const CurrentExpression&) = delete;
    CurrentExpression& operator=(const CurrentExpression&) = delete;

    // The function to hand to Bisection, Newton, RegulaFalsi or the problem.
    static constexpr TestFunction function() { return &evaluateCurrent; }

private:
    const Program* previous_;
};

}  // namespace expr
