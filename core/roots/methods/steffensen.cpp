// Steffensen's method, started at the middle of [a, b]: Newton's step with
// the slope g = (f(x + f(x)) - f(x)) / f(x), which needs no derivative and
// still converges quadratically near a simple root; two values of f per
// iteration. x + f(x) is rounded to double before f is evaluated there.
#include "core/roots/methods/method_run.h"

namespace roots {

using namespace ext;

MethodOutcome runSteffensen(const MethodInput& input, const IterationObserver& observer) {
    detail::MethodRun run(input, observer);
    return run.guard([&] {
        double x = toDouble(mul(add(run.a(), run.b()), 0.5L));
        long double fx = run.f(x);
        run.setOpenStart(x, fx);
        for (std::int32_t n = 1;; ++n) {
            long double g = 0;
            if (fx != 0) {  // at a root the step is zero
                const double shifted = toDouble(add(x, fx));
                const long double df = sub(run.f(shifted), fx);
                if (df == 0) {
                    run.stop(RunEnd::ZeroDerivative);
                    return;
                }
                g = div(df, fx);
                x = toDouble(sub(x, div(fx, g)));
            }
            fx = run.f(x);
            if (!run.goOn({n, x, fx, 0, 0, g})) return;
        }
    });
}

}  // namespace roots
