// Steffensen's method, started at the middle of [a, b] (or the problem's x0): Newton's step with
// the slope g = (f(x + f(x)) - f(x)) / f(x), which needs no derivative and
// still converges quadratically near a simple root; two values of f per
// iteration. x + f(x) is rounded to double before f is evaluated there.
#include "core/roots/methods/method_support.h"
#include "core/roots/methods/methods.h"

namespace roots {

namespace {

void run(const Problem& problem, const IterationObserver& observer, Outcome& outcome) {
    using namespace ext;
    const CountedFunction f(problem, outcome);
    double x = onePointStart(problem);
    Extended fx = f(x);
    outcome.x = x;
    outcome.start = x;
    iterate(problem, observer, outcome, MethodKind::Open, StepCount::WhenMade,
            [&](std::int32_t n) -> std::optional<IterationStep> {
                Extended g = 0;
                if (fx != 0) {  // at a root the step is zero
                    const double shifted = toDouble(add(x, fx));
                    const Extended df = sub(f(shifted), fx);
                    if (df == 0) {
                        outcome.stop = Stop::ZeroSlope;
                        return std::nullopt;
                    }
                    g = div(df, fx);
                    x = toDouble(sub(x, div(fx, g)));
                }
                fx = f(x);
                return IterationStep{n, x, fx, 0, 0, g};
            });
}

}  // namespace

Method steffensen() {
    return {.key = "steffensen",
            .title = "Steffensen",
            .fileName = "steffensen",
            .kind = MethodKind::Open,
            .columns = kOpenColumns,
            .runInto = run,
            .order = 2,
            .band = {1.8, 2.2},
            .evaluationsPerStep = 2,
            .picture = StepPicture::SlopeLine,
            .help =
                "<b>Steffensen</b>: x<sub>n+1</sub> = x<sub>n</sub> − f(x<sub>n</sub>) / g<sub>n</sub>, "
                "g<sub>n</sub> = (f(x<sub>n</sub> + f(x<sub>n</sub>)) − f(x<sub>n</sub>)) / "
                "f(x<sub>n</sub>), start w środku [a, b]. Rząd 2 bez pochodnej, za to dwie wartości f na "
                "krok (indeks efektywności √2 ≈ 1,41). Krok x + f(x) ma sens tylko, gdy |f| jest małe: z "
                "dala od miejsca zerowego metoda łatwo się rozbiega albo wychodzi poza [a, b]."};
}

}  // namespace roots
