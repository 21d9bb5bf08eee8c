// The Anderson–Björck method: false position that keeps a bracket, and when
// the same end is kept twice in a row its value of f is scaled by
// m = 1 - f(c)/f(moved end), or by 1/2 when m is not positive.
#include "core/roots/methods/false_position_family.h"

namespace roots {

MethodOutcome runAndersonBjorck(const MethodInput& input, const IterationObserver& observer) {
    return detail::runFalsePositionFamily(input, observer, [](long double fc, long double fMoved) {
        const long double m = ext::sub(1.0L, ext::div(fc, fMoved));
        return m > 0 ? m : 0.5L;
    });
}

}  // namespace roots
