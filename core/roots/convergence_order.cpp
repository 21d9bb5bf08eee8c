#include "core/roots/convergence_order.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

#include "core/math/math_library.h"
#include "core/math/rounded_functions.h"

namespace roots {

namespace {

// 1000 units in the last place of x.
double stepRoundingLevel(double x) {
    const double ulp = std::nextafter(std::fabs(x), std::numeric_limits<double>::infinity()) - std::fabs(x);
    return 1000.0 * (std::isfinite(ulp) ? ulp : std::numeric_limits<double>::max());
}

// e^x as a double, through exp of x rounded to a double: from where that
// exp overflows (and would report it) on, +inf, as the double of a larger
// extended value would be.
double expOf(Extended x) {
    const double d = static_cast<double>(x);
    if (d >= 709.7822265625) return std::numeric_limits<double>::infinity();
    return static_cast<double>(mathlib::exp(d));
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

Extended roundingLevel(Extended r) {
    const double d = std::fabs(static_cast<double>(r));
    const double ulp = std::nextafter(d, std::numeric_limits<double>::infinity()) - d;
    return Extended(64.0) * (std::isfinite(ulp) ? ulp : std::numeric_limits<double>::max());
}

OrderFit fitOrder(std::span<const Extended> errors, Extended floor, Extended scale, bool mixedSteps) {
    OrderFit fit;
    // the end: the last error above the rounding level
    std::size_t end = 0;
    while (end < errors.size() && ext::isfinite(errors[end]) && errors[end] > floor) ++end;
    if (end == 0) return fit;
    // the start: the first error clearly converging, above all that follow
    std::size_t start = end;
    Extended below = 0;  // the largest error after the one looked at
    for (std::size_t i = end; i-- > 0;) {
        if (errors[i] > below && errors[i] <= ext::fromBits({0xcccccccccccccccd, 0x3ffb}) * scale) start = i;
        if (errors[i] > below) below = errors[i];
    }
    if (start >= end) return fit;
    fit.usable = static_cast<int>(end - start);
    const std::size_t last = end - 1;
    if (last > start)
        fit.rate = expOf((mathlib::ln(errors[last]) - mathlib::ln(errors[start])) /
                         static_cast<Extended>(last - start));
    // Two pairs (e_n, e_{n+1}) at least where the run went on to the
    // rounding level, so that its last steps are the method's own; three
    // where it stopped above it, as its last steps may still show where it
    // started (the difference-quotient Newton reads 1,5 from two early
    // pairs at eps = 1E-4, though it is linear).
    const bool reachedFloor = end < errors.size();
    if (fit.usable < (mixedSteps ? 4 : 3) + (reachedFloor ? 0 : 1)) return fit;
    // least squares y = c + s x over the points
    Extended sx = 0, sy = 0, sxx = 0, sxy = 0;
    int points = 0;
    auto add = [&](Extended x, Extended y) {
        sx += x;
        sy += y;
        sxx += x * x;
        sxy += x * y;
        ++points;
    };
    if (!mixedSteps) {
        for (std::size_t i = start; i < last; ++i) add(mathlib::ln(errors[i]), mathlib::ln(errors[i + 1]));
    } else {
        // One step may gain almost nothing and the next many digits, so
        // pairs of steps say little; the digits -ln(e_n / scale) grow by
        // the order per step on average: the slope of their logarithm
        // against n is ln q.
        for (std::size_t i = start; i <= last; ++i) {
            const Extended digits = -mathlib::ln(errors[i] / scale);
            if (!(digits > 0)) return fit;
            add(static_cast<Extended>(i), mathlib::ln(digits));
        }
    }
    const Extended spread = points * sxx - sx * sx;
    if (points < 2 || !(spread > 0)) return fit;
    const Extended slope = (points * sxy - sx * sy) / spread;
    if (mixedSteps ? !ext::isfinite(slope) : !(slope > 0)) return fit;
    fit.order = mixedSteps ? expOf(slope) : static_cast<double>(slope);
    return fit;
}

double correctDigits(Extended error, Extended reference) {
    error = ext::fabs(error);
    if (ext::isnan(error) || ext::isnan(reference)) return 0;
    if (error == 0) return kMaxCorrectDigits;
    const Extended scale = ext::fabs(reference) < ext::fromBits({0xab70fe17c79ac6ca, 0x3c1a})
                               ? Extended(1.0)
                               : ext::fabs(reference);
    const double digits = static_cast<double>(-mathlib::log10(error / scale));
    return std::clamp(digits, 0.0, kMaxCorrectDigits);
}

}  // namespace roots
