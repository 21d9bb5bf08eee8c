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

#if defined(__x86_64__) || defined(__i386__)
// The x87 unit's own instructions, on arguments reduced so that they stay
// within an ulp or two of the correctly rounded result; about twice as fast
// as the C library's long double routines, which the root finders feel.
inline long double x87Cos(long double r) {
    long double v;
    asm("fcos" : "=t"(v) : "0"(r));
    return v;
}
inline long double x87Sin(long double r) {
    long double v;
    asm("fsin" : "=t"(v) : "0"(r));
    return v;
}

// cos by reduction modulo pi/2 with pi/2 in three parts (the first two short
// enough that k times them is exact for |k| < 2^21).
long double reducedCos(long double x) {
    constexpr long double kTwoOverPi = 0xa2f9836e4e44152ap-64L;
    constexpr long double kPiHalf1 = 0x6487ed5110bp-42L;
    constexpr long double kPiHalf2 = 0x4611a626331p-86L;
    constexpr long double kPiHalf3 = 0x8b80dc1cd129024ep-151L;
    const long double k = __builtin_rintl(x * kTwoOverPi);
    const long double r = ((x - k * kPiHalf1) - k * kPiHalf2) - k * kPiHalf3;
    switch (static_cast<long long>(k) & 3) {
    case 0: return x87Cos(r);
    case 1: return -x87Sin(r);
    case 2: return -x87Cos(r);
    default: return x87Sin(r);
    }
}
constexpr double kReducedCosLimit = 2097152.0;  // 2^21

// exp(x) = 2^k * 2^(r log2 e) with r = x - k ln 2 (ln 2 in two parts, the
// first short enough that k times it is exact).
long double reducedExp(long double x) {
    constexpr long double kLog2e = 1.44269504088896340735992468100189214L;
    constexpr long double kLn2Hi = 0x1.62e42fefa39efp-1L;
    constexpr long double kLn2Lo = 0xd5e4f1d9cc01f97bp-119L;
    const long double k = __builtin_rintl(x * kLog2e);
    const long double t = ((x - k * kLn2Hi) - k * kLn2Lo) * kLog2e;
    long double m;
    asm("f2xm1" : "=t"(m) : "0"(t));
    m += 1;
    long double v;
    asm("fscale" : "=t"(v) : "0"(m), "u"(k));
    return v;
}
#else
long double reducedCos(long double x) { return std::cos(x); }
constexpr double kReducedCosLimit = 0;
long double reducedExp(long double x) { return std::exp(x); }
#endif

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
    return reducedExp(x);
}

long double cos(double x) {
    const double magnitude = std::fabs(x);
    if (!(magnitude < kCosLimit)) return std::numeric_limits<long double>::quiet_NaN();
    if (magnitude < kReducedCosLimit) return reducedCos(x);
    return std::cos(static_cast<long double>(x));
}

}  // namespace mathlib
