// Newton's method with the exact derivative (by automatic differentiation of
// the typed function), started at the middle of [a, b]: x - f(x)/f'(x).
// Quadratic near a simple root; f and f' count as two values per point.
#include "core/roots/methods/iterate.h"
#include "core/roots/methods/methods.h"

namespace roots {

namespace {

constexpr TraceColumn kColumns[] = {TraceColumn::N, TraceColumn::X, TraceColumn::Fx, TraceColumn::D};

void run(const Problem& problem, const IterationObserver& observer, Outcome& outcome) {
    using namespace ext;
    if (!problem.function.hasDerivatives()) {
        outcome.stop = Stop::NoDerivatives;
        return;
    }
    const CountedDerivatives derivatives(problem, outcome, 1);
    double x = toDouble(mul(add(problem.a, problem.b), 0.5L));
    Jet j = derivatives(x);
    outcome.x = x;
    outcome.start = x;
    for (std::int32_t n = 1;; ++n) {
        const long double slope = j.first;
        if (j.value != 0) {  // at a root the step is zero
            if (slope == 0) {
                outcome.stop = Stop::ZeroSlope;
                return;
            }
            x = toDouble(sub(x, div(j.value, slope)));
        }
        j = derivatives(x);
        if (!nextPoint(problem, observer, outcome, {n, x, j.value, 0, 0, slope})) return;
    }
}

}  // namespace

Method newtonExact() {
    return {.key = "newton-exact",
            .title = "Newton (pochodna dokładna)",
            .fileName = "newton-pochodna",
            .kind = MethodKind::Open,
            .columns = kColumns,
            .runInto = run,
            .needsDerivatives = true};
}

}  // namespace roots
