// Bisection: the midpoint of the bracket, and the end whose value has the
// sign of f there moves to it. As the main window runs it: no check for a
// sign change (a product f(a)·f(x) of 0 counts as not negative and moves a).
#include "core/roots/methods/method_run.h"

namespace roots {

using namespace ext;

MethodOutcome runBisection(const MethodInput& input, const IterationObserver& observer) {
    detail::MethodRun run(input, observer);
    return run.guard([&] {
        double a = run.a(), b = run.b();
        long double fa = 0;
        for (std::int32_t n = 1;; ++n) {
            const double x = toDouble(mul(add(a, b), 0.5L));
            // f(a) is known after the first iteration: a only ever moves to a
            // midpoint whose value was just computed.
            if (n == 1) fa = run.f(a);
            const long double fx = run.f(x);
            IterationStep step{n, x, fx, a, b, 0};
            if (greaterEqual(mul(fa, fx), 0.0L)) {
                a = step.a = x;
                fa = fx;
            } else {
                b = step.b = x;
            }
            if (!run.goOn(step)) return;
        }
    });
}

}  // namespace roots
