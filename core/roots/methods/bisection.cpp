// Bisection: halve the bracket at its midpoint and keep the half whose ends
// the sign test tells apart. The method does not check that f changes sign
// on [a, b]: where it does not, a moves to every midpoint.
#include "core/math/checked_arith.h"
#include "core/roots/methods/methods.h"
#include "core/roots/methods/sign_test_bracket.h"

namespace roots {

namespace {

void run(const Problem& problem, const IterationObserver& observer, Outcome& outcome) {
    runSignTestBracket(problem, observer, outcome, EndValues::AWithFirstPoint, [](const SignTestBracket& s) {
        return ext::toDouble(ext::mul(ext::add(s.a, s.b), Extended(0.5)));
    });
}

}  // namespace

Method bisection() {
    return {.key = "bisection",
            .title = "Bisekcja",
            .fileName = "bisekcja",
            .kind = MethodKind::Bracketing,
            .columns = kBracketColumns,
            .runInto = run,
            .name = "bisekcja",
            .order = 1,
            .band = {0.8, 1.2},
            .evaluationsPerStep = 1,
            .picture = StepPicture::Midpoint,
            .help =
                "<b>Bisekcja</b>: x<sub>n</sub> = (a<sub>n</sub> + b<sub>n</sub>) / 2 i zostaje ta połowa "
                "przedziału, na której końcach f ma różne znaki. Zbieżność liniowa (rząd 1): błąd maleje "
                "średnio o połowę na krok (C ≈ 0,5), jedna wartość f na krok. Zawsze zbiega, gdy f jest "
                "ciągła i zmienia znak na [a, b]; bez zmiany znaku metoda okna głównego i tak liczy, ale "
                "niczego nie znajduje, a na biegunie (tan x na [1; 2]) zbiega do niego jak do miejsca "
                "zerowego."};
}

}  // namespace roots
