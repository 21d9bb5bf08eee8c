#include "core/roots/convergence_order.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

namespace roots {

namespace {

// 1000 units in the last place of x.
double stepRoundingLevel(double x) {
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
        if (!std::isfinite(step) || step <= stepRoundingLevel(points[k])) break;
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

long double roundingLevel(long double r) {
    const double d = std::fabs(static_cast<double>(r));
    const double ulp = std::nextafter(d, std::numeric_limits<double>::infinity()) - d;
    return 64.0L * (std::isfinite(ulp) ? ulp : std::numeric_limits<double>::max());
}

OrderFit fitOrder(std::span<const long double> errors, long double floor, long double scale,
                  bool mixedSteps) {
    OrderFit fit;
    // the end: the last error above the rounding level
    std::size_t end = 0;
    while (end < errors.size() && std::isfinite(errors[end]) && errors[end] > floor) ++end;
    if (end == 0) return fit;
    // the start: the first error clearly converging, above all that follow
    std::size_t start = end;
    long double below = 0;  // the largest error after the one looked at
    for (std::size_t i = end; i-- > 0;) {
        if (errors[i] > below && errors[i] <= 0.1L * scale) start = i;
        if (errors[i] > below) below = errors[i];
    }
    if (start >= end) return fit;
    fit.usable = static_cast<int>(end - start);
    const std::size_t last = end - 1;
    if (last > start)
        fit.rate = static_cast<double>(std::exp((std::log(errors[last]) - std::log(errors[start])) /
                                                static_cast<long double>(last - start)));
    // Two pairs (e_n, e_{n+1}) at least where the run went on to the
    // rounding level, so that its last steps are the method's own; three
    // where it stopped above it, as its last steps may still show where it
    // started (the difference-quotient Newton reads 1,5 from two early
    // pairs at eps = 1E-4, though it is linear).
    const bool reachedFloor = end < errors.size();
    if (fit.usable < (mixedSteps ? 4 : 3) + (reachedFloor ? 0 : 1)) return fit;
    // least squares y = c + s x over the points
    long double sx = 0, sy = 0, sxx = 0, sxy = 0;
    int points = 0;
    auto add = [&](long double x, long double y) {
        sx += x;
        sy += y;
        sxx += x * x;
        sxy += x * y;
        ++points;
    };
    if (!mixedSteps) {
        for (std::size_t i = start; i < last; ++i) add(std::log(errors[i]), std::log(errors[i + 1]));
    } else {
        // One step may gain almost nothing and the next many digits, so
        // pairs of steps say little; the digits -ln(e_n / scale) grow by
        // the order per step on average: the slope of their logarithm
        // against n is ln q.
        for (std::size_t i = start; i <= last; ++i) {
            const long double digits = -std::log(errors[i] / scale);
            if (!(digits > 0)) return fit;
            add(static_cast<long double>(i), std::log(digits));
        }
    }
    const long double spread = points * sxx - sx * sx;
    if (points < 2 || !(spread > 0)) return fit;
    const long double slope = (points * sxy - sx * sy) / spread;
    if (mixedSteps ? !std::isfinite(slope) : !(slope > 0)) return fit;
    fit.order = static_cast<double>(mixedSteps ? std::exp(slope) : slope);
    return fit;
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
