// exp and cos against GNU MPFR: on every argument of every range below the
// result must be the extended value nearest to the exact exp(x) or cos(x),
// and the fast path's own error must stay within its proven bound. The same
// source built with more arguments is the long run (make test-mathlib-long),
// which also prints the arguments closest to a rounding boundary it met.
#include <gtest/gtest.h>
#include <mpfr.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "core/math/cos_kernel.h"
#include "core/math/exp_kernel.h"
#include "core/math/math_library.h"
#include "core/math/rounded_functions.h"
#include "core/math/slow_path.h"
#include "tests/extended_values.h"
#include "tests/rounding_sweep.h"

#ifndef MATHLIB_ARGUMENTS_PER_RANGE
#define MATHLIB_ARGUMENTS_PER_RANGE 200000
#endif

namespace {

enum class Function { Exp, Cos };

MpfrFunction mpfrOf(Function f) { return f == Function::Exp ? mpfr_exp : mpfr_cos; }

// The exact value to 160 bits.
class Reference : public MpfrReference {
public:
    Reference() : MpfrReference(160) {}
    void compute(Function f, double x) { MpfrReference::compute(mpfrOf(f), Extended(x)); }
};

// |exact - (hi + lo)| / |hi|
double relativeError(const Reference& reference, Extended hi, Extended lo) {
    mpfr_t error, part;
    mpfr_init2(error, reference.bits());
    mpfr_init2(part, 64);
    setMpfr(error, hi);
    mpfr_sub(error, error, reference.exact(), MPFR_RNDN);
    setMpfr(part, lo);
    mpfr_add(error, error, part, MPFR_RNDN);
    setMpfr(part, hi);
    mpfr_div(error, error, part, MPFR_RNDN);  // in MPFR: exp's results reach down to 2^-1022
    const double e = std::fabs(mpfr_get_d(error, MPFR_RNDN));
    mpfr_clears(error, part, static_cast<mpfr_ptr>(nullptr));
    return e;
}

using Generator = std::function<double(std::mt19937_64&)>;

Generator uniform(double low, double high) {
    return [=](std::mt19937_64& random) { return std::uniform_real_distribution<double>(low, high)(random); };
}

// random sign, binary exponent uniform in [low, high), random mantissa
Generator logUniform(int low, int high) {
    return [=](std::mt19937_64& random) {
        const std::uint64_t bits = random();
        const int e = std::uniform_int_distribution<int>(low, high - 1)(random);
        const double mantissa = 1 + static_cast<double>(bits >> 12) * 0x1p-52;
        const double x = std::ldexp(mantissa, e);
        return (bits & 1) ? -x : x;
    };
}

// the doubles next to k pi/2 for k in [low, high], up to two ulps away
Generator nearZerosOfCos(double low, double high) {
    return [=](std::mt19937_64& random) {
        mpfr_t v;
        mpfr_init2(v, 200);
        randomHalfPiMultiple(v, random, low, high);
        double x = mpfr_get_d(v, MPFR_RNDN);
        mpfr_clear(v);
        const int steps = std::uniform_int_distribution<int>(-2, 2)(random);
        for (int i = 0; i < std::abs(steps); ++i) x = std::nextafter(x, steps < 0 ? 0.0 : HUGE_VAL);
        return x;
    };
}

struct Range {
    const char* name;
    Function f;
    Generator generate;
};

void PrintTo(const Range& range, std::ostream* os) { *os << range.name; }

const double kExpTop = 709.7822265625, kExpBottom = -708.39599609375;
const double kTwo53 = 9007199254740992.0;

const Range kRanges[] = {
    {"exp_tiny", Function::Exp, logUniform(-1074, -20)},
    {"exp_small", Function::Exp, uniform(-5, 5)},
    {"exp_wide", Function::Exp, uniform(-700, 700)},
    {"exp_top", Function::Exp, uniform(709, kExpTop)},
    {"exp_bottom", Function::Exp, uniform(std::nextafter(kExpBottom, 0.0), -707.5)},
    {"cos_tiny", Function::Cos, logUniform(-1074, -3)},
    {"cos_small", Function::Cos, uniform(-5, 5)},
    {"cos_medium", Function::Cos, uniform(-1e6, 1e6)},
    {"cos_large", Function::Cos, logUniform(20, 53)},
    {"cos_top", Function::Cos, uniform(kTwo53 - 0x1p40, kTwo53)},
    {"cos_zeros_small", Function::Cos, nearZerosOfCos(1, 0x1p20)},
    {"cos_zeros_large", Function::Cos, nearZerosOfCos(0x1p20, 0x1.45f306dc9c882p+52)},  // k pi/2 < 2^53
};

Extended evaluate(Function f, double x) { return f == Function::Exp ? mathlib::exp(x) : mathlib::cos(x); }

// the fast path's result before the rounding test
bool fastPath(Function f, double x, mathlib::detail::Pair& v) {
    if (f == Function::Exp) {
        v = mathlib::detail::expKernel(x);
        return true;
    }
    return mathlib::detail::cosFastPath(x, v);
}

// the value mathlib::cos rounds, where its fast path gives one
bool cosBeforeRounding(double x, mathlib::detail::Pair& v) {
    if (!(std::fabs(x) >= mathlib::detail::kCosTinyBelow && std::fabs(x) < 0x1p53)) return false;
    mathlib::detail::Fixed magnitude;
    bool negative;
    if (!mathlib::detail::cosBeforeRounding(x, magnitude, negative)) return false;
    v = mathlib::detail::toPair(magnitude);
    if (negative) v = {-v.hi, -v.lo};
    return true;
}

// cos_kernel.h's bound for the value mathlib::cos rounds (2^-87.2), tighter
// than the 2^-85 the rounding test allows for
constexpr double kCosBeforeRoundingBound = 0x1p-87;

std::uint64_t slowPathCount(Function f) {
    const auto counts = mathlib::detail::slowPathCounts();
    return f == Function::Exp ? counts.exp : counts.cos;
}

class MathLibraryRounding : public ::testing::TestWithParam<Range> {};

TEST_P(MathLibraryRounding, EveryResultIsCorrectlyRounded) {
    const Range& range = GetParam();
    const int count = MATHLIB_ARGUMENTS_PER_RANGE;
    // the fast paths' proven bounds (exp_of_double.h: 2^-90.4, cos_kernel.cpp),
    // tighter than the margins the rounding test adds to them
    const double proven = range.f == Function::Exp ? 0x1p-90 : 0x1p-89;
    std::mt19937_64 random(std::hash<std::string>{}(range.name));
    Reference reference;
    const std::uint64_t slowBefore = slowPathCount(range.f);
    double worstError = 0, worstBeforeRounding = 0;
    ClosestToMidpoints<double> hardest;
    int wrong = 0;
    for (int i = 0; i < count; ++i) {
        const double x = range.generate(random);
        reference.compute(range.f, x);
        const Extended expected = reference.correctlyRounded();
        const Extended got = evaluate(range.f, x);
        if (got != expected && ++wrong <= 5)
            ADD_FAILURE() << range.name << ": x = " << std::hexfloat << x << " gives " << bitsText(got)
                          << ", MPFR " << bitsText(expected);
        mathlib::detail::Pair v;
        if (fastPath(range.f, x, v)) worstError = std::max(worstError, relativeError(reference, v.hi, v.lo));
        if (range.f == Function::Cos && cosBeforeRounding(x, v))
            worstBeforeRounding = std::max(worstBeforeRounding, relativeError(reference, v.hi, v.lo));
        hardest.offer(x, reference.midpointDistance());
    }
    EXPECT_EQ(wrong, 0) << range.name;
    EXPECT_LE(worstError, proven) << range.name;
    EXPECT_LE(worstBeforeRounding, kCosBeforeRoundingBound) << range.name;
    const double slowFraction = static_cast<double>(slowPathCount(range.f) - slowBefore) / count;
    printSweep(range.name, count, slowFraction, worstError);
    for (const auto& h : hardest.entries())
        std::printf("    x = %a (%.17g): %.3e ulp from a midpoint\n", h.x, h.x, h.distance);
}

INSTANTIATE_TEST_SUITE_P(Ranges, MathLibraryRounding, ::testing::ValuesIn(kRanges),
                         [](const auto& info) { return std::string(info.param.name); });

// Arguments whose exact value lies next to a midpoint between two extended
// values, where a result correct to a few ulps of the extended format would
// still round the wrong way:
//  - exp(x) = 1 + x + x^2/2 + ... for x an odd multiple of 2^-64 (of 2^-65
//    below zero) lies a hair beyond the midpoint 1 + x (1 - |x|);
//  - cos(m 2^-32) = 1 - m^2 2^-65 + ... for odd m lies a hair above the
//    midpoint 1 - m^2 2^-65;
//  - the others are the closest to a midpoint (1e-9 to 5e-8 ulp) that a
//    search met among 10^8 random arguments per range, each range's fast
//    path sifting them and MPFR measuring the few it kept.
// Closer than 2^-23 ulp, each must go to the slow path: the rounding test
// widens the fast path's bound to 2^-85 |hi| >= 2^-22 ulp on either side.
struct HardCase {
    Function f;
    double x;
};

const HardCase kHardCases[] = {
    {Function::Exp, 0x1p-64},
    {Function::Exp, 0x3p-64},
    {Function::Exp, 0x5p-64},
    {Function::Exp, 0x7fp-64},
    {Function::Exp, -0x1p-65},
    {Function::Exp, -0x3p-65},
    {Function::Exp, -0x11p-65},
    {Function::Exp, 0x1.f6afa50326188p-1},
    {Function::Exp, -0x1.763b8290b1a96p+1},
    {Function::Exp, -0x1.d5f868364a162p+0},
    {Function::Exp, -0x1.90888bb8bb87dp+8},
    {Function::Exp, -0x1.3dd8bb679f35p+6},
    {Function::Exp, 0x1.04c90689c08bap+9},
    {Function::Cos, 0x1p-32},
    {Function::Cos, 0x3p-32},
    {Function::Cos, -0x5p-32},
    {Function::Cos, 0x7fp-32},
    {Function::Cos, 0xffp-32},
    {Function::Cos, 0x1.3aca7a2c0036p+2},
    {Function::Cos, -0x1.ee139e5f537ep+1},
    {Function::Cos, 0x1.691d3ca059d24p+1},
    {Function::Cos, -0x1.4cc8d686b7308p+17},
    {Function::Cos, -0x1.9fe150b87d04cp+18},
    {Function::Cos, 0x1.41e3348c42b4fp+52},
    {Function::Cos, 0x1.31fdec785a911p+52},
};

TEST(MathLibraryHardCases, CorrectlyRoundedNextToMidpointsThroughTheSlowPath) {
    Reference reference;
    for (const HardCase& c : kHardCases) {
        reference.compute(c.f, c.x);
        EXPECT_LT(reference.midpointDistance(), 0x1p-23) << std::hexfloat << c.x << " is not a hard case";
        const std::uint64_t slowBefore = slowPathCount(c.f);
        EXPECT_EQ(evaluate(c.f, c.x), reference.correctlyRounded()) << std::hexfloat << c.x;
        EXPECT_EQ(slowPathCount(c.f), slowBefore + 1) << std::hexfloat << c.x;
    }
}

// The ends of the ranges: the last arguments computed, and 0.
TEST(MathLibraryHardCases, RangeEnds) {
    Reference reference;
    const HardCase ends[] = {
        {Function::Exp, std::nextafter(kExpTop, 0.0)},
        {Function::Exp, std::nextafter(kExpBottom, 0.0)},
        {Function::Exp, 0.0},
        {Function::Exp, -0.0},
        {Function::Exp, 0x1p-1074},
        {Function::Exp, -0x1p-1074},
        {Function::Cos, std::nextafter(kTwo53, 0.0)},
        {Function::Cos, -std::nextafter(kTwo53, 0.0)},
        {Function::Cos, 0.0},
        {Function::Cos, 0x1p-1074},
        {Function::Cos, 0x1.921fb54442d18p-1},
        {Function::Cos, 0x1.921fb54442d19p-1},  // pi/4
    };
    for (const HardCase& c : ends) {
        reference.compute(c.f, c.x);
        EXPECT_EQ(evaluate(c.f, c.x), reference.correctlyRounded()) << std::hexfloat << c.x;
    }
    EXPECT_EQ(mathlib::exp(0.0), Extended(1.0));
    EXPECT_EQ(mathlib::cos(0.0), Extended(1.0));
}

// Odd multiples of 1/256 below pi/4: the argument lies halfway between two
// points of the kernel's table, so the part left to the series is as large
// as it gets (2^-8) and its square fills the word that carries it.
TEST(MathLibraryHardCases, HalfwayBetweenTablePoints) {
    Reference reference;
    for (int j = 0; j <= 100; ++j) {
        for (const double x : {(2 * j + 1) / 256.0, -(2 * j + 1) / 256.0}) {
            reference.compute(Function::Cos, x);
            EXPECT_EQ(mathlib::cos(x), reference.correctlyRounded()) << std::hexfloat << x;
            mathlib::detail::Pair v;
            ASSERT_TRUE(mathlib::detail::cosFastPath(x, v)) << std::hexfloat << x;
            EXPECT_LE(relativeError(reference, v.hi, v.lo), 0x1p-89) << std::hexfloat << x;
        }
    }
}

// The arguments of the shorter series mathlib::cos takes below 2^20: r
// halfway between two points of its table (odd multiples of 1/1024), where
// the series' part is largest (2^-10), for cos r (x = r, and x next to
// pi + r) and sin r (x next to pi/2 + r and 3 pi/2 - r); and r next to
// 31/1024, where sin r moves from the longer kernel to the shorter one.
TEST(MathLibraryHardCases, HalfwayBetweenFineTablePoints) {
    Reference reference;
    std::vector<double> arguments;
    const double halfPi = 0x1.921fb54442d18p0;
    for (int j = 0; j <= 401; ++j) {
        const double r = (2 * j + 1) / 1024.0;
        for (const double x : {r, -r, 2 * halfPi + r, halfPi + r, 3 * halfPi - r, -(5 * halfPi + r)})
            arguments.push_back(x);
    }
    for (const double centre : {halfPi + 31 / 1024.0, 3 * halfPi - 31 / 1024.0, 7 * halfPi + 31 / 1024.0}) {
        double x = centre;
        for (int i = 0; i < 64; ++i) x = std::nextafter(x, 0.0);
        for (int i = 0; i < 128; ++i, x = std::nextafter(x, HUGE_VAL)) arguments.push_back(x);
    }
    int decided = 0;
    for (const double x : arguments) {
        reference.compute(Function::Cos, x);
        EXPECT_EQ(mathlib::cos(x), reference.correctlyRounded()) << std::hexfloat << x;
        mathlib::detail::Pair v;
        ASSERT_TRUE(cosBeforeRounding(x, v)) << std::hexfloat << x;
        EXPECT_LE(relativeError(reference, v.hi, v.lo), kCosBeforeRoundingBound) << std::hexfloat << x;
        Extended rounded;
        decided += mathlib::detail::cosRounded(x, rounded);
    }
    EXPECT_GT(decided, static_cast<int>(arguments.size()) - 5);
}

}  // namespace

// cos and sin from one reduction give what cos and sin give apart, in every
// quadrant, on both sides of pi/4 and of the reduction's switch to the bits
// of 2/pi, and decide nearly every argument themselves.
TEST(MathLibrarySinCos, OneReductionGivesBothFunctionsResults) {
    std::mt19937_64 random(32);
    int decided = 0, tried = 0;
    for (const double from : {0x1p-30, 0.5, 0.78, 1.0, 3.0, 100.0, 1e6, 1e15}) {
        std::uniform_real_distribution<double> within(from, 2 * from);
        for (int i = 0; i < 2000; ++i) {
            const double x = (i % 2 ? -1 : 1) * within(random);
            Extended c, s;
            ++tried;
            if (!mathlib::detail::cosSinRounded(x, c, s)) continue;
            ++decided;
            ASSERT_EQ(c, mathlib::cos(x)) << std::hexfloat << x;
            ASSERT_EQ(s, mathlib::sin(Extended(x))) << std::hexfloat << x;
        }
    }
    EXPECT_GT(decided, tried - 10);
    // outside the range it leaves both to the callers
    Extended c, s;
    for (const double x : {0.0, 0x1p-31, -0x1p-31, 0x1p53, -0x1p53, HUGE_VAL, std::nan("")})
        EXPECT_FALSE(mathlib::detail::cosSinRounded(x, c, s)) << x;
}
