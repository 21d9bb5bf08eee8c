#pragma once
// What Newton's method with the exact derivative and Halley's method share:
// they need the function's derivatives, start at the middle of [a, b] (or the
// problem's x0) and
// differ only in the step taken from f and its derivatives at a point.
#include <cstdint>
#include <optional>

#include "core/math/checked_arith.h"
#include "core/roots/methods/method_support.h"

namespace roots {

// Runs from the start (onePointStart) with f and its first `order` derivatives at
// every point. step(x, jet) gives the next point, or nothing when the step
// would divide by zero. At a root the step is zero and is not asked for. The
// trace's d is f'(x) at the point the step starts from.
template <typename Step>
void runWithDerivatives(const Problem& problem, const IterationObserver& observer, Outcome& outcome,
                        int order, Step step) {
    using namespace ext;
    if (!problem.function.hasDerivatives()) {
        outcome.stop = Stop::NoDerivatives;
        return;
    }
    const CountedDerivatives derivatives(problem, outcome, order);
    double x = onePointStart(problem);
    Jet j = derivatives(x);
    outcome.x = x;
    outcome.start = x;
    iterate(problem, observer, outcome, MethodKind::Open, StepCount::WhenMade,
            [&](std::int32_t n) -> std::optional<IterationStep> {
                const Extended slope = j.first;
                if (j.value != 0) {
                    const std::optional<double> next = step(x, j);
                    if (!next) {
                        outcome.stop = Stop::ZeroSlope;
                        return std::nullopt;
                    }
                    x = *next;
                }
                j = derivatives(x);
                return IterationStep{n, x, j.value, 0, 0, slope};
            });
}

}  // namespace roots
