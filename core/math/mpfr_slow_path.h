#pragma once
// The slow path of the correctly rounded functions: GNU MPFR's correctly
// rounded results at the extended precision, for the rare arguments whose
// fast result lies too close to a rounding boundary to decide. Counts how
// often it is taken.
#include <cstdint>

#include "core/math/extended.h"

namespace mathlib::detail {

Extended expByMpfr(double x);
Extended cosByMpfr(double x);
// For positive finite x other than 1.
Extended lnByMpfr(Extended x);
Extended log10ByMpfr(Extended x);
// For finite x in the domain whose result is not 0.
Extended atanByMpfr(Extended x);
Extended asinByMpfr(Extended x);
Extended acosByMpfr(Extended x);
// For finite nonzero x; a result beyond the range is infinity.
Extended sinhByMpfr(Extended x);
Extended coshByMpfr(Extended x);
Extended tanhByMpfr(Extended x);
// For finite nonzero x.
Extended sinByMpfr(Extended x);
Extended tanByMpfr(Extended x);
// For finite x > 0 and finite y; subnormal results and 0 too.
Extended powByMpfr(Extended x, Extended y);

struct SlowPathCounts {
    std::uint64_t exp = 0;
    std::uint64_t cos = 0;
    std::uint64_t ln = 0;
    std::uint64_t log10 = 0;
    std::uint64_t atan = 0;
    std::uint64_t asin = 0;
    std::uint64_t acos = 0;
    std::uint64_t sinh = 0;
    std::uint64_t cosh = 0;
    std::uint64_t tanh = 0;
    std::uint64_t sin = 0;
    std::uint64_t tan = 0;
    std::uint64_t pow = 0;
};
SlowPathCounts slowPathCounts();

}  // namespace mathlib::detail

namespace mathlib {

// MPFR keeps its constants (pi, log 2, ...) in caches of the calling thread;
// a worker thread that used MPFR calls this before it ends, or they leak.
void releaseThreadCaches();

}  // namespace mathlib
