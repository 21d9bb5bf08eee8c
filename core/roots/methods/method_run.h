#pragma once
// What every method's run shares: counting the values of f, the common
// stopping rule, telling the observer and turning an arithmetic fault into
// the outcome that says so.
#include <cmath>

#include "core/math/arithmetic_fault.h"
#include "core/math/checked_arith.h"
#include "core/roots/methods/method.h"

namespace roots::detail {

class MethodRun {
public:
    MethodRun(const MethodInput& input, const IterationObserver& observer)
        : problem_(input.problem), derivatives_(input.derivatives), observer_(observer) {}

    const Problem& problem() const { return problem_; }
    double a() const { return problem_.a; }
    double b() const { return problem_.b; }

    long double f(double x) {
        ++outcome_.evaluations;
        return problem_.function(x, problem_.p);
    }
    // f and its first `order` derivatives, each value counted.
    Jet jet(double x, int order) {
        outcome_.evaluations += 1 + order;
        return derivatives_(x, problem_.p);
    }

    // Tells the observer of the step's new point and applies the stopping
    // rule: true when the run goes on.
    bool goOn(const IterationStep& step) {
        outcome_.n = step.n;
        outcome_.x = step.x;
        outcome_.fx = step.fx;
        if (observer_) observer_(step);
        if (ext::lessEqual(std::fabs(ext::toDouble(step.fx)), std::fabs(problem_.eps))) {
            outcome_.end = step.n < problem_.nmax ? RunEnd::Converged : RunEnd::CapReached;
            return false;
        }
        if (step.n < problem_.nmax) return true;
        outcome_.end = RunEnd::CapReached;
        return false;
    }

    // Ends the run before its next point: no sign change, a zero slope.
    MethodOutcome stop(RunEnd end) {
        outcome_.end = end;
        return outcome_;
    }
    // Where a run stands before its first iteration, for a run that ends
    // before it.
    void setStart(double x, long double fx) {
        outcome_.x = x;
        outcome_.fx = fx;
    }
    // An open method's starting point, where its first step starts.
    void setOpenStart(double x, long double fx) {
        setStart(x, fx);
        outcome_.start = x;
    }

    // Runs the method's loop; an arithmetic fault ends the run with the point
    // and count reached.
    template <typename Loop>
    MethodOutcome guard(Loop loop) {
        try {
            loop();
        } catch (const ArithmeticFault& fault) {
            outcome_.end = RunEnd::Fault;
            outcome_.fault = fault.what();
        }
        return outcome_;
    }

private:
    const Problem& problem_;
    const JetFunction& derivatives_;
    const IterationObserver& observer_;
    MethodOutcome outcome_;
};

// Whether [a, b] holds a root for a bracketing method: opposite signs at
// the ends, or a zero at one of them. A NaN is an invalid operation, as in
// every comparison of the methods.
inline bool bracketsRoot(long double fa, long double fb) {
    if (std::isnan(fa) || std::isnan(fb)) ext::raise(ArithmeticFault::Kind::InvalidOperation);
    return fa == 0 || fb == 0 || (fa < 0) != (fb < 0);
}

}  // namespace roots::detail
