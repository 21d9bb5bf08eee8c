#pragma once
// Newton's basins on [a, b]: from each of `width` starts spread evenly over
// the interval (one per pixel of a strip under the plot of f), which root
// exact Newton reaches, or that it reaches none within its cap. Shows why
// the start matters: x^3 - 2x + 2 cycles between 0 and 1 from starts near
// 0, atan x diverges from beyond |x| ≈ 1,39.
#include <atomic>
#include <cstdint>
#include <vector>

#include "core/expr/program.h"

namespace compare {

// The steps a start may take before it counts as not converging.
inline constexpr std::int32_t kBasinCap = 100;

struct Basins {
    double a = 0, b = 0;
    std::vector<double> roots;  // the distinct roots reached, ascending
    // For start i, at a + (i + 1/2)(b - a)/width: the index of its root in
    // `roots`, or kNoRoot.
    std::vector<int> rootOf;
    static constexpr int kNoRoot = -1;

    bool empty() const { return rootOf.empty(); }
    double start(std::size_t i) const {
        return a + (static_cast<double>(i) + 0.5) * (b - a) / static_cast<double>(rootOf.size());
    }
};

// Runs exact Newton (|f(x_n)| ≤ eps, at most kBasinCap steps) from each
// start; a fault or the cap is no convergence. Roots closer than one
// start's share of [a, b] (or a millionth of its scale) are one. Throws Cancelled when the flag
// is seen set (between starts).
Basins newtonBasins(const expr::Program& program, std::int32_t p, double a, double b, double eps, int width,
                    const std::atomic<bool>* cancel = nullptr);

}  // namespace compare
