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
        return ext::toDouble(ext::mul(ext::add(s.a, s.b), 0.5L));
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
            .name = "bisekcja"};
}

}  // namespace roots
