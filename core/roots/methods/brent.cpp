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
    long double fa, fb;
    if (!startBracket(f, problem, outcome, b, fa, fb)) return;
    long double fc = fb;
    long double d = 0, e = 0;
    iterate(problem, observer, outcome, MethodKind::Bracketing, StepCount::WhenMade, [&](std::int32_t n) {
        if (sameSign(fb, fc)) {
            c = a;
            fc = fa;
            e = d = sub(b, a);
        }
        if (std::fabs(fc) < std::fabs(fb)) {
            a = b;
            b = c;
            c = a;
            fa = fb;
            fb = fc;
            fc = fa;
        }
        const long double tol1 = 2.0L * DBL_EPSILON * std::fabs(b) + 0.5L * DBL_MIN;
        const long double xm = 0.5L * sub(c, b);
        if (std::fabs(e) >= tol1 && std::fabs(fa) > std::fabs(fb)) {
            const long double s = div(fb, fa);
            long double p, q;
            if (a == c) {
                p = mul(2.0L * xm, s);
                q = 1.0L - s;
            } else {
                const long double qa = div(fa, fc);
                const long double r = div(fb, fc);
                p = mul(s, sub(mul(2.0L * xm, mul(qa, sub(qa, r))), mul(sub(b, a), r - 1.0L)));
                q = mul(mul(qa - 1.0L, r - 1.0L), s - 1.0L);
            }
            if (p > 0) q = -q;
            p = std::fabs(p);
            const long double min1 = sub(mul(3.0L * xm, q), std::fabs(tol1 * q));
            const long double min2 = std::fabs(mul(e, q));
            if (2.0L * p < (min1 < min2 ? min1 : min2)) {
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
        b = toDouble(std::fabs(d) > tol1 ? add(b, d) : add(b, xm >= 0 ? tol1 : -tol1));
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
