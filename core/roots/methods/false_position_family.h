#pragma once
// False position with a kept bracket and a scaled value at an end that is
// kept twice in a row: the Illinois and Anderson–Björck methods differ only
// in the scale. Without a sign change on [a, b] they do not start.
#include "core/roots/methods/method_support.h"

namespace roots {

// scale(f(c), f of the end c replaces) -> the factor for the kept end's f.
template <typename Scale>
void runFalsePositionFamily(const Problem& problem, const IterationObserver& observer, Outcome& outcome,
                            Scale scale) {
    using namespace ext;
    const CountedFunction f(problem, outcome);
    double a = problem.a, b = problem.b;
    Extended fa, fb;
    if (!startBracket(f, problem, outcome, a, fa, fb)) return;
    int kept = 0;  // -1: a was kept last time, +1: b was, 0: neither yet
    iterate(problem, observer, outcome, MethodKind::Bracketing, StepCount::WhenMade, [&](std::int32_t n) {
        const Extended t = mul(fa, sub(b, a));
        const double c = fa == fb ? a : toDouble(sub(a, div(t, sub(fb, fa))));
        const Extended fc = f(c);
        IterationStep step{n, c, fc, a, b, 0};
        if (fc == 0 || sameSign(fc, fb)) {
            // c replaces b; a is kept
            if (kept == -1) fa = mul(fa, scale(fc, fb));
            kept = -1;
            b = step.b = c;
            fb = fc;
        } else {
            if (kept == +1) fb = mul(fb, scale(fc, fa));
            kept = +1;
            a = step.a = c;
            fa = fc;
        }
        return std::optional<IterationStep>(step);
    });
}

}  // namespace roots
