// The functions of typed expressions against GNU MPFR: on every argument of
// every range below the result must be the extended value nearest to the
// exact value, bit for bit, and where a fast path computes in fixed point
// its own error must stay within its proven bound. The same source built
// with a million arguments per range is the long run (label "long").
#include <gtest/gtest.h>
// clang-format off
#include <cstdint>  // before mpfr.h, which then declares its intmax_t functions
#include <mpfr.h>
// clang-format on

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "core/math/asin_kernel.h"
#include "core/math/atan_kernel.h"
#include "core/math/extended_fixed.h"
#include "core/math/hyperbolic_kernel.h"
#include "core/math/log_kernel.h"
#include "core/math/rounded_functions.h"
#include "core/math/sin_tan_kernel.h"
#include "core/math/slow_path.h"
#include "core/math/sqrt_kernel.h"
#include "tests/extended_values.h"
#include "tests/rounding_sweep.h"

#ifndef ROUNDED_ARGUMENTS_PER_RANGE
#define ROUNDED_ARGUMENTS_PER_RANGE 20000
#endif

namespace {

using OurFunction = Extended (*)(Extended);
using mathlib::detail::Fixed;
using mathlib::detail::Unpacked;
// the fast path's magnitude and sign for a finite argument it computes
using FastPath = Fixed (*)(Unpacked, bool&);

struct Function {
    const char* name;
    MpfrFunction reference;
    OurFunction ours;
    FastPath fastPath;  // null where the result is exact integer work
    double proven;      // the fast path's proven relative bound
    std::uint64_t (*slowCount)();
};

std::uint64_t noSlowPath() { return 0; }
std::uint64_t lnSlow() { return mathlib::detail::slowPathCounts().ln; }
std::uint64_t log10Slow() { return mathlib::detail::slowPathCounts().log10; }
std::uint64_t atanSlow() { return mathlib::detail::slowPathCounts().atan; }
std::uint64_t asinSlow() { return mathlib::detail::slowPathCounts().asin; }
std::uint64_t acosSlow() { return mathlib::detail::slowPathCounts().acos; }
std::uint64_t sinhSlow() { return mathlib::detail::slowPathCounts().sinh; }
std::uint64_t coshSlow() { return mathlib::detail::slowPathCounts().cosh; }
std::uint64_t tanhSlow() { return mathlib::detail::slowPathCounts().tanh; }
std::uint64_t sinSlow() { return mathlib::detail::slowPathCounts().sin; }
std::uint64_t tanSlow() { return mathlib::detail::slowPathCounts().tan; }

// the sin and tan fast paths in the form of the others (a zero result when
// the reduction leaves the argument to the slow path, which the bound then
// reports)
Fixed sinFast(Unpacked x, bool& negative) {
    Fixed f{0, 0};
    mathlib::detail::sinFixedOf(x, f, negative);
    return f;
}
Fixed tanFast(Unpacked x, bool& negative) {
    Fixed f{0, 0};
    mathlib::detail::tanFixedOf(x, f, negative);
    return f;
}

// the integer square root of the portable build, also where sqrt is the
// x87 unit's
Extended integerSqrt(Extended x) {
    return mathlib::detail::sqrtOfPositive(mathlib::detail::unpack(ext::bitsOf(x)));
}

const Function kSqrt{"sqrt", mpfr_sqrt, mathlib::sqrt, nullptr, 0, noSlowPath};
const Function kIntegerSqrt{"integer sqrt", mpfr_sqrt, integerSqrt, nullptr, 0, noSlowPath};
const Function kLn{"ln", mpfr_log, mathlib::ln, mathlib::detail::lnFixed, 0x1.8p-102, lnSlow};
const Function kLog10{"log10",     mpfr_log10, mathlib::log10, mathlib::detail::log10Fixed,
                      0x1.6bp-102, log10Slow};
const Function kAtan{"atan", mpfr_atan, mathlib::atan, mathlib::detail::atanFixed, 0x1.ap-103, atanSlow};
const Function kAsin{"asin", mpfr_asin, mathlib::asin, mathlib::detail::asinFixed, 0x1.6bp-103, asinSlow};
const Function kAcos{"acos", mpfr_acos, mathlib::acos, mathlib::detail::acosFixed, 0x1.ep-104, acosSlow};
const Function kSinh{"sinh", mpfr_sinh, mathlib::sinh, mathlib::detail::sinhFixed, 0x1.28p-97, sinhSlow};
const Function kCosh{"cosh", mpfr_cosh, mathlib::cosh, mathlib::detail::coshFixed, 0x1.28p-100, coshSlow};
const Function kSin{"sin", mpfr_sin, mathlib::sin, sinFast, 0x1p-95, sinSlow};
const Function kTan{"tan", mpfr_tan, mathlib::tan, tanFast, 0x1.04p-94, tanSlow};
const Function kTanh{"tanh", mpfr_tanh, mathlib::tanh, mathlib::detail::tanhFixed, 0x1.2cp-96, tanhSlow};

bool sameBits(Extended a, Extended b) {
    const ext::Bits x = ext::bitsOf(a), y = ext::bitsOf(b);
    return x.mantissa == y.mantissa && x.signExponent == y.signExponent;
}

// an extended value from its fields: m 2^e (m's top bit set unless subnormal)
Extended extendedOf(std::uint64_t m, int e, bool negative = false) {
    const int biased = e + 63 + ext::kExponentBias;
    if (biased <= 0) {  // subnormal: m 2^e = (m >> shift) 2^(1 - bias - 63)
        const int shift = 1 - biased;
        return ext::fromBits(
            {shift < 64 ? m >> shift : 0, static_cast<std::uint16_t>(negative ? ext::kSignBit : 0)});
    }
    return mathlib::detail::pack(m, e + 63, negative);
}

// The exact value to 256 bits.
class Reference : public MpfrReference {
public:
    Reference() : MpfrReference(256) {}
    void compute(const Function& f, Extended x) { MpfrReference::compute(f.reference, x); }
};

// |exact - f| / |exact| for the fast path's f and sign
double relativeError(const Reference& reference, Fixed f, bool negative) {
    mpfr_t v, low, error;
    mpfr_inits2(128, v, low, static_cast<mpfr_ptr>(nullptr));
    mpfr_init2(error, reference.bits());
    mpfr_set_uj_2exp(v, static_cast<std::uintmax_t>(f.v >> 64), f.e - 63, MPFR_RNDN);
    mpfr_set_uj_2exp(low, static_cast<std::uintmax_t>(f.v & ~std::uint64_t{0}), f.e - 127, MPFR_RNDN);
    mpfr_add(v, v, low, MPFR_RNDN);
    if (negative) mpfr_neg(v, v, MPFR_RNDN);
    mpfr_sub(error, v, reference.exact(), MPFR_RNDN);
    mpfr_div(error, error, reference.exact(), MPFR_RNDN);
    const double e = std::fabs(mpfr_get_d(error, MPFR_RNDN));
    mpfr_clears(v, low, error, static_cast<mpfr_ptr>(nullptr));
    return e;
}

using Generator = std::function<Extended(std::mt19937_64&)>;

// random mantissa, binary exponent uniform in [low, high), positive
Generator logUniform(int low, int high) {
    return [=](std::mt19937_64& random) {
        const std::uint64_t m = random() | (std::uint64_t{1} << 63);
        return extendedOf(m, std::uniform_int_distribution<int>(low, high - 1)(random) - 63);
    };
}

// 1 + s d 2^-k: s = +-1, k uniform in [low, high), d a random 64-bit
// mantissa below 2^(64 - k + 63) so that the sum stays exact
Generator nearOne(int low, int high) {
    return [=](std::mt19937_64& random) {
        const int k = std::uniform_int_distribution<int>(low, high - 1)(random);
        const std::uint64_t d = (random() | (std::uint64_t{1} << 63)) >> std::min(63, 64 - k + 1);
        if (random() & 1) return extendedOf((std::uint64_t{1} << 63) + d, -63);  // 1 + d 2^-63
        return extendedOf(~std::uint64_t{0} - (d << 1) + 1, -64);                // 1 - d 2^-63
    };
}

// the squares of random integers of up to 32 bits, times an even power of two
Generator squares() {
    return [](std::mt19937_64& random) {
        const std::uint64_t t = random() >> std::uniform_int_distribution<int>(32, 63)(random);
        const int k = std::uniform_int_distribution<int>(-8000, 8000)(random);
        const std::uint64_t square = (t | 1) * (t | 1);
        const int z = std::countl_zero(square);
        return extendedOf(square << z, 2 * k - z);
    };
}

// uniform in [low, high) with a random 64-bit mantissa below high's exponent
Generator uniformExtended(Extended low, Extended high) {
    return [=](std::mt19937_64& random) {
        const Extended unit = static_cast<Extended>(random() >> 1) * Extended(0x1p-63);  // [0, 1)
        return low + (high - low) * unit;
    };
}

// the extended values next to k pi/2 for k in [low, high), up to two ulps
// away
Generator nearMultiplesOfHalfPi(double low, double high) {
    return [=](std::mt19937_64& random) {
        mpfr_t v;
        mpfr_init2(v, 200);
        randomHalfPiMultiple(v, random, low, high);
        mpfr_prec_round(v, 64, MPFR_RNDN);  // the nearest extended value: k pi/2 > 1 is normal
        const int steps = std::uniform_int_distribution<int>(-2, 2)(random);
        for (int i = 0; i < std::abs(steps); ++i) steps < 0 ? mpfr_nextbelow(v) : mpfr_nextabove(v);
        const Extended x = mathlib::extendedOf(v);
        mpfr_clear(v);
        return x;
    };
}

// the same with a random sign
Generator withSign(Generator g) {
    return [=](std::mt19937_64& random) {
        const Extended x = g(random);
        return (random() & 1) ? -x : x;
    };
}

// 1 - d 2^-k, k uniform in [2, 64], d a random mantissa in [1, 2)
Generator belowOne() {
    return [](std::mt19937_64& random) {
        const int k = std::uniform_int_distribution<int>(2, 64)(random);
        const std::uint64_t d = (random() | (std::uint64_t{1} << 63)) >> (k - 1);
        return extendedOf(~std::uint64_t{0} - d + 1, -64);  // (2^64 - d) 2^-64
    };
}

struct Range {
    const char* name;
    const Function* f;
    Generator generate;
};

void PrintTo(const Range& range, std::ostream* os) { *os << range.name; }

const int kMinExponent = -16445;  // 2^-16445: the smallest subnormal value
const int kMaxExponent = 16384;   // below 2^16384

const Range kRanges[] = {
    {"sqrt_wide", &kSqrt, logUniform(-16382, kMaxExponent)},
    {"sqrt_subnormal", &kSqrt, logUniform(kMinExponent, -16382)},
    {"sqrt_squares", &kSqrt, squares()},
    {"integer_sqrt_wide", &kIntegerSqrt, logUniform(-16382, kMaxExponent)},
    {"integer_sqrt_subnormal", &kIntegerSqrt, logUniform(kMinExponent, -16382)},
    {"integer_sqrt_squares", &kIntegerSqrt, squares()},
    {"ln_wide", &kLn, logUniform(kMinExponent, kMaxExponent)},
    {"ln_moderate", &kLn, logUniform(-8, 8)},
    {"ln_near_one", &kLn, nearOne(1, 64)},
    {"log10_wide", &kLog10, logUniform(kMinExponent, kMaxExponent)},
    {"log10_moderate", &kLog10, logUniform(-8, 8)},
    {"log10_near_one", &kLog10, nearOne(1, 64)},
    {"atan_wide", &kAtan, withSign(logUniform(kMinExponent, kMaxExponent))},
    {"atan_moderate", &kAtan, withSign(logUniform(-40, 70))},
    {"atan_near_one", &kAtan, withSign(nearOne(1, 64))},
    {"asin_moderate", &kAsin, withSign(logUniform(-40, 0))},
    {"asin_near_one", &kAsin, withSign(belowOne())},
    {"acos_moderate", &kAcos, withSign(logUniform(-80, 0))},
    {"acos_near_one", &kAcos, withSign(belowOne())},
    {"acos_tiny", &kAcos, withSign(logUniform(kMinExponent, -80))},
    {"sinh_small", &kSinh, withSign(logUniform(-40, -2))},
    {"sinh_moderate", &kSinh, withSign(logUniform(-3, 14))},
    {"sinh_top", &kSinh, withSign(uniformExtended(11350, 11357.25))},
    {"cosh_small", &kCosh, withSign(logUniform(-40, 0))},
    {"cosh_moderate", &kCosh, withSign(logUniform(0, 14))},
    {"cosh_top", &kCosh, withSign(uniformExtended(11350, 11357.25))},
    {"tanh_small", &kTanh, withSign(logUniform(-40, -2))},
    {"tanh_moderate", &kTanh, withSign(uniformExtended(0.125, 25))},
    {"sin_small", &kSin, withSign(logUniform(-40, 0))},
    {"sin_moderate", &kSin, withSign(uniformExtended(-10, 10))},
    {"sin_large", &kSin, withSign(logUniform(0, 100))},
    {"sin_huge", &kSin, withSign(logUniform(100, kMaxExponent))},
    {"sin_near_pi", &kSin, withSign(nearMultiplesOfHalfPi(1, 0x1p40))},
    {"tan_small", &kTan, withSign(logUniform(-40, 0))},
    {"tan_moderate", &kTan, withSign(uniformExtended(-10, 10))},
    {"tan_huge", &kTan, withSign(logUniform(0, kMaxExponent))},
    {"tan_near_pi", &kTan, withSign(nearMultiplesOfHalfPi(1, 0x1p40))},
};

class RoundedFunctions : public ::testing::TestWithParam<Range> {};

TEST_P(RoundedFunctions, EveryResultIsCorrectlyRounded) {
    const Range& range = GetParam();
    const Function& f = *range.f;
    const int count = ROUNDED_ARGUMENTS_PER_RANGE;
    std::mt19937_64 random(std::hash<std::string>{}(range.name));
    Reference reference;
    const std::uint64_t slowBefore = f.slowCount();
    double worstError = 0;
    ClosestToMidpoints<Extended> hardest;
    int wrong = 0;
    for (int i = 0; i < count; ++i) {
        const Extended x = range.generate(random);
        reference.compute(f, x);
        const Extended expected = reference.correctlyRounded();
        const Extended got = f.ours(x);
        if (!sameBits(got, expected) && ++wrong <= 5)
            ADD_FAILURE() << range.name << ": x = " << std::hexfloat << x << " gives " << got << ", MPFR "
                          << expected;
        const ext::Bits b = ext::bitsOf(x);
        if (f.fastPath && x != 1) {
            bool negative;
            const Fixed v = f.fastPath(mathlib::detail::unpack(b), negative);
            worstError = std::max(worstError, relativeError(reference, v, negative));
        }
        hardest.offer(x, reference.midpointDistance());
    }
    EXPECT_EQ(wrong, 0) << range.name;
    if (f.fastPath) {
        EXPECT_LE(worstError, f.proven) << range.name;
    }
    const double slowFraction = static_cast<double>(f.slowCount() - slowBefore) / count;
    printSweep(range.name, count, slowFraction, worstError);
    for (const auto& h : hardest.entries())
        std::printf("    x = %s: %.3e ulp from a midpoint\n", bitsText(h.x).c_str(), h.distance);
}

INSTANTIATE_TEST_SUITE_P(Ranges, RoundedFunctions, ::testing::ValuesIn(kRanges),
                         [](const auto& info) { return std::string(info.param.name); });

// x^y against MPFR, with MPFR's exponent range narrowed to the extended
// format's so that results below 2^-16382 are rounded once, to the
// subnormal grid.
Extended referencePower(Extended x, Extended y) {
    const mpfr_exp_t oldMin = mpfr_get_emin(), oldMax = mpfr_get_emax();
    mpfr_t a, b, r;
    mpfr_inits2(64, a, b, r, static_cast<mpfr_ptr>(nullptr));
    setMpfr(a, x);
    setMpfr(b, y);
    mpfr_set_emin(-16444);
    mpfr_set_emax(16384);
    mpfr_subnormalize(r, mpfr_pow(r, a, b, MPFR_RNDN), MPFR_RNDN);
    mpfr_set_emin(oldMin);
    mpfr_set_emax(oldMax);
    const Extended v = mathlib::extendedOf(r);
    mpfr_clears(a, b, r, static_cast<mpfr_ptr>(nullptr));
    return v;
}

// x with a random exponent in [low, high), y such that y ln x is uniform
// in [wLow, wHigh) and not a whole number
struct PowerRange {
    const char* name;
    int low, high;
    double wLow, wHigh;
};

void PrintTo(const PowerRange& range, std::ostream* os) { *os << range.name; }

const PowerRange kPowerRanges[] = {
    {"moderate", -8, 8, -40, 40},
    {"wide", kMinExponent, kMaxExponent, -100, 100},
    {"near_one", -1, 1, -1, 1},
    {"top", -16000, 16000, 11300, 11357.25},
    {"subnormal", -16000, 16000, -11400, -11350},
};

class RoundedPower : public ::testing::TestWithParam<PowerRange> {};

TEST_P(RoundedPower, EveryResultIsCorrectlyRounded) {
    const PowerRange& range = GetParam();
    std::mt19937_64 random(std::hash<std::string>{}(range.name));
    const Generator pickX = logUniform(range.low, range.high);
    std::uniform_real_distribution<double> pickW(range.wLow, range.wHigh);
    const std::uint64_t slowBefore = mathlib::detail::slowPathCounts().pow;
    int wrong = 0, count = 0;
    while (count < ROUNDED_ARGUMENTS_PER_RANGE) {
        const Extended x = pickX(random);
        if (x == 1) continue;
        // a random 64-bit mantissa around w / ln x
        const Extended target = static_cast<Extended>(pickW(random)) / mathlib::ln(x);
        const Extended y = target * (1 + static_cast<Extended>(random() >> 11) * Extended(0x1p-80));
        if (ext::floor(y) == y) continue;
        ++count;
        const Extended expected = referencePower(x, y);
        const Extended got = mathlib::pow(x, y);
        if (!sameBits(got, expected) && ++wrong <= 5)
            ADD_FAILURE() << range.name << ": " << std::hexfloat << x << " ^ " << y << " gives " << got
                          << ", MPFR " << expected;
    }
    EXPECT_EQ(wrong, 0) << range.name;
    std::printf("pow_%-12s %d arguments, slow path %.2e of them\n", range.name, count,
                static_cast<double>(mathlib::detail::slowPathCounts().pow - slowBefore) / count);
}

INSTANTIATE_TEST_SUITE_P(Ranges, RoundedPower, ::testing::ValuesIn(kPowerRanges),
                         [](const auto& info) { return std::string(info.param.name); });

// Exact results, ties, and the ends of the range. t^3 for t = 2965821 (odd,
// t^3 of 65 bits) lies exactly between two extended values: (t^2)^1.5 must
// round to the even one, through the slow path.
TEST(RoundedPowerCases, ExactTiesAndRangeEnds) {
    const Extended t = 2965821;
    const mathlib::detail::U128 exactCube = static_cast<mathlib::detail::U128>(2965821) * 2965821 * 2965821;
    ASSERT_EQ(exactCube >> 64, 1u);  // 65 bits, the last one set: a midpoint
    ASSERT_EQ(exactCube & 1, 1u);
    const Extended cube = referencePower(t * t, Extended(1.5));
    const std::uint64_t slowBefore = mathlib::detail::slowPathCounts().pow;
    EXPECT_TRUE(sameBits(mathlib::pow(t * t, Extended(1.5)), cube));
    EXPECT_EQ(mathlib::detail::slowPathCounts().pow, slowBefore + 1);
    EXPECT_EQ(ext::bitsOf(cube).mantissa & 1, 0u);  // ties to even

    const Extended huge = ext::maxValue();
    const Extended tiny = ext::fromBits({1, 0});
    const Extended cases[][2] = {
        {t * t, Extended(0.5)},
        {Extended(4.0), Extended(0.5)},
        {Extended(2.0), -Extended(16444.5)},
        {Extended(2.0), -Extended(16445.5)},
        {Extended(2.0), -Extended(16446.5)},
        {Extended(2.0), Extended(16383.5)},
        {Extended(2.0), Extended(16384.5)},
        {huge, Extended(0.5)},
        {tiny, Extended(0.5)},
        {tiny, -Extended(0.5)},
        {huge, -Extended(1.5)},
        {Extended(0.5), literal("16383.9")},
        {Extended(10.0), literal("0.1")},
        {1 + Extended(0x1p-63), Extended(0x1.8p70)},
        {1 - Extended(0x1p-64), -Extended(0x1.8p80)},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(sameBits(mathlib::pow(c[0], c[1]), referencePower(c[0], c[1])))
            << std::hexfloat << c[0] << " ^ " << c[1] << " = " << mathlib::pow(c[0], c[1]) << ", MPFR "
            << referencePower(c[0], c[1]);
    EXPECT_EQ(mathlib::pow(Extended(1.0), Extended(0.5)), Extended(1.0));
}

// Values at the edges of the domains, the poles and the exact results.
struct Special {
    const Function* f;
    Extended x;
    Extended expected;
};

TEST(RoundedFunctionsSpecial, EdgesPolesAndExactResults) {
    const Extended inf = ext::infinity();
    const Extended nan = ext::quietNaN();
    const Extended tiny = ext::fromBits({1, 0});
    const Extended huge = ext::maxValue();
    std::vector<Special> cases = {
        {&kSqrt, Extended(0.0), Extended(0.0)},
        {&kSqrt, -Extended(0.0), -Extended(0.0)},
        {&kSqrt, inf, inf},
        {&kSqrt, Extended(4.0), Extended(2.0)},
        {&kSqrt, literal("0x1p-16444"), literal("0x1p-8222")},  // the subnormal 2^-16444
        {&kSqrt, tiny, literal("0x1.6a09e667f3bcc908p-8223")},
        {&kLn, Extended(1.0), Extended(0.0)},
        {&kLn, Extended(0.0), -inf},
        {&kLn, -Extended(0.0), -inf},
        {&kLn, inf, inf},
        {&kLog10, Extended(1.0), Extended(0.0)},
        {&kLog10, Extended(0.0), -inf},
        {&kLog10, -Extended(0.0), -inf},
        {&kLog10, inf, inf},
    };
    Extended power = 1;
    for (int k = 1; k <= 27; ++k) {  // 10^27 < 2^91 is the last power of ten with 64 significant bits
        power *= 10;
        cases.push_back({&kLog10, power, static_cast<Extended>(k)});
    }
    cases.push_back({&kAtan, inf, mathlib::asin(Extended(1.0))});
    cases.push_back({&kAtan, -inf, mathlib::asin(-Extended(1.0))});
    for (const Special& c : cases)
        EXPECT_TRUE(sameBits(c.f->ours(c.x), c.expected))
            << c.f->name << "(" << std::hexfloat << c.x << ") = " << c.f->ours(c.x) << ", not " << c.expected;

    // outside the domain, and NaN passing through
    for (const Function* f : {&kSqrt, &kLn, &kLog10})
        for (const Extended x : {-Extended(1.0), -tiny, -huge, -inf, nan})
            EXPECT_TRUE(ext::isnan(f->ours(x))) << f->name;

    // the ends of the range, against MPFR
    Reference reference;
    for (const Function* f : {&kSqrt, &kIntegerSqrt, &kLn, &kLog10})
        for (const Extended x : {tiny, huge, ext::minNormal(), literal("0x1.fffffffffffffffep-16383")}) {
            reference.compute(*f, x);
            EXPECT_TRUE(sameBits(f->ours(x), reference.correctlyRounded())) << f->name << std::hexfloat << x;
        }
}

// Arguments whose exact value lies within 2^-23 ulp of a midpoint between
// two extended values, where a result correct to a few ulps would still
// round the wrong way, and which must go to the slow path. Near 1,
// ln(1 + r) = r - r^2/2 + r^3/3 - ...: with r = -d 2^-64 for d = 2, 12, 40
// (2^a o with a one beyond o's bit length) or r = d 2^-63 for d = 6, 20
// (2^a o with a equal to it), r - r^2/2 is a midpoint and r^3/3 moves the
// exact value a hair off it.
// f(x) correctly rounded, and its fast path within the proven bound.
void expectRoundedAndWithinBound(Reference& reference, const Function& f, Extended x) {
    reference.compute(f, x);
    EXPECT_TRUE(sameBits(f.ours(x), reference.correctlyRounded())) << f.name << std::hexfloat << x;
    bool negative = false;
    const Fixed v = f.fastPath(mathlib::detail::unpack(ext::bitsOf(x)), negative);
    EXPECT_LE(relativeError(reference, v, negative), f.proven) << f.name << std::hexfloat << x;
}

// Odd multiples of 1/256 below pi/4: the reduced argument lies halfway
// between two points of the sin and cos table, so the part left to the
// series is as large as it gets (2^-8) and its square fills the word that
// carries it.
TEST(RoundedFunctionsHardCases, SinAndTanHalfwayBetweenTablePoints) {
    Reference reference;
    for (const Function* f : {&kSin, &kTan}) {
        for (int j = 0; j <= 100; ++j) {
            for (const Extended x : {Extended(2 * j + 1) / 256, -Extended(2 * j + 1) / 256})
                expectRoundedAndWithinBound(reference, *f, x);
        }
    }
}

// asin and acos where the table row is farthest from the argument: the
// sine of the angle (|x| up to 1/sqrt(2), sqrt(1 - x^2) above) halfway
// between two multiples of 1/256, so the part left to the series is as
// large as it gets; the two sides of 1/sqrt(2), where the sine changes from
// one coordinate to the other; and the end rows, where sqrt(1 - x^2) is
// below 1/512 and acos is small.
TEST(RoundedFunctionsHardCases, AsinAndAcosHalfwayBetweenTableRows) {
    std::vector<Extended> xs;
    for (int j = 0; j <= 181; ++j) {
        const Extended sine = Extended(2 * j + 1) / 512;
        if (j >= 1 && sine < Extended(0.7071)) xs.push_back(sine);
        if (j <= 180) xs.push_back(mathlib::sqrt(1 - sine * sine));  // sqrt(1 - x^2) = sine
    }
    const std::uint64_t halfSqrt2 = 0xb504f333f9de6484u;  // below 2^63.5
    for (const std::uint64_t m : {halfSqrt2 - 1, halfSqrt2, halfSqrt2 + 1, halfSqrt2 + 2})
        xs.push_back(extendedOf(m, -64));
    // sqrt(1 - x^2) about 2^-9, and the smallest
    for (const double d : {0x1p-19, 0x1.0001p-19, 0x1.fffep-20, 0x1p-64}) xs.push_back(1 - Extended(d));
    xs.push_back(Extended(0x1p-8));
    xs.push_back(extendedOf(~std::uint64_t{0}, -72));  // just below 2^-8
    Reference reference;
    for (const Function* f : {&kAsin, &kAcos}) {
        for (const Extended x0 : xs) {
            for (const Extended x : {x0, -x0}) expectRoundedAndWithinBound(reference, *f, x);
        }
    }
}

TEST(RoundedFunctionsHardCases, CorrectlyRoundedNextToMidpointsThroughTheSlowPath) {
    struct HardCase {
        const Function* f;
        Extended x;
    };
    const HardCase cases[] = {
        {&kLn, 1 - 2 * Extended(0x1p-64)},  {&kLn, 1 - 12 * Extended(0x1p-64)},
        {&kLn, 1 - 40 * Extended(0x1p-64)}, {&kLn, 1 + 6 * Extended(0x1p-63)},
        {&kLn, 1 + 20 * Extended(0x1p-63)},
    };
    Reference reference;
    for (const HardCase& c : cases) {
        reference.compute(*c.f, c.x);
        EXPECT_LT(reference.midpointDistance(), 0x1p-23) << std::hexfloat << c.x << " is not a hard case";
        const std::uint64_t slowBefore = c.f->slowCount();
        EXPECT_TRUE(sameBits(c.f->ours(c.x), reference.correctlyRounded()))
            << c.f->name << std::hexfloat << c.x;
        EXPECT_EQ(c.f->slowCount(), slowBefore + 1) << c.f->name << std::hexfloat << c.x;
    }
}

}  // namespace
