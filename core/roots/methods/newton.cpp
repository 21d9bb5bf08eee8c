// Newton's tangent method from the middle of the interval (or the problem's
// x0), with the backward difference quotient (f(x) - f((1 - h) x)) / (h x)
// for the derivative, h = 0.01 unless the problem says otherwise. The points
// are not kept inside [a, b]; a zero quotient or a point at 0 faults, unless
// the problem asks for the absolute step h at 0, where the quotient is
// (f(0) - f(-h)) / h.
#include "core/math/checked_arith.h"
#include "core/roots/methods/method_support.h"
#include "core/roots/methods/methods.h"
#include "core/roots/stopping_rule.h"

namespace roots {

namespace {

void run(const Problem& problem, const IterationObserver& observer, Outcome& outcome) {
    using namespace ext;
    const CountedFunction f(problem, outcome);
    const double h = problem.h;
    const Extended oneMinusH = sub(Extended(1.0), h);
    double x = onePointStart(problem);
    outcome.x = x;
    outcome.start = x;
    outcome.n = 0;
    Extended fx = f(x);
    iterate(problem, observer, outcome, MethodKind::Open, StepCount::AsItBegins, [&](std::int32_t n) {
        Extended d;
        if (x == 0 && problem.absoluteStepAtZero) {
            // h·x is 0 here: the backward quotient over the step h itself
            d = div(sub(fx, f(toDouble(sub(x, h)))), h);
        } else {
            const double x1 = toDouble(mul(oneMinusH, x));
            d = div(sub(fx, f(x1)), mul(h, x));
        }
        x = toDouble(sub(x, div(fx, d)));
        outcome.x = x;
        fx = f(x);
        return std::optional<IterationStep>({n, x, fx, 0, 0, d});
    });
}

}  // namespace

Method newton() {
    return {
        .key = "newton",
        .title = "Newton",
        .fileName = "newton",
        .kind = MethodKind::Open,
        .columns = kOpenColumns,
        .runInto = run,
        .fullTitle = "Newton (iloraz różnicowy)",
        .order = 1,
        .band = {0.8, 1.2},
        .evaluationsPerStep = 2,
        .picture = StepPicture::Tangent,
        .slope = SlopeMeaning::DifferenceQuotient,
        .help =
            "<b>Newton (iloraz różnicowy)</b>, metoda okna głównego: x<sub>n+1</sub> = x<sub>n</sub> − "
            "f(x<sub>n</sub>) / d<sub>n</sub>, d<sub>n</sub> = (f(x<sub>n</sub>) − f((1 − h) x<sub>n</sub>)) "
            "/ (h x<sub>n</sub>) ze stałym krokiem względnym h = 0,01, start w środku [a, b]. Iloraz "
            "nigdy nie staje się pochodną, więc zbieżność jest liniowa (rząd 1) z małym C ≈ "
            "h x f''/(2f'), choć pierwsze kroki wyglądają na kwadratowe; dwie wartości f na krok. "
            "Zawodzi przy x = 0 (dzielenie przez zero), przy zerowym ilorazie i z dala od miejsca "
            "zerowego, skąd może wyjść poza [a, b]."};
}

}  // namespace roots
