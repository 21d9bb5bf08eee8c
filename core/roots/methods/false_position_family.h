#pragma once
// False position with a kept bracket and a scaled value at an end that is
// kept twice in a row: the Illinois and Anderson–Björck methods differ only
// in the scale.
#include "core/roots/methods/method_run.h"

namespace roots::detail {

// scale(f(c), f of the end c replaces) -> the factor for the kept end's f.
template <typename Scale>
MethodOutcome runFalsePositionFamily(const MethodInput& input, const IterationObserver& observer,
                                     Scale scale) {
    using namespace ext;
    MethodRun run(input, observer);
    return run.guard([&] {
        double a = run.a(), b = run.b();
        long double fa = run.f(a);
        long double fb = run.f(b);
        run.setStart(a, fa);
        if (!bracketsRoot(fa, fb)) {
            run.stop(RunEnd::NoSignChange);
            return;
        }
        int kept = 0;  // -1: a was kept last time, +1: b was, 0: neither yet
        for (std::int32_t n = 1;; ++n) {
            const long double t = mul(fa, sub(b, a));
            const double c = fa == fb ? a : toDouble(sub(a, div(t, sub(fb, fa))));
            const long double fc = run.f(c);
            IterationStep step{n, c, fc, a, b, 0};
            if (fc == 0 || (fc < 0) == (fb < 0)) {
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
            if (!run.goOn(step)) return;
        }
    });
}

}  // namespace roots::detail
