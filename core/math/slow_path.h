#pragma once
// The slow path of the correctly rounded functions: the correctly rounded
// result at the extended precision, for the rare arguments whose fast
// result lies too close to a rounding boundary to decide. Two
// implementations, one per build: GNU MPFR's functions
// (mpfr_slow_path.cpp), or the program's own 256-bit wide::Float
// (wide_slow_path.cpp) where MPFR is not used. Counts how often it is taken.
#include <cstdint>

#include "core/math/extended.h"

namespace mathlib::detail {

Extended slowExp(double x);
Extended slowCos(double x);
// For positive finite x other than 1.
Extended slowLn(Extended x);
Extended slowLog10(Extended x);
// For finite x in the domain whose result is not 0.
Extended slowAtan(Extended x);
Extended slowAsin(Extended x);
Extended slowAcos(Extended x);
// For finite nonzero x; a result beyond the range is infinity.
Extended slowSinh(Extended x);
Extended slowCosh(Extended x);
Extended slowTanh(Extended x);
// For finite nonzero x.
Extended slowSin(Extended x);
Extended slowTan(Extended x);
// For finite x > 0 and finite y; subnormal results and 0 too.
Extended slowPow(Extended x, Extended y);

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

// Each slow-path function counts its call here.
enum class SlowFunction { Exp, Cos, Ln, Log10, Atan, Asin, Acos, Sinh, Cosh, Tanh, Sin, Tan, Pow };
void countSlowPath(SlowFunction f);

}  // namespace mathlib::detail

namespace mathlib {

// MPFR keeps its constants (pi, log 2, ...) in caches of the calling thread;
// a worker thread that used the slow path calls this before it ends, or
// they leak. (The program's own slow path keeps its constants for the
// process: nothing to release.)
void releaseThreadCaches();

}  // namespace mathlib
