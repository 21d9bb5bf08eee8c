#pragma once
// One equation f(x, p) = 0 on [a, b] with its tolerance and iteration cap,
// passed to a method as a value.
#include <cstdint>

#include "core/roots/function.h"

namespace roots {

// The iteration cap the program runs every method with.
inline constexpr std::int32_t kIterationCap = 10000;

struct Problem {
    Function function;
    std::int32_t p = 0;
    double a = 0;  // interval start
    double b = 0;  // interval end
    double eps = 0;
    std::int32_t nmax = kIterationCap;
};

}  // namespace roots
