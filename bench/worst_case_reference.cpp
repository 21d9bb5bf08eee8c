// The lean reference for the whole-process worst case: the work of one solve
// command on the start-up problem with eps = 0 (the 101 plot samples, then
// bisection, and Newton and false position twice each, every method to the
// cap of 10000 iterations), with f1 evaluated by the C library's expl and
// cosl and nothing else: no number texts, no command line. Prints the last
// points so that none of the work can be left out.
// bench/worst_case_time.sh times it against rownania-cli --eps 0.
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "core/math/checked_arith.h"
#include "core/roots/problem_state.h"
#include "core/roots/root_finders.h"

namespace {

// f1 as in test_functions.cpp, with expl and cosl
long double f1CLibrary(double x, int p) {
    const double px = ext::toDouble(ext::mul(p, x));
    return ext::add(cosl(px), expl(-x));
}

}  // namespace

int main() {
    problem.p = 1;
    const double a = 1, b = 4, eps = 0;
    long double sum = 0;
    const double step = ext::toDouble(ext::mul(ext::sub(b, a), 0.01L));
    for (double x = a; x <= b; x = ext::toDouble(ext::add(x, step))) sum += f1CLibrary(x, problem.p);
    double x = 0;
    std::int32_t n = 0;
    Bisection(f1CLibrary, a, b, eps, x, n);
    std::printf("%.17Lg\nbisection %.17g %d\n", sum, x, n);
    for (int run = 0; run < 2; ++run) {
        const RootResult newton = Newton(f1CLibrary, a, b, eps);
        const RootResult falsePosition = RegulaFalsi(f1CLibrary, a, b, eps);
        std::printf("newton %.17g %.17g\nregula-falsi %.17g %.17g\n", newton.at(0), newton.at(1),
                    falsePosition.at(0), falsePosition.at(1));
    }
    return 0;
}
