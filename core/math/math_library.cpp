#include "core/math/math_library.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "core/math/cos_kernel.h"
#include "core/math/exp_kernel.h"
#include "core/math/extended_pair.h"
#include "core/math/mpfr_slow_path.h"

namespace mathlib {
namespace {

ErrorReporter currentReporter = nullptr;

constexpr double kExpOverflowFrom = 709.7822265625;
constexpr double kExpUnderflowTo = -708.39599609375;
constexpr double kCosLimit = 9007199254740992.0;  // 2^53

// Both results are the extended value nearest to the exact exp(x) or cos(x)
// (64-bit mantissa, ties to even). The fast paths compute to about 2^-88
// relative; when their proven bound cannot decide the rounding (about one
// argument in a million) MPFR computes the result.
long double correctlyRoundedExp(double x) {
    detail::X87NearestExtended mode;
    const detail::Pair v = detail::expKernel(x);
    if (detail::roundsToHi(v.hi, v.lo, std::fabs(v.hi) * detail::kExpErrorBound)) return v.hi;
    return detail::expByMpfr(x);
}

long double correctlyRoundedCos(double x) {
    detail::X87NearestExtended mode;
    detail::Pair v;
    if (detail::cosFastPath(x, v) &&
        detail::roundsToHi(v.hi, v.lo, std::fabs(v.hi) * detail::kTrigErrorBound))
        return v.hi;
    return detail::cosByMpfr(x);
}

void report(const char* function, const char* kind) {
    if (!currentReporter) return;
    char text[64];
    std::snprintf(text, sizeof text, "%s: %s error", function, kind);
    currentReporter(text);
}

}  // namespace

void setErrorReporter(ErrorReporter reporter) { currentReporter = reporter; }
ErrorReporter errorReporter() { return currentReporter; }

long double exp(double x) {
    if (x >= kExpOverflowFrom) {
        report("exp", "OVERFLOW");
        return std::numeric_limits<long double>::infinity();
    }
    if (x <= kExpUnderflowTo) return 0.0L;
    return correctlyRoundedExp(x);
}

long double cos(double x) {
    const double magnitude = std::fabs(x);
    if (!(magnitude < kCosLimit)) return std::numeric_limits<long double>::quiet_NaN();
    return correctlyRoundedCos(x);
}

}  // namespace mathlib
