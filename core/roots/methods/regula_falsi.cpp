// False position: the new point is where the secant through (a, f(a)) and
// (b, f(b)) meets the axis, and it replaces the end the sign test picks.
// The method does not check that f changes sign at the ends, so the points
// may leave [a, b]; equal values at the ends divide by zero.
#include "core/math/checked_arith.h"
#include "core/roots/methods/method_support.h"
#include "core/roots/methods/methods.h"
#include "core/roots/stopping_rule.h"

namespace roots {

namespace {

constexpr TraceColumn kColumns[] = {TraceColumn::N, TraceColumn::X, TraceColumn::Fx, TraceColumn::A,
                                    TraceColumn::B};

void run(const Problem& problem, const IterationObserver& observer, Outcome& outcome) {
    using namespace ext;
    const CountedFunction f(problem, outcome);
    double a = problem.a, b = problem.b;
    outcome.n = 0;
    long double fa = f(a);
    long double fb = f(b);
    long double fc;
    do {
        const long double t = mul(fa, sub(b, a));
        const double c = toDouble(sub(a, div(t, sub(fb, fa))));
        outcome.x = c;
        outcome.n = outcome.n + 1;
        fc = f(c);
        if (moveA(fa, {outcome.n, c, fc, a, b, 0}, observer)) {
            a = c;
            fa = fc;
        } else {
            b = c;
            fb = fc;
        }
    } while (goOn(fc, problem.eps, outcome.n, problem.nmax));
}

}  // namespace

Method regulaFalsi() {
    return {.key = "regula-falsi",
            .title = "Regula falsi",
            .fileName = "regula-falsi",
            .kind = MethodKind::Bracketing,
            .columns = kColumns,
            .runInto = run,
            .name = "regula falsi"};
}

}  // namespace roots
