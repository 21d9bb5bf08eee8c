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
        const Extended denominator = sub(mul(Extended(2.0), mul(j.first, j.first)), mul(j.value, j.second));
        if (denominator == 0) return std::nullopt;
        return toDouble(sub(x, div(mul(Extended(2.0), mul(j.value, j.first)), denominator)));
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
            .needsDerivatives = true,
            .order = 3,
            .band = {2.5, 3.5},
            .evaluationsPerStep = 3,
            .picture = StepPicture::HalleyStep,
            .slope = SlopeMeaning::Derivative,
            .help =
                "<b>Halley</b>: x<sub>n+1</sub> = x<sub>n</sub> − 2 f f' / (2 f'<sup>2</sup> − f f''), "
                "start w środku [a, b]. Rząd 3 przy pojedynczym miejscu zerowym; f, f' i f'' to trzy "
                "wartości na krok (indeks 3<sup>1/3</sup> ≈ 1,44). W doublach zwykle wystarczą 2–3 kroki, "
                "więc często jest za mało kroków, by rząd oszacować. Przy miejscu wielokrotnym liniowa; "
                "zawodzi, gdy mianownik jest zerem, i z dala od miejsca zerowego."};
}

}  // namespace roots
