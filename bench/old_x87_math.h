#pragma once
// The program's earlier exp and cos, kept here only to measure the correctly
// rounded ones against: the x87 unit's f2xm1, fsin and fcos on arguments
// reduced by Cody and Waite's method (within an ulp or two of the correctly
// rounded result).
#include <cmath>

namespace old_x87 {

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

inline long double reducedCos(long double x) {
    constexpr long double kTwoOverPi = 0xa2f9836e4e44152ap-64L;
    constexpr long double kPiHalf1 = 0x6487ed5110bp-42L;
    constexpr long double kPiHalf2 = 0x4611a626331p-86L;
    constexpr long double kPiHalf3 = 0x8b80dc1cd129024ep-151L;
    const long double k = __builtin_rintl(x * kTwoOverPi);
    const long double r = ((x - k * kPiHalf1) - k * kPiHalf2) - k * kPiHalf3;
    switch (static_cast<long long>(k) & 3) {
        case 0:
            return x87Cos(r);
        case 1:
            return -x87Sin(r);
        case 2:
            return -x87Cos(r);
        default:
            return x87Sin(r);
    }
}

inline long double reducedExp(long double x) {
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

// The range handling of the program, without the report.
inline long double exp(double x) {
    if (x >= 709.7822265625) return HUGE_VALL;
    if (x <= -708.39599609375) return 0.0L;
    return reducedExp(x);
}

inline long double cos(double x) {
    const double magnitude = std::fabs(x);
    if (!(magnitude < 9007199254740992.0)) return NAN;
    if (magnitude < 2097152.0) return reducedCos(x);
    return std::cos(static_cast<long double>(x));
}

}  // namespace old_x87
