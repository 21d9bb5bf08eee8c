// The Illinois method: false position that keeps a bracket, but when the
// same end is kept twice in a row its value of f is halved, so the next
// point falls on the other side of the root and the far end moves at last.
#include "core/roots/methods/false_position_family.h"
#include "core/roots/methods/methods.h"

namespace roots {

namespace {

void run(const Problem& problem, const IterationObserver& observer, Outcome& outcome) {
    runFalsePositionFamily(problem, observer, outcome, [](Extended, Extended) { return Extended(0.5); });
}

}  // namespace

Method illinois() {
    return {.key = "illinois",
            .title = "Illinois",
            .fileName = "illinois",
            .kind = MethodKind::Bracketing,
            .columns = kBracketColumns,
            .runInto = run,
            .order = 1.442,
            .band = {1.2, 1.7},
            .evaluationsPerStep = 1,
            .mixedSteps = true,
            .help =
                "<b>Illinois</b>: regula falsi, w której wartość f na końcu zatrzymanym drugi raz z "
                "rzędu jest dzielona przez 2, więc następny punkt przeskakuje miejsce zerowe i rusza "
                "drugi koniec. Przy pojedynczym miejscu zerowym kroki układają się w cykle po trzy (dwa "
                "zwykłe, jeden ze zmniejszoną wartością) o łącznym rzędzie 3, czyli rząd na krok "
                "3<sup>1/3</sup> ≈ 1,442; krok cyklu raz prawie nic nie daje, raz daje wiele cyfr, więc "
                "rząd to średni przyrost cyfr na krok. Jedna wartość f na krok. Wymaga zmiany znaku f na "
                "[a, b]."};
}

}  // namespace roots
