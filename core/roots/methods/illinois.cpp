// The Illinois method: false position that keeps a bracket, but when the
// same end is kept twice in a row its value of f is halved, so the next
// point falls on the other side of the root and the far end moves at last.
#include "core/roots/methods/false_position_family.h"

namespace roots {

MethodOutcome runIllinois(const MethodInput& input, const IterationObserver& observer) {
    return detail::runFalsePositionFamily(input, observer, [](long double, long double) { return 0.5L; });
}

}  // namespace roots
