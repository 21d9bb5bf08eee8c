// Newton's method as the main window runs it: started at the middle of
// [a, b], the derivative replaced by the backward difference quotient with
// the relative step h = 0.01, d = (f(x) - f((1 - h)·x)) / (h·x). With a fixed
// relative step the quotient never becomes the derivative, so the method
// converges only linearly. No guard against a zero quotient: that is the
// division-by-zero fault.
#include "core/roots/methods/method_run.h"

namespace roots {

using namespace ext;

MethodOutcome runNewton(const MethodInput& input, const IterationObserver& observer) {
    detail::MethodRun run(input, observer);
    return run.guard([&] {
        const double h = 0.01;
        const long double oneMinusH = sub(1.0L, h);
        double x = toDouble(mul(add(run.a(), run.b()), 0.5L));
        long double fx = run.f(x);
        run.setOpenStart(x, fx);
        for (std::int32_t n = 1;; ++n) {
            const double x1 = toDouble(mul(oneMinusH, x));
            const long double d = div(sub(fx, run.f(x1)), mul(h, x));
            x = toDouble(sub(x, div(fx, d)));
            fx = run.f(x);
            if (!run.goOn({n, x, fx, 0, 0, d})) return;
        }
    });
}

}  // namespace roots
