#include "core/math/math_library.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>

#include "core/math/cos_kernel.h"
#include "core/math/exp_kernel.h"
#include "core/math/exp_of_double.h"
#include "core/math/extended_pair.h"
#include "core/math/slow_path.h"
#if defined(ROWNANIA_X87_EXTENDED)
#include "core/math/x87_mode.h"
#endif

namespace mathlib {
namespace {

ErrorReporter currentReporter = nullptr;
thread_local ThreadReportCounter* threadCounter = nullptr;

constexpr double kExpOverflowFrom = 709.7822265625;
constexpr double kExpUnderflowTo = -708.39599609375;
constexpr double kCosLimit = 9007199254740992.0;  // 2^53
constexpr std::uint64_t kExpFastFromBits = std::bit_cast<std::uint64_t>(detail::kExpTinyBelow);
constexpr std::uint64_t kExpFastBelowBits = std::bit_cast<std::uint64_t>(-kExpUnderflowTo);

// Both results are the extended value nearest to the exact exp(x) or cos(x)
// (64-bit mantissa, ties to even). The fast paths compute to better than
// 2^-90 (exp, inline here) and 2^-87.2 (cos) relative, and both are rounded
// here; when the rounding test, which allows for 2^-85, cannot decide the
// rounding (about one argument in a million) MPFR computes the result. The
// calls that the fast path answers take the short way through exp and cos
// below; everything else comes here.
[[gnu::cold, gnu::noinline]] Extended expOtherwise(double x);
[[gnu::cold, gnu::noinline]] Extended cosOtherwise(double x);

void report(const char* function, const char* kind) {
    if (!currentReporter && !threadCounter) return;
    char text[64];
    std::snprintf(text, sizeof text, "%s: %s error", function, kind);
    if (threadCounter)
        countReport(*threadCounter, text);
    else
        currentReporter(text);
}

}  // namespace

void countReport(ThreadReportCounter& counter, const std::string& text) {
    if (counter.count_++ == 0) counter.first_ = text;
}

ThreadReportCounter::ThreadReportCounter() : previous_(threadCounter) { threadCounter = this; }
ThreadReportCounter::~ThreadReportCounter() { threadCounter = previous_; }

void setErrorReporter(ErrorReporter reporter) { currentReporter = reporter; }
ErrorReporter errorReporter() { return currentReporter; }

Extended exp(double x) {
    // 2^-66 <= |x| < 708.39599609375 in one comparison of |x|'s bits (those
    // of an infinity or a NaN lie above); the rest of the fast path's
    // arguments, up to the overflow, come back from expOtherwise
    const std::uint64_t magnitudeBits = std::bit_cast<std::uint64_t>(x) & ~(std::uint64_t{1} << 63);
    Extended result;
    if (magnitudeBits - kExpFastFromBits < kExpFastBelowBits - kExpFastFromBits &&
        detail::roundExp(detail::expOfDouble(x), result))
        return result;
    return expOtherwise(x);
}

Extended cos(double x) {
    const double magnitude = std::fabs(x);
    detail::Fixed fixed;
    bool negative;
    Extended result;
    if (magnitude >= detail::kCosTinyBelow && magnitude < kCosLimit &&
        detail::cosBeforeRounding(x, fixed, negative) && detail::roundFixed(fixed, negative, result))
        return result;
    return cosOtherwise(x);
}

namespace {

Extended expOtherwise(double x) {
    if (std::isnan(x)) return x;
    if (x >= kExpOverflowFrom) {
        report("exp", "OVERFLOW");
        return ext::infinity();
    }
    if (x <= kExpUnderflowTo) return Extended(0.0);
    // exp(x) lies strictly between the midpoints next to 1 (1 - 2^-65 and
    // 1 + 2^-64)
    if (std::fabs(x) < detail::kExpTinyBelow) return Extended(1.0);
    Extended result;
    if (x >= -kExpUnderflowTo && detail::roundExp(detail::expOfDouble(x), result)) return result;
#if defined(ROWNANIA_X87_EXTENDED)
    detail::X87NearestExtended mode;
#endif
    return detail::slowExp(x);
}

Extended cosOtherwise(double x) {
    const double magnitude = std::fabs(x);
    if (!(magnitude < kCosLimit)) return ext::quietNaN();
    // cos(x) lies strictly between 1 - 2^-67 and 1, above the midpoint
    // 1 - 2^-65
    if (magnitude < detail::kCosTinyBelow) return Extended(1.0);
#if defined(ROWNANIA_X87_EXTENDED)
    detail::X87NearestExtended mode;
#endif
    return detail::slowCos(x);
}

}  // namespace

}  // namespace mathlib
