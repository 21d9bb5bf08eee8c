// Newton's tangent method from the middle of the interval, with the
// backward difference quotient (f(x) - f((1 - h) x)) / (h x) for the
// derivative. The points are not kept inside [a, b]; a zero quotient or a
// start at 0 faults.
#include "core/math/checked_arith.h"
#include "core/roots/methods/method_support.h"
#include "core/roots/methods/methods.h"
#include "core/roots/stopping_rule.h"

namespace roots {

namespace {

void run(const Problem& problem, const IterationObserver& observer, Outcome& outcome) {
    using namespace ext;
    const CountedFunction f(problem, outcome);
    const double h = 0.01;
    const Extended oneMinusH = sub(Extended(1.0), h);
    double x = toDouble(mul(add(problem.a, problem.b), Extended(0.5)));
    outcome.x = x;
    outcome.start = x;
    outcome.n = 0;
    Extended fx = f(x);
    do {
        outcome.n = outcome.n + 1;
        const double x1 = toDouble(mul(oneMinusH, x));
        const Extended d = div(sub(fx, f(x1)), mul(h, x));
        x = toDouble(sub(x, div(fx, d)));
        outcome.x = x;
        fx = f(x);
        if (observer) observer({outcome.n, x, fx, 0, 0, d});
    } while (goOn(fx, problem.eps, outcome.n, problem.nmax));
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
