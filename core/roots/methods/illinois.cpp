// The Illinois method: false position that keeps a bracket, but when the
// same end is kept twice in a row its value of f is halved, so the next
// point falls on the other side of the root and the far end moves at last.
#include "core/roots/methods/false_position_family.h"
#include "core/roots/methods/methods.h"

namespace roots {

namespace {

void run(const Problem& problem, const IterationObserver& observer, Outcome& outcome) {
    runFalsePositionFamily(problem, observer, outcome, [](long double, long double) { return 0.5L; });
}

}  // namespace

Method illinois() {
    return {"illinois", "Illinois", "illinois", MethodKind::Bracketing, kBracketColumns, run};
}

}  // namespace roots
