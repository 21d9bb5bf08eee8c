// Bisection: halve the bracket at its midpoint and keep the half whose ends
// the sign test tells apart. The method does not check that f changes sign
// on [a, b]: where it does not, a moves to every midpoint.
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
    long double fa = 0;
    long double fx;
    do {
        const double x = toDouble(mul(add(a, b), 0.5L));
        outcome.x = x;
        outcome.n = outcome.n + 1;
        // f(a) is known after the first iteration: a only ever moves to a
        // midpoint whose value was just computed.
        if (outcome.n == 1) fa = f(a);
        fx = f(x);
        if (moveA(fa, {outcome.n, x, fx, a, b, 0}, observer)) {
            a = x;
            fa = fx;
        } else {
            b = x;
        }
    } while (goOn(fx, problem.eps, outcome.n, problem.nmax));
}

}  // namespace

Method bisection() {
    return {.key = "bisection",
            .title = "Bisekcja",
            .fileName = "bisekcja",
            .kind = MethodKind::Bracketing,
            .columns = kColumns,
            .runInto = run,
            .name = "bisekcja"};
}

}  // namespace roots
