// Newton's method with the exact derivative (by automatic differentiation of
// the typed function), started at the middle of [a, b]: x - f(x)/f'(x).
// Quadratic near a simple root; f and f' count as two values per point.
#include "core/roots/methods/method_run.h"

namespace roots {

using namespace ext;

MethodOutcome runNewtonExact(const MethodInput& input, const IterationObserver& observer) {
    detail::MethodRun run(input, observer);
    return run.guard([&] {
        double x = toDouble(mul(add(run.a(), run.b()), 0.5L));
        Jet j = run.jet(x, 1);
        run.setOpenStart(x, j.value);
        for (std::int32_t n = 1;; ++n) {
            const long double slope = j.first;
            if (j.value != 0) {  // at a root the step is zero
                if (slope == 0) {
                    run.stop(RunEnd::ZeroDerivative);
                    return;
                }
                x = toDouble(sub(x, div(j.value, slope)));
            }
            j = run.jet(x, 1);
            if (!run.goOn({n, x, j.value, 0, 0, slope})) return;
        }
    });
}

}  // namespace roots
