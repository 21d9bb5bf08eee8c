// The Anderson–Björck method: false position that keeps a bracket, and when
// the same end is kept twice in a row its value of f is scaled by
// m = 1 - f(c)/f(replaced end), or by 1/2 when m is not positive.
#include "core/roots/methods/false_position_family.h"
#include "core/roots/methods/methods.h"

namespace roots {

namespace {

void run(const Problem& problem, const IterationObserver& observer, Outcome& outcome) {
    runFalsePositionFamily(problem, observer, outcome, [](long double fc, long double fReplaced) {
        const long double m = ext::sub(1.0L, ext::div(fc, fReplaced));
        return m > 0 ? m : 0.5L;
    });
}

}  // namespace

Method andersonBjorck() {
    return {"anderson-bjorck",      "Anderson–Björck", "anderson-bjorck",
            MethodKind::Bracketing, kBracketColumns,   run};
}

}  // namespace roots
