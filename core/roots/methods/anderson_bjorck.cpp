// The Anderson–Björck method: false position that keeps a bracket, and when
// the same end is kept twice in a row its value of f is scaled by
// m = 1 - f(c)/f(replaced end), or by 1/2 when m is not positive.
#include "core/roots/methods/false_position_family.h"
#include "core/roots/methods/methods.h"

namespace roots {

namespace {

void run(const Problem& problem, const IterationObserver& observer, Outcome& outcome) {
    runFalsePositionFamily(problem, observer, outcome, [](Extended fc, Extended fReplaced) {
        const Extended m = ext::sub(Extended(1.0), ext::div(fc, fReplaced));
        return m > 0 ? m : Extended(0.5);
    });
}

}  // namespace

Method andersonBjorck() {
    return {.key = "anderson-bjorck",
            .title = "Anderson–Björck",
            .fileName = "anderson-bjorck",
            .kind = MethodKind::Bracketing,
            .columns = kBracketColumns,
            .runInto = run,
            .order = 1.7,
            .band = {1.4, 2.1},
            .evaluationsPerStep = 1,
            .mixedSteps = true,
            .help =
                "<b>Anderson–Björck</b>: jak Illinois, ale wartość f na zatrzymanym końcu mnoży się przez "
                "m = 1 − f(c)/f(zastąpionego końca) (albo 1/2, gdy m ≤ 0), co odpowiada paraboli przez "
                "trzy ostatnie punkty. Kroki zwykłe i skalowane przeplatają się, rząd na krok to średnio "
                "około 1,7, liczony jako średni przyrost cyfr; jedna "
                "wartość f na krok. Wymaga zmiany znaku f na [a, b]."};
}

}  // namespace roots
