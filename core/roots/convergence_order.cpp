#include "core/roots/convergence_order.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

namespace roots {

namespace {

// 1000 units in the last place of x.
double roundingLevel(double x) {
    const double ulp = std::nextafter(std::fabs(x), std::numeric_limits<double>::infinity()) - std::fabs(x);
    return 1000.0 * (std::isfinite(ulp) ? ulp : std::numeric_limits<double>::max());
}

}  // namespace

std::optional<double> convergenceOrder(std::span<const double> points) {
    std::optional<double> order;
    double older = 0, old = 0;  // |Δx_{n-1}|, |Δx_n|
    int steps = 0;
    for (std::size_t k = 1; k < points.size(); ++k) {
        const double step = std::fabs(points[k] - points[k - 1]);
        if (!std::isfinite(step) || step <= roundingLevel(points[k])) break;
        // only where the steps shrink: elsewhere the points are not converging
        if (steps >= 2 && step < old && old < older) {
            const double below = std::log(old / older);
            if (below != 0) {
                const double q = std::log(step / old) / below;
                if (std::isfinite(q)) order = q;
            }
        }
        older = old;
        old = step;
        ++steps;
    }
    return order;
}

double correctDigits(long double error, long double reference) {
    error = std::fabs(error);
    if (std::isnan(error) || std::isnan(reference)) return 0;
    if (error == 0) return kMaxCorrectDigits;
    const long double scale = std::fabs(reference) < 1e-300L ? 1.0L : std::fabs(reference);
    const double digits = static_cast<double>(-std::log10(error / scale));
    return std::clamp(digits, 0.0, kMaxCorrectDigits);
}

}  // namespace roots
