/*
 * One relaxed atomic counter per SlowFunction, at the index of its enum value, thirteen in all.
 * countSlowPath increments a counter, and slowPathCounts reads each counter separately into the
 * struct, so the snapshot is not one instant.
 */
#include <array>
#include <atomic>

#include "core/math/slow_path.h"

namespace mathlib::detail {
namespace {

std::array<std::atomic<std::uint64_t>, 13> counts{};

std::uint64_t countOf(SlowFunction f) {
    return counts[static_cast<std::size_t>(f)].load(std::memory_order_relaxed);
}

}  // namespace

void countSlowPath(SlowFunction f) {
    counts[static_cast<std::size_t>(f)].fetch_add(1, std::memory_order_relaxed);
}

SlowPathCounts slowPathCounts() {
    using F = SlowFunction;
    return {countOf(F::Exp),  countOf(F::Cos),  countOf(F::Ln),   countOf(F::Log10), countOf(F::Atan),
            countOf(F::Asin), countOf(F::Acos), countOf(F::Sinh), countOf(F::Cosh),  countOf(F::Tanh),
            countOf(F::Sin),  countOf(F::Tan),  countOf(F::Pow)};
}

}  // namespace mathlib::detail
