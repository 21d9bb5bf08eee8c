#pragma once
// Hand-picked number texts at the edges of the extended range and their
// values, and values with their scientific texts: the portable test checks
// the program's conversions on them, the x87 build's also the C library's.
#include <vector>

#include "core/math/extended.h"
#include "tests/extended_values.h"

struct TextValueCase {
    const char* text;
    Extended expected;
};

inline std::vector<TextValueCase> edgeTexts() {
    const Extended leastSubnormal = ext::fromBits({1, 0});  // 2^-16445
    const Extended largestSubnormal = ext::fromBits({~std::uint64_t{0} >> 1, 0});
    const Extended leastNormal = ext::minNormal();  // 2^-16382
    return {
        {"-0", -Extended(0.0)},
        {"-0.000", -Extended(0.0)},
        {"+0e-4999", Extended(0.0)},
        {"-1e-4999", -Extended(0.0)},                     // below the range: a zero that keeps its sign
        {"1.8225997659412373012e-4951", Extended(0.0)},   // just below half the least subnormal
        {"1.8225997659412373013e-4951", leastSubnormal},  // just above it
        {"3.64519953188247460252840593361941982e-4951", leastSubnormal},
        {"3.3621031431120935059e-4932", largestSubnormal},
        {"3.3621031431120935063e-4932", leastNormal},
        {"-3.3621031431120935063e-4932", -leastNormal},
        {"1.18973149535723176502e4932", ext::maxValue()},
        {"1.18973149535723176505e4932", ext::maxValue()},
        {"0.00000000000000000000000000000000000000000000001e4979", literal("1e4932")},
        {"12345678901234567890123456789", literal("12345678901234567890123456789")},
        {"0.1", literal("0.1")},
        {"9007199254740993", literal("9007199254740993")},  // not a double, but an extended value
        {"18446744073709551615", literal("18446744073709551615")},
        {"18446744073709551617", literal("18446744073709551616")},  // 2^64 + 1 ties to 2^64
        {"18446744073709551619", literal("18446744073709551620")},
    };
}

// Half a unit above the largest value ties to an even mantissa: infinity.
inline const char* const kOverflowingTexts[] = {"1.189731495357231765085759326628007e4932",
                                                "1.1897314953572317651e4932"};

struct ScientificCase {
    Extended value;
    int precision;
    const char* text;  // with ','
};

inline std::vector<ScientificCase> scientificCases() {
    return {
        {Extended(2.5), 0, "2E+00"},  // exact ties to even
        {Extended(3.5), 0, "4E+00"},
        {Extended(1234565.0), 5, "1,23456E+06"},
        {Extended(1234575.0), 5, "1,23458E+06"},
        {literal("1234565.0000000001"), 5, "1,23457E+06"},
        {literal("9.999995"), 5, "1,00000E+01"},  // a carry to the next power of ten
        {Extended(0.0), 5, "0,00000E+00"},
        {-Extended(0.0), 5, "-0,00000E+00"},
        {-Extended(0.0), 0, "-0E+00"},
        {literal("1e100"), 0, "1E+100"},
        {ext::fromBits({1, 0}), 5, "3,64520E-4951"},
        {ext::maxValue(), 5, "1,18973E+4932"},
        {-ext::maxValue(), 20, "-1,18973149535723176502E+4932"},
        {ext::infinity(), 5, "INF"},
        {-ext::infinity(), 5, "-INF"},
        {ext::quietNaN(), 5, "NAN"},
    };
}
