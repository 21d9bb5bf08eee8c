#pragma once
// The bracket of bisection and false position: the sign test that picks the
// end a new point replaces, and the loop both methods run around it.
#include <cstdint>
#include <optional>

#include "core/math/checked_arith.h"
#include "core/roots/methods/method_support.h"
#include "core/roots/stopping_rule.h"

namespace roots {

// The sign test: true when f(a) * f(x) >= 0 (a product of exactly 0 counts as
// not negative), which moves a to x. A step whose sign test faults is told
// to the observer with the bracket it started from before the fault leaves.
inline bool moveA(Extended fa, const IterationStep& step, const IterationObserver& observer) {
    try {
        return ext::greaterEqual(ext::mul(fa, step.fx), Extended(0.0));
    } catch (...) {
        if (observer) observer(step);
        throw;
    }
}

// The ends of the bracket and the values of f known at them.
struct SignTestBracket {
    double a;
    double b;
    Extended fa = 0;
    Extended fb = 0;
};

// When f is evaluated at the ends: BothFirst, f(a) and f(b) before the first
// point is picked; AWithFirstPoint, only f(a), in the first iteration just
// before f(x_1).
enum class EndValues { BothFirst, AWithFirstPoint };

// point(bracket) picks the new point x; f(x) is evaluated there and the sign
// test moves a or b to x, until the stopping rule ends the run. Nothing
// checks that f changes sign on [a, b]. After the first iteration f(a) is
// never evaluated again: a only ever moves to a point whose value was just
// computed.
template <typename Point>
void runSignTestBracket(const Problem& problem, const IterationObserver& observer, Outcome& outcome,
                        EndValues endValues, Point point) {
    const CountedFunction f(problem, outcome);
    SignTestBracket s{problem.a, problem.b};
    outcome.n = 0;
    if (endValues == EndValues::BothFirst) {
        s.fa = f(s.a);
        s.fb = f(s.b);
    }
    iterate(problem, observer, outcome, MethodKind::Bracketing, StepCount::AsItBegins, [&](std::int32_t n) {
        const double x = point(s);
        outcome.x = x;
        if (endValues == EndValues::AWithFirstPoint && n == 1) s.fa = f(s.a);
        IterationStep step{n, x, f(x), s.a, s.b, 0};
        if (moveA(s.fa, step, observer)) {
            s.a = step.a = x;
            s.fa = step.fx;
        } else {
            s.b = step.b = x;
            s.fb = step.fx;
        }
        return std::optional<IterationStep>(step);
    });
}

}  // namespace roots
