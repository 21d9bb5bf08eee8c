#pragma once
// The stopping rules a run can end by, tested after each new point. The
// program's own rule is the first: f there, rounded to double, within |eps|.
// Whatever the rule, the run goes on while the count is below the cap (a
// signed comparison, so a cap of 0 or below still runs the first
// iteration). A NaN in a tested quantity faults as an invalid operation.
#include <cmath>
#include <cstdint>
#include <optional>
#include <span>

#include "core/math/checked_arith.h"
#include "core/math/extended.h"

namespace roots {

enum class StoppingRule {
    F,        // |f(x_n)| <= eps: the program's rule and the default
    X,        // |x_n - x_{n-1}| <= eps
    Bracket,  // b_n - a_n <= eps for a method that keeps a bracket; X for an open one
    RelX,     // |x_n - x_{n-1}| <= eps * |x_n|
    Both,     // F and X
};

// Every rule, in the order the views list them.
inline constexpr StoppingRule kStoppingRules[] = {StoppingRule::F, StoppingRule::X, StoppingRule::Bracket,
                                                  StoppingRule::RelX, StoppingRule::Both};

inline bool converged(Extended fx, double eps) {
    return ext::lessEqual(ext::fabs(ext::toDouble(fx)), ext::fabs(eps));
}

inline bool goOn(Extended fx, double eps, std::int32_t n, std::int32_t nmax) {
    return !converged(fx, eps) && n < nmax;
}

// What a rule looks at after a step: the new point and f there, the point
// before it (none before an open method's start or a bracketing method's
// first point) and the bracket after the step, where the method keeps one.
struct StopEvidence {
    double x = 0;
    Extended fx = 0;
    std::optional<double> previous;
    std::optional<double> a, b;
};

// The rule a method really runs under: an open method keeps no bracket, so
// the bracket rule is the step rule there.
inline StoppingRule ruleFor(StoppingRule rule, bool keepsBracket) {
    return rule == StoppingRule::Bracket && !keepsBracket ? StoppingRule::X : rule;
}

// |x_n - x_{n-1}| <= eps * scale; false without a point before.
inline bool stepWithin(const StopEvidence& e, double eps, Extended scale) {
    if (!e.previous) return false;
    const Extended step = ext::fabs(ext::sub(e.x, *e.previous));
    return ext::lessEqual(step, ext::mul(ext::fabs(eps), scale));
}

// Whether the evidence satisfies the rule (the cap aside).
inline bool satisfies(StoppingRule rule, const StopEvidence& e, double eps) {
    switch (rule) {
        case StoppingRule::F:
            return converged(e.fx, eps);
        case StoppingRule::X:
            return stepWithin(e, eps, Extended(1.0));
        case StoppingRule::Bracket:
            if (!e.a || !e.b) return stepWithin(e, eps, Extended(1.0));
            return ext::lessEqual(ext::fabs(ext::sub(*e.b, *e.a)), ext::fabs(eps));
        case StoppingRule::RelX:
            return stepWithin(e, eps, ext::fabs(static_cast<Extended>(e.x)));
        case StoppingRule::Both:
            return converged(e.fx, eps) && stepWithin(e, eps, Extended(1.0));
    }
    return converged(e.fx, eps);
}

}  // namespace roots
