#pragma once
// One equation f(x, p) = 0 on [a, b] with its tolerance, stopping rule and
// iteration cap, and where the open methods start: passed to a method as a
// value.
#include <cstdint>
#include <optional>

#include "core/roots/function.h"
#include "core/roots/stopping_rule.h"

namespace roots {

// The iteration cap the program runs every method with.
inline constexpr std::int32_t kIterationCap = 10000;
// The relative step h of the main window's Newton method.
inline constexpr double kRelativeStep = 0.01;

struct Problem {
    Function function;
    std::int32_t p = 0;
    double a = 0;  // interval start
    double b = 0;  // interval end
    double eps = 0;
    std::int32_t nmax = kIterationCap;
    StoppingRule rule = StoppingRule::F;
    // The one-point methods' start (the middle of [a, b] when not given) and
    // the secant method's two starts (a and b when not given).
    std::optional<double> x0 = std::nullopt;
    std::optional<double> x1 = std::nullopt;
    // The relative step of Newton's difference quotient, h·x_n.
    double h = kRelativeStep;
    // At x_n = 0 the relative step h·x_n is 0 and the quotient 0/0: with this
    // set, the step there is h itself.
    bool absoluteStepAtZero = false;
};

}  // namespace roots
