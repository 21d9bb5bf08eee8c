// Halley's method, started at the middle of [a, b]:
// x - 2 f f' / (2 f'^2 - f f''), with the exact first and second derivatives.
// Cubic near a simple root; f, f' and f'' count as three values per point.
#include "core/roots/methods/derivative_steps.h"
#include "core/roots/methods/methods.h"

namespace roots {

namespace {

void run(const Problem& problem, const IterationObserver& observer, Outcome& outcome) {
    runWithDerivatives(problem, observer, outcome, 2, [](double x, const Jet& j) -> std::optional<double> {
        using namespace ext;
        const long double denominator = sub(mul(2.0L, mul(j.first, j.first)), mul(j.value, j.second));
        if (denominator == 0) return std::nullopt;
        return toDouble(sub(x, div(mul(2.0L, mul(j.value, j.first)), denominator)));
    });
}

}  // namespace

Method halley() {
    return {.key = "halley",
            .title = "Halley",
            .fileName = "halley",
            .kind = MethodKind::Open,
            .columns = kOpenColumns,
            .runInto = run,
            .needsDerivatives = true};
}

}  // namespace roots
