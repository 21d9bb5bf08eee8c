/*
 * Picks axis tick steps, tick label formats and padded plot ranges with plain floating-point
 * arithmetic and no shared state.
 */
#include "solve/axis_step.h"

#include <algorithm>
#include <cmath>

double niceStep(double range, int parts) {
    const double raw = range / parts;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    const double fraction = raw / power;
    // Rounds the step up to the next of 1, 2, 5 or 10 times the power: range 7 over 5 parts gives
    // raw 1,4, power 1, fraction 1,4, so a step of 2.
    const double nice = fraction <= 1 ? 1 : fraction <= 2 ? 2 : fraction <= 5 ? 5 : 10;
    return nice * power;
}

TickLabelFormat tickLabels(double magnitude, double step) {
    if (magnitude < 1e9 && step >= 1e-6)
        return {'f', std::max(0, static_cast<int>(-std::floor(std::log10(step) + 1e-9)))};
    return {'g', std::clamp(static_cast<int>(std::ceil(std::log10(magnitude / step))) + 1, 1, 15)};
}

PaddedRange paddedRange(double low, double high, double fraction) {
    if (!std::isfinite(low) || !std::isfinite(high) || low > high) return {0, 1};
    if (high - low < 1e-300 || high - low < std::fabs(high) * 1e-12) {
        const double pad = low == 0 ? 1 : std::fabs(low) * 0.1;
        return {low - pad, high + pad};
    }
    const double pad = (high - low) * fraction;
    return {low - pad, high + pad};
}
