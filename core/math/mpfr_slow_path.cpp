#include "core/math/mpfr_slow_path.h"

// clang-format off
#include <cstdint>  // before mpfr.h, which then declares its intmax_t functions
#include <mpfr.h>
// clang-format on

#include <atomic>
#include <limits>

#include "core/math/extended_fixed.h"

namespace mathlib::detail {
namespace {

std::atomic<std::uint64_t> expCount{0};
std::atomic<std::uint64_t> cosCount{0};
std::atomic<std::uint64_t> lnCount{0};
std::atomic<std::uint64_t> log10Count{0};
std::atomic<std::uint64_t> atanCount{0};
std::atomic<std::uint64_t> asinCount{0};
std::atomic<std::uint64_t> acosCount{0};
std::atomic<std::uint64_t> sinhCount{0};
std::atomic<std::uint64_t> coshCount{0};
std::atomic<std::uint64_t> tanhCount{0};
std::atomic<std::uint64_t> sinCount{0};
std::atomic<std::uint64_t> tanCount{0};

// y = f(x) rounded once, to nearest even, to a 64-bit mantissa; the
// extended format holds that value exactly, so the conversion to long
// double does not round again (the results of exp and cos here are never
// below 2^-1023 nor beyond 2^1024, far inside its range).
long double correctlyRounded(int (*f)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t), double x) {
    mpfr_t in, out;
    mpfr_init2(in, 53);
    mpfr_init2(out, 64);
    mpfr_set_d(in, x, MPFR_RNDN);
    f(out, in, MPFR_RNDN);
    const long double v = mpfr_get_ld(out, MPFR_RNDN);
    mpfr_clear(in);
    mpfr_clear(out);
    return v;
}

// x (finite) exactly, from its bits (MPFR's exponent range holds every extended
// value, subnormal ones too).
void setExtended(mpfr_ptr out, Extended x) {
    const ext::Bits b = ext::bitsOf(x);
    if (classOf(b) == Class::Zero) {
        mpfr_set_zero(out, (b.signExponent & ext::kSignBit) ? -1 : 1);
        return;
    }
    const Unpacked u = unpack(b);
    mpfr_set_uj_2exp(out, u.m, u.e - 63, MPFR_RNDN);
    if (u.negative) mpfr_neg(out, out, MPFR_RNDN);
}

// A nonzero value of 64 bits not below the normal extended range, as an
// extended value built from its bits (infinity beyond the range).
Extended toExtended(mpfr_srcptr v) {
    mpfr_t scaled;
    mpfr_init2(scaled, 64);
    const long exponent = mpfr_get_exp(v);  // |v| in [2^(exponent - 1), 2^exponent)
    mpfr_mul_2si(scaled, v, 64 - exponent, MPFR_RNDN);
    mpfr_abs(scaled, scaled, MPFR_RNDN);
    const std::uint64_t m = mpfr_get_uj(scaled, MPFR_RNDN);
    mpfr_clear(scaled);
    const bool negative = mpfr_signbit(v) != 0;
    if (exponent - 1 > ext::kExponentBias) {  // beyond the largest extended value
        const Extended infinity = std::numeric_limits<Extended>::infinity();
        return negative ? -infinity : infinity;
    }
    return pack(m, static_cast<int>(exponent - 1), negative);
}

// f(x) rounded once, to nearest even, to a 64-bit mantissa.
Extended correctlyRoundedExtended(int (*f)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t), Extended x) {
    mpfr_t in, out;
    mpfr_init2(in, 64);
    mpfr_init2(out, 64);
    setExtended(in, x);
    f(out, in, MPFR_RNDN);
    const Extended v = toExtended(out);
    mpfr_clear(in);
    mpfr_clear(out);
    return v;
}

}  // namespace

long double expByMpfr(double x) {
    expCount.fetch_add(1, std::memory_order_relaxed);
    return correctlyRounded(mpfr_exp, x);
}

long double cosByMpfr(double x) {
    cosCount.fetch_add(1, std::memory_order_relaxed);
    return correctlyRounded(mpfr_cos, x);
}

Extended lnByMpfr(Extended x) {
    lnCount.fetch_add(1, std::memory_order_relaxed);
    return correctlyRoundedExtended(mpfr_log, x);
}

Extended log10ByMpfr(Extended x) {
    log10Count.fetch_add(1, std::memory_order_relaxed);
    return correctlyRoundedExtended(mpfr_log10, x);
}

Extended atanByMpfr(Extended x) {
    atanCount.fetch_add(1, std::memory_order_relaxed);
    return correctlyRoundedExtended(mpfr_atan, x);
}

Extended asinByMpfr(Extended x) {
    asinCount.fetch_add(1, std::memory_order_relaxed);
    return correctlyRoundedExtended(mpfr_asin, x);
}

Extended acosByMpfr(Extended x) {
    acosCount.fetch_add(1, std::memory_order_relaxed);
    return correctlyRoundedExtended(mpfr_acos, x);
}

Extended sinhByMpfr(Extended x) {
    sinhCount.fetch_add(1, std::memory_order_relaxed);
    return correctlyRoundedExtended(mpfr_sinh, x);
}

Extended coshByMpfr(Extended x) {
    coshCount.fetch_add(1, std::memory_order_relaxed);
    return correctlyRoundedExtended(mpfr_cosh, x);
}

Extended tanhByMpfr(Extended x) {
    tanhCount.fetch_add(1, std::memory_order_relaxed);
    return correctlyRoundedExtended(mpfr_tanh, x);
}

Extended sinByMpfr(Extended x) {
    sinCount.fetch_add(1, std::memory_order_relaxed);
    return correctlyRoundedExtended(mpfr_sin, x);
}

Extended tanByMpfr(Extended x) {
    tanCount.fetch_add(1, std::memory_order_relaxed);
    return correctlyRoundedExtended(mpfr_tan, x);
}

SlowPathCounts slowPathCounts() {
    return {expCount.load(std::memory_order_relaxed),  cosCount.load(std::memory_order_relaxed),
            lnCount.load(std::memory_order_relaxed),   log10Count.load(std::memory_order_relaxed),
            atanCount.load(std::memory_order_relaxed), asinCount.load(std::memory_order_relaxed),
            acosCount.load(std::memory_order_relaxed), sinhCount.load(std::memory_order_relaxed),
            coshCount.load(std::memory_order_relaxed), tanhCount.load(std::memory_order_relaxed),
            sinCount.load(std::memory_order_relaxed),  tanCount.load(std::memory_order_relaxed)};
}

}  // namespace mathlib::detail

void mathlib::releaseThreadCaches() { mpfr_free_cache(); }
