// Halley's method, started at the middle of [a, b]:
// x - 2 f f' / (2 f'^2 - f f''), with the exact first and second derivatives.
// Cubic near a simple root; f, f' and f'' count as three values per point.
#include "core/roots/methods/method_run.h"

namespace roots {

using namespace ext;

MethodOutcome runHalley(const MethodInput& input, const IterationObserver& observer) {
    detail::MethodRun run(input, observer);
    return run.guard([&] {
        double x = toDouble(mul(add(run.a(), run.b()), 0.5L));
        Jet j = run.jet(x, 2);
        run.setOpenStart(x, j.value);
        for (std::int32_t n = 1;; ++n) {
            const long double slope = j.first;
            if (j.value != 0) {  // at a root the step is zero
                const long double denominator = sub(mul(2.0L, mul(j.first, j.first)), mul(j.value, j.second));
                if (denominator == 0) {
                    run.stop(RunEnd::ZeroDerivative);
                    return;
                }
                x = toDouble(sub(x, div(mul(2.0L, mul(j.value, j.first)), denominator)));
            }
            j = run.jet(x, 2);
            if (!run.goOn({n, x, j.value, 0, 0, slope})) return;
        }
    });
}

}  // namespace roots
