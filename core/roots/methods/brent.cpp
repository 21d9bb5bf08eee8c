// Brent's method (R. P. Brent, 1973, as in Numerical Recipes' zbrent): a
// bracket [b, c] with b the best point so far; inverse quadratic
// interpolation through the last three points, or the secant step through
// two, when the step stays well inside the bracket and shrinks fast enough;
// otherwise bisection. Brent's own test on the width of the bracket is left
// out, so that the common stopping rule alone ends the run: near the root
// it steps by at least the rounding level of b.
#include <cfloat>
#include <cmath>

#include "core/roots/methods/method_support.h"
#include "core/roots/methods/methods.h"

namespace roots {

namespace {

void run(const Problem& problem, const IterationObserver& observer, Outcome& outcome) {
    using namespace ext;
    const CountedFunction f(problem, outcome);
    double a = problem.a, b = problem.b, c = b;
    Extended fa, fb;
    if (!startBracket(f, problem, outcome, b, fa, fb)) return;
    Extended fc = fb;
    Extended d = 0, e = 0;
    iterate(problem, observer, outcome, MethodKind::Bracketing, StepCount::WhenMade, [&](std::int32_t n) {
        if (sameSign(fb, fc)) {
            c = a;
            fc = fa;
            e = d = sub(b, a);
        }
        if (ext::fabs(fc) < ext::fabs(fb)) {
            a = b;
            b = c;
            c = a;
            fa = fb;
            fb = fc;
            fc = fa;
        }
        const Extended tol1 = Extended(2.0) * DBL_EPSILON * ext::fabs(b) + Extended(0.5) * DBL_MIN;
        const Extended xm = Extended(0.5) * sub(c, b);
        if (ext::fabs(e) >= tol1 && ext::fabs(fa) > ext::fabs(fb)) {
            const Extended s = div(fb, fa);
            Extended p, q;
            if (a == c) {
                p = mul(Extended(2.0) * xm, s);
                q = Extended(1.0) - s;
            } else {
                const Extended qa = div(fa, fc);
                const Extended r = div(fb, fc);
                p = mul(s,
                        sub(mul(Extended(2.0) * xm, mul(qa, sub(qa, r))), mul(sub(b, a), r - Extended(1.0))));
                q = mul(mul(qa - Extended(1.0), r - Extended(1.0)), s - Extended(1.0));
            }
            if (p > 0) q = -q;
            p = ext::fabs(p);
            const Extended min1 = sub(mul(Extended(3.0) * xm, q), ext::fabs(tol1 * q));
            const Extended min2 = ext::fabs(mul(e, q));
            if (Extended(2.0) * p < (min1 < min2 ? min1 : min2)) {
                e = d;
                d = div(p, q);
            } else {
                d = xm;
                e = d;
            }
        } else {
            d = xm;
            e = d;
        }
        a = b;
        fa = fb;
        b = toDouble(ext::fabs(d) > tol1 ? add(b, d) : add(b, xm >= 0 ? tol1 : -tol1));
        fb = f(b);
        // The bracket after the step: b and whichever point has the other sign.
        const double other = sameSign(fb, fc) ? a : c;
        return std::optional<IterationStep>({n, b, fb, b < other ? b : other, b < other ? other : b, 0});
    });
}

}  // namespace

Method brent() {
    return {.key = "brent",
            .title = "Brent",
            .fileName = "brent",
            .kind = MethodKind::Bracketing,
            .columns = kBracketColumns,
            .runInto = run,
            .order = 1.839,
            .band = {1.3, 2.1},
            .evaluationsPerStep = 1,
            .mixedSteps = true,
            .help =
                "<b>Brent</b>: odwrotna interpolacja kwadratowa przez trzy ostatnie punkty albo krok "
                "siecznej, gdy wypada dobrze wewnątrz przedziału i dość szybko go zmniejsza, w przeciwnym "
                "razie bisekcja. Blisko pojedynczego miejsca zerowego rząd około 1,84 (interpolacja), "
                "przy krokach siecznej 1,62, a kroki różnych rodzajów się przeplatają, więc rząd to średni "
                "przyrost cyfr na krok; jedna wartość f na krok. Gdy interpolacja nie pomaga, robi krok "
                "bisekcji, więc przy zmianie znaku f na [a, b] zawsze zbiega; bez niej nie startuje."};
}

}  // namespace roots
