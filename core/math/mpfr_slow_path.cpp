#include "core/math/mpfr_slow_path.h"

#include <mpfr.h>

#include <atomic>

#include "core/math/mpfr_extended.h"

namespace mathlib::detail {
namespace {

std::atomic<std::uint64_t> expCount{0};
std::atomic<std::uint64_t> cosCount{0};

// y = f(x) rounded once, to nearest even, to a 64-bit mantissa; the
// extended format holds that value exactly, so the conversion to Extended
// does not round again (the results of exp and cos here are never
// below 2^-1023 nor beyond 2^1024, far inside its range).
Extended correctlyRounded(int (*f)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t), double x) {
    mpfr_t in, out;
    mpfr_init2(in, 53);
    mpfr_init2(out, 64);
    mpfr_set_d(in, x, MPFR_RNDN);
    f(out, in, MPFR_RNDN);
    const Extended v = mathlib::extendedOf(out);
    mpfr_clear(in);
    mpfr_clear(out);
    return v;
}

}  // namespace

Extended expByMpfr(double x) {
    expCount.fetch_add(1, std::memory_order_relaxed);
    return correctlyRounded(mpfr_exp, x);
}

Extended cosByMpfr(double x) {
    cosCount.fetch_add(1, std::memory_order_relaxed);
    return correctlyRounded(mpfr_cos, x);
}

SlowPathCounts slowPathCounts() {
    return {expCount.load(std::memory_order_relaxed), cosCount.load(std::memory_order_relaxed)};
}

}  // namespace mathlib::detail

void mathlib::releaseThreadCaches() { mpfr_free_cache(); }
