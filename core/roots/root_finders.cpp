/*
 * Adapts the three classic root finders to the method table. Each builds a Problem from its own f,
 * a, b and eps, with p and nmax from the global `problem`. It runs its Method, which is built once
 * on the first call, and reports the last point and the iteration count.
 */
#include "core/roots/root_finders.h"

#include "core/roots/method.h"
#include "core/roots/methods/methods.h"
#include "core/roots/problem_state.h"

namespace {

// The problem as the program-wide state gives it, on the caller's f, a, b
// and eps.
roots::Problem fromState(TestFunction f, double a, double b, double eps) {
    // The rule stays F and x0 stays unset, so Newton starts at the middle of [a, b] with h = 0.01.
    return {roots::Function(f), problem.p, a, b, eps, problem.nmax};
}

RootResult rootResult(const roots::Method& method, TestFunction f, double a, double b, double eps,
                      const roots::IterationObserver& observer) {
    const roots::Outcome outcome = method.run(fromState(f, a, b, eps), observer);
    return RootResult{outcome.x, static_cast<double>(outcome.n)};
}

}  // namespace

void Bisection(TestFunction f, double a, double b, double eps, double& x, std::int32_t& n,
               const roots::IterationObserver& observer) {
    static const roots::Method method = roots::bisection();
    roots::Outcome outcome;
    // runInto fills the caller's outcome as it goes, so after a fault x and n are copied before
    // the rethrow.
    try {
        method.runInto(fromState(f, a, b, eps), observer, outcome);
    } catch (...) {
        x = outcome.x;
        n = outcome.n;
        throw;
    }
    x = outcome.x;
    n = outcome.n;
}

RootResult Newton(TestFunction f, double a, double b, double eps, const roots::IterationObserver& observer) {
    static const roots::Method method = roots::newton();
    return rootResult(method, f, a, b, eps, observer);
}

RootResult RegulaFalsi(TestFunction f, double a, double b, double eps,
                       const roots::IterationObserver& observer) {
    static const roots::Method method = roots::regulaFalsi();
    return rootResult(method, f, a, b, eps, observer);
}
