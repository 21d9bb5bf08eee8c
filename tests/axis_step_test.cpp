// The tick rule every plot shares: steps of 1, 2 or 5 times a power of ten,
// and labels fixed with the decimals the step needs, or general with the
// digits that tell very large or very fine ticks apart.
#include <gtest/gtest.h>

#include "solve/axis_step.h"

namespace {

TEST(AxisStep, NiceSteps) {
    struct Case {
        double range;
        int parts;
        double step;
    };
    const Case cases[] = {
        {3, 8, 0.5},       // 0.375 rounds up to 5 tenths
        {10, 5, 2},        // exactly 2
        {1, 10, 0.1},      // exactly a power of ten
        {7e9, 8, 1e9},     // 8.75e8 rounds up to the next power
        {0.03, 8, 0.005},  // 0.00375
        {12, 8, 2},        // 1.5
        {-0.0, 1, 0},      // nothing to divide: no step
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(niceStep(c.range, c.parts), c.step) << c.range << '/' << c.parts;
}

TEST(AxisStep, LabelFormats) {
    struct Case {
        double magnitude, step;
        char format;
        int precision;
    };
    const Case cases[] = {
        {4, 0.5, 'f', 1},    {100, 20, 'f', 0}, {0.003, 0.0005, 'f', 4}, {1, 1e-6, 'f', 6},
        {1e10, 1e9, 'g', 2}, {1, 1e-7, 'g', 8}, {1e20, 1e5, 'g', 15},
    };
    for (const Case& c : cases) {
        const TickLabelFormat labels = tickLabels(c.magnitude, c.step);
        EXPECT_EQ(labels.format, c.format) << c.magnitude << ' ' << c.step;
        EXPECT_EQ(labels.precision, c.precision) << c.magnitude << ' ' << c.step;
    }
}

}  // namespace
