// The method table: every method the program knows, in the order the
// comparison shows them. A new method is one more file in this folder and
// one more line here.
#include <algorithm>

#include "core/roots/methods/method.h"

namespace roots {

// The run functions are declared here so the table below can hold them by pointer.
MethodOutcome runBisection(const MethodInput&, const IterationObserver&);
MethodOutcome runNewton(const MethodInput&, const IterationObserver&);
MethodOutcome runRegulaFalsi(const MethodInput&, const IterationObserver&);
MethodOutcome runSecant(const MethodInput&, const IterationObserver&);
MethodOutcome runIllinois(const MethodInput&, const IterationObserver&);
MethodOutcome runAndersonBjorck(const MethodInput&, const IterationObserver&);
MethodOutcome runBrent(const MethodInput&, const IterationObserver&);
MethodOutcome runSteffensen(const MethodInput&, const IterationObserver&);
MethodOutcome runNewtonExact(const MethodInput&, const IterationObserver&);
MethodOutcome runHalley(const MethodInput&, const IterationObserver&);

namespace {

// Entries appear in the comparison's display order, which methods() hands out unchanged. Each row
// gives the lookup key, the shown title, the kind, a flag and the run function. The flag is true
// only for newton-exact and halley. Keys must stay distinct, because findMethod stops at the first
// match.
constexpr Method kMethods[] = {
    {"bisection", "Bisekcja", MethodKind::Bracketing, false, runBisection},
    {"newton", "Newton (iloraz różnicowy)", MethodKind::Open, false, runNewton},
    {"regula-falsi", "Regula falsi", MethodKind::Bracketing, false, runRegulaFalsi},
    {"secant", "Metoda siecznych", MethodKind::Open, false, runSecant},
    {"illinois", "Illinois", MethodKind::Bracketing, false, runIllinois},
    {"anderson-bjorck", "Anderson–Björck", MethodKind::Bracketing, false, runAndersonBjorck},
    {"brent", "Brent", MethodKind::Bracketing, false, runBrent},
    {"steffensen", "Steffensen", MethodKind::Open, false, runSteffensen},
    {"newton-exact", "Newton (pochodna dokładna)", MethodKind::Open, true, runNewtonExact},
    {"halley", "Halley", MethodKind::Open, true, runHalley},
};

}  // namespace

// Returns a view of the static array, valid for the whole run.
std::span<const Method> methods() { return kMethods; }

// Searches the table linearly for an exact key match. It returns a pointer into the static table,
// so the pointer never dangles. An unknown key gives nullptr.
const Method* findMethod(const std::string& key) {
    const auto it =
        std::find_if(std::begin(kMethods), std::end(kMethods), [&](const Method& m) { return key == m.key; });
    return it == std::end(kMethods) ? nullptr : it;
}

}  // namespace roots
