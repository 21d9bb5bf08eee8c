// The secant method: x0 = a, x1 = b, and each new point where the line
// through the last two points meets the axis. It keeps no bracket, so it may
// leave [a, b]; two points with the same value give a zero slope.
#include "core/roots/methods/method_run.h"

namespace roots {

using namespace ext;

MethodOutcome runSecant(const MethodInput& input, const IterationObserver& observer) {
    detail::MethodRun run(input, observer);
    return run.guard([&] {
        double x0 = run.a(), x1 = run.b();
        long double f0 = run.f(x0);
        long double f1 = run.f(x1);
        run.setOpenStart(x1, f1);
        for (std::int32_t n = 1;; ++n) {
            const long double df = sub(f1, f0);
            if (df == 0) {
                // A root already at x1 needs no step; otherwise the line is flat.
                if (f1 != 0) {
                    run.stop(RunEnd::ZeroDerivative);
                    return;
                }
            }
            const long double dx = sub(x1, x0);
            const double x2 = df == 0 ? x1 : toDouble(sub(x1, div(mul(f1, dx), df)));
            const long double slope = dx == 0 ? 0.0L : div(df, dx);
            x0 = x1;
            f0 = f1;
            x1 = x2;
            f1 = run.f(x1);
            if (!run.goOn({n, x1, f1, 0, 0, slope})) return;
        }
    });
}

}  // namespace roots
