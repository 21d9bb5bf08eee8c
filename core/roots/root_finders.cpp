#include "core/roots/root_finders.h"

#include <cmath>

#include "core/math/checked_arith.h"
#include "core/roots/problem_state.h"

using namespace ext;

namespace {

// The stopping rule shared by the three methods, tested after each new
// point: f there, rounded to double, within |eps|; otherwise go on while
// the count is below the cap.
bool converged(long double fx, double eps) { return lessEqual(std::fabs(toDouble(fx)), std::fabs(eps)); }

bool belowCap(std::int32_t n) { return n < problem.nmax; }

// Sign test of bisection and false position: a product of exactly 0 counts
// as not negative.
bool sameSignOrZero(long double fa, long double fx) { return greaterEqual(mul(fa, fx), 0.0L); }

// The bracketing methods' sign test, with the observer told of the step
// once the bracket has moved, or with the old bracket when the test faults.
bool moveA(long double fa, IterationStep step, const IterationObserver& observer) {
    bool sameSign;
    try {
        sameSign = sameSignOrZero(fa, step.fx);
    } catch (...) {
        if (observer) observer(step);
        throw;
    }
    if (observer) {
        (sameSign ? step.a : step.b) = step.x;
        observer(step);
    }
    return sameSign;
}

}  // namespace

void Bisection(TestFunction f, double a, double b, double eps, double& x, std::int32_t& n,
               const IterationObserver& observer) {
    const int p = problem.p;
    n = 0;
    long double fa = 0;
    long double fx;
    do {
        x = toDouble(mul(add(a, b), 0.5L));
        n = n + 1;
        // f(a) is known after the first iteration: a only ever moves to a
        // midpoint whose value was just computed.
        if (n == 1) fa = f(a, p);
        fx = f(x, p);
        if (moveA(fa, {n, x, fx, a, b, 0}, observer)) {
            a = x;
            fa = fx;
        } else {
            b = x;
        }
    } while (!converged(fx, eps) && belowCap(n));
}

RootResult Newton(TestFunction f, double a, double b, double eps, const IterationObserver& observer) {
    const int p = problem.p;
    const double h = 0.01;
    const long double oneMinusH = sub(1.0L, h);
    double x = toDouble(mul(add(a, b), 0.5L));
    std::int32_t n = 0;
    long double fx = f(x, p);
    do {
        n = n + 1;
        const double x1 = toDouble(mul(oneMinusH, x));
        const long double d = div(sub(fx, f(x1, p)), mul(h, x));
        x = toDouble(sub(x, div(fx, d)));
        fx = f(x, p);
        if (observer) observer({n, x, fx, 0, 0, d});
    } while (!converged(fx, eps) && belowCap(n));
    return RootResult{x, static_cast<double>(n)};
}

RootResult RegulaFalsi(TestFunction f, double a, double b, double eps, const IterationObserver& observer) {
    const int p = problem.p;
    std::int32_t n = 0;
    long double fa = f(a, p);
    long double fb = f(b, p);
    double c;
    long double fc;
    do {
        const long double t = mul(fa, sub(b, a));
        c = toDouble(sub(a, div(t, sub(fb, fa))));
        n = n + 1;
        fc = f(c, p);
        if (moveA(fa, {n, c, fc, a, b, 0}, observer)) {
            a = c;
            fa = fc;
        } else {
            b = c;
            fb = fc;
        }
    } while (!converged(fc, eps) && belowCap(n));
    return RootResult{c, static_cast<double>(n)};
}
