#include "math_library.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace mathlib {
namespace {

ErrorReporter currentReporter = nullptr;

constexpr double kExpOverflowFrom = 709.7822265625;
constexpr double kExpUnderflowTo = -708.39599609375;
constexpr double kCosLimit = 9007199254740992.0;  // 2^53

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
    return std::exp(static_cast<long double>(x));
}

long double cos(double x) {
    if (!(std::fabs(x) < kCosLimit)) return std::numeric_limits<long double>::quiet_NaN();
    return std::cos(static_cast<long double>(x));
}

}  // namespace mathlib
