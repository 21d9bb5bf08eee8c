#pragma once
// What the methods' own files share: f and its derivatives counted as they
// are evaluated, the one loop every method runs (its steps counted, told and
// tested), the one-point methods' start, and the check for a sign change that
// the newer bracketing methods make first.
#include <cmath>
#include <cstdint>
#include <optional>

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

// When a step is counted. The main window's three methods count a step as
// it begins and write its new point to the outcome before f is evaluated
// there, so that a fault inside it leaves the count of the step it happened
// in and the point it faulted at (what the window has always shown); the
// others count the steps made, so that after a fault the count and the
// point are those of the last step told.
enum class StepCount { AsItBegins, WhenMade };

// The loop every method runs. step(n) makes iteration n and returns the step
// to tell, or nothing when the step cannot be made (the outcome's stop says
// why; such a step is never counted). Each step made is told to the
// observer and tested by the problem's stopping rule: against the point
// before it (an open method's start before its first step; a bracketing
// method has no point before its first) and, for a bracketing method, its
// bracket after the step. The first iteration always runs and the cap holds
// under every rule.
template <typename Step>
void iterate(const Problem& problem, const IterationObserver& observer, Outcome& outcome, MethodKind kind,
             StepCount count, Step step) {
    const bool bracketing = kind == MethodKind::Bracketing;
    const StoppingRule rule = ruleFor(problem.rule, bracketing);
    std::optional<double> previous = bracketing ? std::nullopt : outcome.start;
    for (std::int32_t n = 1;; ++n) {
        if (count == StepCount::AsItBegins) outcome.n = n;
        const std::optional<IterationStep> made = step(n);
        if (!made) {
            outcome.n = n - 1;
            return;
        }
        outcome.n = n;
        outcome.x = made->x;
        if (observer) observer(*made);
        StopEvidence evidence{made->x, made->fx, previous, std::nullopt, std::nullopt};
        if (bracketing) {
            evidence.a = made->a;
            evidence.b = made->b;
        }
        if (satisfies(rule, evidence, problem.eps) || n >= problem.nmax) return;
        previous = made->x;
    }
}

// Where a one-point method starts: x0 when the problem gives one, else the
// middle of [a, b].
inline double onePointStart(const Problem& problem) {
    if (problem.x0) return *problem.x0;
    return ext::toDouble(ext::mul(ext::add(problem.a, problem.b), Extended(0.5)));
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
