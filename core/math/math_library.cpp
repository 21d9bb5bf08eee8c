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
// (64-bit mantissa, ties to even). The fast paths compute to better than
// 2^-96 relative; when the rounding test, which allows for 2^-85, cannot
// decide the rounding (about one argument in a million) MPFR computes the
// result. The calls that the fast path answers take the short way through
// exp and cos below; everything else comes here.
[[gnu::cold, gnu::noinline]] long double expOtherwise(double x);
[[gnu::cold, gnu::noinline]] long double cosOtherwise(double x);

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
    long double result;
    if (x > kExpUnderflowTo && x < kExpOverflowFrom && std::fabs(x) >= detail::kExpTinyBelow &&
        detail::expRounded(x, result))
        return result;
    return expOtherwise(x);
}

long double cos(double x) {
    const double magnitude = std::fabs(x);
    long double result;
    if (magnitude >= detail::kCosTinyBelow && magnitude < kCosLimit && detail::cosRounded(x, result))
        return result;
    return cosOtherwise(x);
}

namespace {

long double expOtherwise(double x) {
    if (std::isnan(x)) return x;
    if (x >= kExpOverflowFrom) {
        report("exp", "OVERFLOW");
        return std::numeric_limits<long double>::infinity();
    }
    if (x <= kExpUnderflowTo) return 0.0L;
    // exp(x) lies strictly between the midpoints next to 1 (1 - 2^-65 and
    // 1 + 2^-64)
    if (std::fabs(x) < detail::kExpTinyBelow) return 1.0L;
    detail::X87NearestExtended mode;
    return detail::expByMpfr(x);
}

long double cosOtherwise(double x) {
    const double magnitude = std::fabs(x);
    if (!(magnitude < kCosLimit)) return std::numeric_limits<long double>::quiet_NaN();
    // cos(x) lies strictly between 1 - 2^-67 and 1, above the midpoint
    // 1 - 2^-65
    if (magnitude < detail::kCosTinyBelow) return 1.0L;
    detail::X87NearestExtended mode;
    return detail::cosByMpfr(x);
}

}  // namespace

}  // namespace mathlib
