// Halley's method, started at the middle of [a, b]:
// x - 2 f f' / (2 f'^2 - f f''), with the exact first and second derivatives.
// Cubic near a simple root; f, f' and f'' count as three values per point.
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
    const CountedDerivatives derivatives(problem, outcome, 2);
    double x = toDouble(mul(add(problem.a, problem.b), 0.5L));
    Jet j = derivatives(x);
    outcome.x = x;
    outcome.start = x;
    for (std::int32_t n = 1;; ++n) {
        const long double slope = j.first;
        if (j.value != 0) {  // at a root the step is zero
            const long double denominator = sub(mul(2.0L, mul(j.first, j.first)), mul(j.value, j.second));
            if (denominator == 0) {
                outcome.stop = Stop::ZeroSlope;
                return;
            }
            x = toDouble(sub(x, div(mul(2.0L, mul(j.value, j.first)), denominator)));
        }
        j = derivatives(x);
        if (!nextPoint(problem, observer, outcome, {n, x, j.value, 0, 0, slope})) return;
    }
}

}  // namespace

Method halley() {
    return {.key = "halley",
            .title = "Halley",
            .fileName = "halley",
            .kind = MethodKind::Open,
            .columns = kColumns,
            .runInto = run,
            .needsDerivatives = true};
}

}  // namespace roots
