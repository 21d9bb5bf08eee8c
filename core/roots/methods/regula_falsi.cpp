// False position as the main window runs it: where the chord through
// (a, f(a)) and (b, f(b)) meets the axis, and the end whose value has the
// sign of f there moves to it. No check for a sign change at the ends, so
// the points may leave [a, b]; f(a) = f(b) divides by zero.
#include "core/roots/methods/method_run.h"

namespace roots {

using namespace ext;

MethodOutcome runRegulaFalsi(const MethodInput& input, const IterationObserver& observer) {
    detail::MethodRun run(input, observer);
    return run.guard([&] {
        double a = run.a(), b = run.b();
        long double fa = run.f(a);
        long double fb = run.f(b);
        for (std::int32_t n = 1;; ++n) {
            const long double t = mul(fa, sub(b, a));
            const double c = toDouble(sub(a, div(t, sub(fb, fa))));
            const long double fc = run.f(c);
            IterationStep step{n, c, fc, a, b, 0};
            if (greaterEqual(mul(fa, fc), 0.0L)) {
                a = step.a = c;
                fa = fc;
            } else {
                b = step.b = c;
                fb = fc;
            }
            if (!run.goOn(step)) return;
        }
    });
}

}  // namespace roots
