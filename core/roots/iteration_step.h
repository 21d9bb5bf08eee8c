#pragma once
// What a method tells its observer of every iteration.
#include <concepts>
#include <cstdint>
#include <functional>
#include <utility>

#include "core/math/extended.h"
namespace roots {

// One iteration as a method saw it, for showing how the method moved.
struct IterationStep {
    std::int32_t n = 0;
    double x = 0;     // the new point: midpoint, Newton point or false-position point
    Extended fx = 0;  // f there, at extended precision
    // Bisection and false position: the bracket after this step's sign test.
    double a = 0, b = 0;
    // Newton: the difference quotient at the previous point, the slope that
    // led to x.
    Extended d = 0;
};

// Told of every iteration once its new point, f there and (for the bracketing
// methods) the moved bracket are known, before the stopping test. A step
// whose sign test faults is still told, with the bracket it started from.
// Takes either the whole step or just (n, x, f(x)).
class IterationObserver {
public:
    IterationObserver() = default;

    template <typename F>
    requires std::invocable<F&, const IterationStep&> IterationObserver(F f) : notify_(std::move(f)) {}

    template <typename F>
    requires(!std::invocable<F&, const IterationStep&> && std::invocable<F&, std::int32_t, double, Extended>)
        IterationObserver(F f)
        : notify_([g = std::move(f)](const IterationStep& s) mutable { g(s.n, s.x, s.fx); }) {}

    explicit operator bool() const { return static_cast<bool>(notify_); }
    void operator()(const IterationStep& step) const { notify_(step); }

private:
    std::function<void(const IterationStep&)> notify_;
};

}  // namespace roots
