#pragma once
// The stopping rule every method shares, tested after each new point: f
// there, rounded to double, within |eps|; otherwise go on while the count is
// below the cap (a signed comparison, so a cap of 0 or below still runs the
// first iteration). A NaN value faults here as an invalid operation.
#include <cmath>
#include <cstdint>

#include "core/math/checked_arith.h"
#include "core/math/extended.h"

namespace roots {

inline bool converged(Extended fx, double eps) {
    return ext::lessEqual(std::fabs(ext::toDouble(fx)), std::fabs(eps));
}

inline bool goOn(Extended fx, double eps, std::int32_t n, std::int32_t nmax) {
    return !converged(fx, eps) && n < nmax;
}

}  // namespace roots
