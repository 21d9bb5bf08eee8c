// The secant method: x0 = a, x1 = b (or the problem's own starts), and each new point where the line
// through the last two points meets the axis. It keeps no bracket, so it may
// leave [a, b]; two points with the same value give a zero slope.
#include "core/roots/methods/method_support.h"
#include "core/roots/methods/methods.h"

namespace roots {

namespace {

void run(const Problem& problem, const IterationObserver& observer, Outcome& outcome) {
    using namespace ext;
    const CountedFunction f(problem, outcome);
    double x0 = problem.x0.value_or(problem.a), x1 = problem.x1.value_or(problem.b);
    Extended f0 = f(x0);
    Extended f1 = f(x1);
    outcome.x = x1;
    outcome.start = x1;
    iterate(problem, observer, outcome, MethodKind::Open, StepCount::WhenMade,
            [&](std::int32_t n) -> std::optional<IterationStep> {
                const Extended df = sub(f1, f0);
                const Extended dx = sub(x1, x0);
                // A root already at x1 needs no step; elsewhere a flat line has none.
                if (df == 0 && f1 != 0) {
                    outcome.stop = Stop::ZeroSlope;
                    return std::nullopt;
                }
                const double x2 = df == 0 ? x1 : toDouble(sub(x1, div(mul(f1, dx), df)));
                const Extended slope = dx == 0 ? Extended(0.0) : div(df, dx);
                x0 = x1;
                f0 = f1;
                x1 = x2;
                f1 = f(x1);
                return IterationStep{n, x1, f1, 0, 0, slope};
            });
}

}  // namespace

Method secant() {
    return {.key = "secant",
            .title = "Metoda siecznych",
            .fileName = "sieczne",
            .kind = MethodKind::Open,
            .columns = kOpenColumns,
            .runInto = run,
            .order = 1.618,
            .band = {1.4, 1.9},
            .evaluationsPerStep = 1,
            .picture = StepPicture::Secant,
            .help =
                "<b>Metoda siecznych</b>: x<sub>n+1</sub> = x<sub>n</sub> − f(x<sub>n</sub>)(x<sub>n</sub> − "
                "x<sub>n−1</sub>) / (f(x<sub>n</sub>) − f(x<sub>n−1</sub>)), start x<sub>0</sub> = a, "
                "x<sub>1</sub> = b. Rząd (1 + √5)/2 ≈ 1,618 przy pojedynczym miejscu zerowym, jedna "
                "wartość f na krok, więc indeks efektywności też 1,618. Nie trzyma przedziału: może wyjść "
                "poza [a, b] albo się rozbiec; równe wartości f w dwóch punktach dają zerowe nachylenie."};
}

}  // namespace roots
