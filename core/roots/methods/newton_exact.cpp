// Newton's method with the exact derivative (by automatic differentiation of
// the typed function), started at the middle of [a, b]: x - f(x)/f'(x).
// Quadratic near a simple root; f and f' count as two values per point.
#include "core/roots/methods/derivative_steps.h"
#include "core/roots/methods/methods.h"

namespace roots {

namespace {

void run(const Problem& problem, const IterationObserver& observer, Outcome& outcome) {
    runWithDerivatives(problem, observer, outcome, 1, [](double x, const Jet& j) -> std::optional<double> {
        using namespace ext;
        if (j.first == 0) return std::nullopt;
        return toDouble(sub(x, div(j.value, j.first)));
    });
}

}  // namespace

Method newtonExact() {
    return {.key = "newton-exact",
            .title = "Newton (pochodna dokładna)",
            .fileName = "newton-pochodna",
            .kind = MethodKind::Open,
            .columns = kOpenColumns,
            .runInto = run,
            .needsDerivatives = true};
}

}  // namespace roots
