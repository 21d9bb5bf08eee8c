#pragma once
// What the methods' own files share: f counted as it is evaluated, and the
// bracketing methods' sign test.
#include <cstdint>

#include "core/math/checked_arith.h"
#include "core/roots/method.h"

namespace roots {

// f(x, p) of the problem, each evaluation counted in the outcome.
class CountedFunction {
public:
    CountedFunction(const Problem& problem, Outcome& outcome)
        : f_(problem.function), p_(problem.p), outcome_(outcome) {}

    long double operator()(double x) const {
        ++outcome_.evaluations;
        return f_(x, p_);
    }

private:
    const Function& f_;
    std::int32_t p_;
    Outcome& outcome_;
};

// The sign test of the bracketing methods: true when f(a) * f(x) >= 0 (a
// product of exactly 0 counts as not negative), which moves a to x. The
// observer is told of the step once the bracket has moved, or with the old
// bracket when the test faults.
inline bool moveA(long double fa, IterationStep step, const IterationObserver& observer) {
    bool sameSign;
    try {
        sameSign = ext::greaterEqual(ext::mul(fa, step.fx), 0.0L);
    } catch (...) {
        if (observer) observer(step);
        throw;
    }
    if (observer) {
        (sameSign ? step.a : step.b) = step.x;
        observer(step);
    }
    return sameSign;
}

}  // namespace roots
