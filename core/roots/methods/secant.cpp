// The secant method: x0 = a, x1 = b, and each new point where the line
// through the last two points meets the axis. It keeps no bracket, so it may
// leave [a, b]; two points with the same value give a zero slope.
#include "core/roots/methods/iterate.h"
#include "core/roots/methods/methods.h"

namespace roots {

namespace {

void run(const Problem& problem, const IterationObserver& observer, Outcome& outcome) {
    using namespace ext;
    const CountedFunction f(problem, outcome);
    double x0 = problem.a, x1 = problem.b;
    long double f0 = f(x0);
    long double f1 = f(x1);
    outcome.x = x1;
    outcome.start = x1;
    for (std::int32_t n = 1;; ++n) {
        const long double df = sub(f1, f0);
        const long double dx = sub(x1, x0);
        // A root already at x1 needs no step; elsewhere a flat line has none.
        if (df == 0 && f1 != 0) {
            outcome.stop = Stop::ZeroSlope;
            return;
        }
        const double x2 = df == 0 ? x1 : toDouble(sub(x1, div(mul(f1, dx), df)));
        const long double slope = dx == 0 ? 0.0L : div(df, dx);
        x0 = x1;
        f0 = f1;
        x1 = x2;
        f1 = f(x1);
        if (!nextPoint(problem, observer, outcome, {n, x1, f1, 0, 0, slope})) return;
    }
}

}  // namespace

Method secant() { return {"secant", "Metoda siecznych", "sieczne", MethodKind::Open, kOpenColumns, run}; }

}  // namespace roots
