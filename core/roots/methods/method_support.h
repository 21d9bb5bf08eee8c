#pragma once
// What the methods' own files share: f and its derivatives counted as they
// are evaluated, one step told and tested, and the check for a sign change
// that the newer bracketing methods make first.
#include <cmath>
#include <cstdint>

#include "core/math/checked_arith.h"
#include "core/math/extended.h"
#include "core/roots/method.h"
#include "core/roots/stopping_rule.h"

namespace roots {

// The iteration trace of a method that keeps a bracket, and of an open method.
inline constexpr TraceColumn kBracketColumns[] = {TraceColumn::N, TraceColumn::X, TraceColumn::Fx,
                                                  TraceColumn::A, TraceColumn::B};
inline constexpr TraceColumn kOpenColumns[] = {TraceColumn::N, TraceColumn::X, TraceColumn::Fx,
                                               TraceColumn::D};

// f(x, p) of the problem, each evaluation counted in the outcome.
class CountedFunction {
public:
    CountedFunction(const Problem& problem, Outcome& outcome)
        : f_(problem.function), p_(problem.p), outcome_(outcome) {}

    Extended operator()(double x) const {
        ++outcome_.evaluations;
        return f_(x, p_);
    }

private:
    const Function& f_;
    std::int32_t p_;
    Outcome& outcome_;
};

// f and its first `order` derivatives, each value counted as one evaluation.
class CountedDerivatives {
public:
    CountedDerivatives(const Problem& problem, Outcome& outcome, int order)
        : f_(problem.function), p_(problem.p), outcome_(outcome), order_(order) {}

    Jet operator()(double x) const {
        outcome_.evaluations += 1 + order_;
        return f_.derivatives(x, p_);
    }

private:
    const Function& f_;
    std::int32_t p_;
    Outcome& outcome_;
    int order_;
};

// The new point of a step: written to the outcome, told to the observer and
// tested by the stopping rule. True when the run goes on.
inline bool nextPoint(const Problem& problem, const IterationObserver& observer, Outcome& outcome,
                      const IterationStep& step) {
    outcome.n = step.n;
    outcome.x = step.x;
    if (observer) observer(step);
    return goOn(step.fx, problem.eps, step.n, problem.nmax);
}

// Whether [a, b] holds a root for a bracketing method: opposite signs at the
// ends, or a zero at one of them. A NaN is an invalid operation, as in every
// comparison of the methods.
inline bool bracketsRoot(Extended fa, Extended fb) {
    if (ext::isnan(fa) || ext::isnan(fb)) ext::raise(ArithmeticFault::Kind::InvalidOperation);
    return fa == 0 || fb == 0 || (fa < 0) != (fb < 0);
}

// The same sign, zero counting as neither.
inline bool sameSign(Extended u, Extended v) { return (u > 0 && v > 0) || (u < 0 && v < 0); }

// The start of a bracketing method that checks for a sign change: f at a,
// then at b, the outcome's point at `start`, and false (the outcome saying
// why) when [a, b] holds no root.
inline bool startBracket(const CountedFunction& f, const Problem& problem, Outcome& outcome, double start,
                         Extended& fa, Extended& fb) {
    fa = f(problem.a);
    fb = f(problem.b);
    outcome.x = start;
    if (bracketsRoot(fa, fb)) return true;
    outcome.stop = Stop::NoSignChange;
    return false;
}

}  // namespace roots
