// Newton's basins: which root exact Newton reaches from each start, one
// start per pixel of the strip.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>

#include "core/expr/parser.h"
#include "solve/basins.h"
#include "solve/comparison.h"

namespace {

compare::Basins basinsOf(const char* text, double a, double b, int width) {
    return compare::newtonBasins(expr::compile(text), 0, a, b, 1e-12, width);
}

// x^3 - 2x + 2 on [-2; 2]: the one real root -1,7693; from near 0 Newton
// cycles 0 -> 1 -> 0 and never gets there: a band of "no convergence"
// around 0 (and its image around 1).
TEST(Basins, TheCycleBandOfTheCubic) {
    const compare::Basins basins = basinsOf("x^3-2*x+2", -2, 2, 1000);
    ASSERT_EQ(basins.rootOf.size(), 1000u);
    ASSERT_EQ(basins.roots.size(), 1u);
    EXPECT_NEAR(basins.roots[0], -1.7692923542386314, 1e-12);
    // the band around 0: pixels 499 and 500 hold the starts -0,002 and 0,002
    std::size_t from = 499, to = 500;
    ASSERT_EQ(basins.rootOf[from], compare::Basins::kNoRoot);
    while (from > 0 && basins.rootOf[from - 1] == compare::Basins::kNoRoot) --from;
    while (to + 1 < 1000 && basins.rootOf[to + 1] == compare::Basins::kNoRoot) ++to;
    const std::size_t band = to - from + 1;
    // starts within some 0,13 of 0 fall into the cycle: 65 pixels of 1000
    EXPECT_GE(band, 55u);
    EXPECT_LE(band, 75u);
    EXPECT_LT(basins.start(from), 0);
    EXPECT_GT(basins.start(to), 0);
    // and around 1, where the cycle's other point is
    EXPECT_EQ(basins.rootOf[749], compare::Basins::kNoRoot);
    // the ends converge
    EXPECT_EQ(basins.rootOf.front(), 0);
    EXPECT_EQ(basins.rootOf.back(), 0);
}

// atan x: Newton converges to 0 from |x| below 1,3917 and diverges beyond.
TEST(Basins, AtanDivergesBeyondTheCriticalStart) {
    const compare::Basins basins = basinsOf("atan(x)", -2, 2, 1000);
    ASSERT_EQ(basins.roots.size(), 1u);
    EXPECT_NEAR(basins.roots[0], 0, 1e-12);
    int converged = 0;
    for (std::size_t i = 0; i < basins.rootOf.size(); ++i) {
        const bool inside = std::fabs(basins.start(i)) < 1.3917452;
        EXPECT_EQ(basins.rootOf[i] == 0, inside) << basins.start(i);
        converged += basins.rootOf[i] == 0;
    }
    EXPECT_EQ(converged, 2 * 348);
}

// Two roots, two basins, and the cancel flag is looked at.
TEST(Basins, EachRootItsBasinAndCancel) {
    const compare::Basins basins = basinsOf("x^2-1", -3, 3, 600);
    ASSERT_EQ(basins.roots.size(), 2u);
    EXPECT_NEAR(basins.roots[0], -1, 1e-12);
    EXPECT_NEAR(basins.roots[1], 1, 1e-12);
    for (std::size_t i = 0; i < 600; ++i) EXPECT_EQ(basins.rootOf[i], basins.start(i) < 0 ? 0 : 1);
    std::atomic<bool> cancel{true};
    EXPECT_THROW(compare::newtonBasins(expr::compile("x"), 0, 0, 1, 1e-9, 10, &cancel), compare::Cancelled);
}

}  // namespace
