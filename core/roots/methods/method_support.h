#pragma once
// What the methods' own files share: f counted as it is evaluated.
#include <cstdint>

#include "core/roots/method.h"

namespace roots {

// The iteration trace of a method that keeps a bracket, and of an open method.
inline constexpr TraceColumn kBracketColumns[] = {TraceColumn::N, TraceColumn::X, TraceColumn::Fx,
                                                  TraceColumn::A, TraceColumn::B};
inline constexpr TraceColumn kOpenColumns[] = {TraceColumn::N, TraceColumn::X, TraceColumn::Fx,
                                               TraceColumn::D};

// f(x, p) of the problem, each evaluation counted in the outcome.
class CountedFunction {
public:
    CountedFunction(const Problem& problem, Outcome& outcome)
        : f_(problem.function), p_(problem.p), outcome_(outcome) {}

    long double operator()(double x) const {
        ++outcome_.evaluations;
        return f_(x, p_);
    }

private:
    const Function& f_;
    std::int32_t p_;
    Outcome& outcome_;
};

}  // namespace roots
