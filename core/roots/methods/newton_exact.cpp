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
            .needsDerivatives = true,
            .order = 2,
            .band = {1.8, 2.2},
            .evaluationsPerStep = 2,
            .picture = StepPicture::Tangent,
            .slope = SlopeMeaning::Derivative,
            .help =
                "<b>Newton (pochodna dokładna)</b>: x<sub>n+1</sub> = x<sub>n</sub> − f(x<sub>n</sub>) / "
                "f'(x<sub>n</sub>), pochodna z różniczkowania wzoru, start w środku [a, b]. Rząd 2 przy "
                "pojedynczym miejscu zerowym; f i f' to dwie wartości na krok (indeks √2 ≈ 1,41). Przy "
                "miejscu zerowym k-krotnym tylko liniowa, C = 1 − 1/k (dla (x − 1)<sup>3</sup>: 0,67). "
                "Zawodzi przy f' = 0 i z dala od miejsca zerowego (może wyjść poza [a, b])."};
}

}  // namespace roots
