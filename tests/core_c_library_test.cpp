// The program's exp and cos against the C library's long double functions,
// which compute in the x87 unit: only where Extended is that unit's type.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "core/math/math_library.h"
#include "tests/recorded_reports.h"

namespace {

using TestFunctions = RecordedReportsTest;

// The program's exp and cos reduce their arguments themselves; they must
// agree with the C library's long double routines to an ulp or two.
TEST_F(TestFunctions, MathLibraryAgreesWithTheCLibrary) {
    auto ulps = [](long double value, long double reference) {
        if (reference == 0) return std::fabs(value) * 0x1p64L;
        int exponent;
        std::frexp(reference, &exponent);
        return std::fabs(value - reference) / std::ldexp(1.0L, exponent - 64);
    };
    std::mt19937_64 random(20261215);
    struct Range {
        double low, high;
    };
    for (const Range& r : {Range{-1, 1}, Range{-8, 8}, Range{-708, 709.7}, Range{1, 4}}) {
        std::uniform_real_distribution<double> pick(r.low, r.high);
        for (int i = 0; i < 20000; ++i) {
            const double x = pick(random);
            ASSERT_LE(ulps(mathlib::exp(x), std::exp(static_cast<long double>(x))), 3) << x;
        }
    }
    for (const Range& r : {Range{-1, 1}, Range{-10, 10}, Range{-3e6, 3e6}, Range{-9e15, 9e15}}) {
        std::uniform_real_distribution<double> pick(r.low, r.high);
        for (int i = 0; i < 20000; ++i) {
            const double x = pick(random);
            ASSERT_LE(ulps(mathlib::cos(x), std::cos(static_cast<long double>(x))), 3) << x;
        }
    }
    // next to the zeros of cos, where a poor reduction shows most
    for (int k = 1; k < 200000; k += 7) {
        const double x = std::nextafter(k * 1.5707963267948966, 0.0);
        ASSERT_LE(ulps(mathlib::cos(x), std::cos(static_cast<long double>(x))), 3) << x;
    }
}

}  // namespace
