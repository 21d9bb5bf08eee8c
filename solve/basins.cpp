#include "solve/basins.h"

#include <algorithm>
#include <cmath>

#include "core/math/arithmetic_fault.h"
#include "core/math/math_library.h"
#include "core/roots/method.h"
#include "solve/comparison.h"

namespace compare {

Basins newtonBasins(const expr::Program& program, std::int32_t p, double a, double b, double eps, int width,
                    const std::atomic<bool>* cancel) {
    Basins basins;
    if (a > b) std::swap(a, b);
    basins.a = a;
    basins.b = b;
    if (width <= 0) return basins;
    const roots::Method& newton = *roots::findMethod("newton-exact");
    roots::Problem problem{
        typedFunction(std::make_shared<const expr::Program>(program)), p, a, b, eps, kBasinCap};
    basins.rootOf.assign(static_cast<std::size_t>(width), Basins::kNoRoot);
    std::vector<double> reached(basins.rootOf.size(), NAN);
    mathlib::ThreadReportCounter quiet;  // overflows on the way to nowhere are no news
    for (std::size_t i = 0; i < reached.size(); ++i) {
        if (cancel && cancel->load(std::memory_order_relaxed)) throw Cancelled();
        problem.x0 = basins.start(i);
        roots::Outcome outcome;
        try {
            newton.runInto(problem, {}, outcome);
        } catch (const ArithmeticFault&) {
            continue;
        }
        if (outcome.stop == roots::Stop::Rule && outcome.n > 0 && std::isfinite(outcome.x) &&
            std::fabs(static_cast<double>(program.evaluate(outcome.x, p))) <= std::fabs(eps))
            reached[i] = outcome.x;
    }
    // The distinct roots, each the first of a run of points closer than
    // the tolerance.
    // (a pixel's width: points of one root, stopped by |f| <= eps at
    // different distances from it, are one root, and roots closer than
    // that cannot be told apart on the strip anyway)
    const double tolerance =
        std::max(1e-6 * std::max({b - a, std::fabs(a), std::fabs(b)}), (b - a) / static_cast<double>(width));
    std::vector<double> sorted;
    for (const double x : reached)
        if (!std::isnan(x)) sorted.push_back(x);
    std::sort(sorted.begin(), sorted.end());
    for (const double x : sorted)
        if (basins.roots.empty() || x - basins.roots.back() > tolerance) basins.roots.push_back(x);
    for (std::size_t i = 0; i < reached.size(); ++i) {
        if (std::isnan(reached[i])) continue;
        const auto at = std::upper_bound(basins.roots.begin(), basins.roots.end(), reached[i] + tolerance);
        basins.rootOf[i] = static_cast<int>(at - basins.roots.begin()) - 1;
    }
    return basins;
}

}  // namespace compare
