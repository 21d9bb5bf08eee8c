// False position: the new point is where the secant through (a, f(a)) and
// (b, f(b)) meets the axis, and it replaces the end the sign test picks.
// The method does not check that f changes sign at the ends, so the points
// may leave [a, b]; equal values at the ends divide by zero.
#include "core/math/checked_arith.h"
#include "core/roots/methods/methods.h"
#include "core/roots/methods/sign_test_bracket.h"

namespace roots {

namespace {

void run(const Problem& problem, const IterationObserver& observer, Outcome& outcome) {
    runSignTestBracket(problem, observer, outcome, EndValues::BothFirst, [](const SignTestBracket& s) {
        using namespace ext;
        const Extended t = mul(s.fa, sub(s.b, s.a));
        return toDouble(sub(s.a, div(t, sub(s.fb, s.fa))));
    });
}

}  // namespace

Method regulaFalsi() {
    return {.key = "regula-falsi",
            .title = "Regula falsi",
            .fileName = "regula-falsi",
            .kind = MethodKind::Bracketing,
            .columns = kBracketColumns,
            .runInto = run,
            .name = "regula falsi",
            .order = 1,
            .band = {0.8, 1.2},
            .evaluationsPerStep = 1,
            .picture = StepPicture::Chord,
            .help =
                "<b>Regula falsi</b>: x<sub>n</sub> = a − f(a)(b − a) / (f(b) − f(a)), punkt zastępuje ten "
                "koniec, który wskaże test znaku. Zbieżność liniowa (rząd 1): gdy f jest wypukła, jeden "
                "koniec stoi w miejscu i błąd maleje o stały czynnik C na krok; jedna wartość f na krok. "
                "Bardzo wolna przy silnie wypukłej f; w punkcie przegięcia (f''(x*) = 0, np. "
                "atan(20(x − 0,3))) zbiega szybciej niż liniowo. Metoda nie sprawdza zmiany znaku, więc "
                "bez niej punkty mogą wyjść poza [a, b]."};
}

}  // namespace roots
