#include "core/math/mpfr_slow_path.h"

// clang-format off
#include <cstdint>  // before mpfr.h, which then declares its intmax_t functions
#include <mpfr.h>
// clang-format on

#include <atomic>
#include <limits>

#include "core/math/extended_fixed.h"

#include "core/math/mpfr_extended.h"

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
std::atomic<std::uint64_t> powCount{0};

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

// A value of at most 64 bits, as an extended value built from its bits:
// infinity beyond the range, and a value below the normal range (which
// the caller has rounded to the subnormal grid) as a subnormal value.
Extended toExtended(mpfr_srcptr v) {
    const bool negative = mpfr_signbit(v) != 0;
    if (mpfr_nan_p(v)) return ext::quietNaN();
    if (mpfr_zero_p(v)) return negative ? -Extended{0} : Extended{0};
    const long exponent = mpfr_get_exp(v);  // |v| in [2^(exponent - 1), 2^exponent)
    if (mpfr_inf_p(v) || exponent - 1 > ext::kExponentBias) {
        const Extended infinity = ext::infinity();
        return negative ? -infinity : infinity;
    }
    mpfr_t scaled;
    mpfr_init2(scaled, 64);
    mpfr_mul_2si(scaled, v, 64 - exponent, MPFR_RNDN);
    mpfr_abs(scaled, scaled, MPFR_RNDN);
    const std::uint64_t m = mpfr_get_uj(scaled, MPFR_RNDN);
    mpfr_clear(scaled);
    if (exponent - 1 < 1 - ext::kExponentBias) {  // m 2^(exponent - 64) = (m >> shift) 2^(1 - bias - 63)
        const int shift = static_cast<int>(1 - ext::kExponentBias - (exponent - 1));
        const std::uint64_t mantissa = shift < 64 ? m >> shift : 0;
        return ext::fromBits({mantissa, static_cast<std::uint16_t>(negative ? ext::kSignBit : 0)});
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

Extended expByMpfr(double x) {
    expCount.fetch_add(1, std::memory_order_relaxed);
    return correctlyRounded(mpfr_exp, x);
}

Extended cosByMpfr(double x) {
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

// x^y rounded once to the extended format, subnormal results included:
// MPFR's exponent range narrowed to the extended one for the call, and the
// result rounded again to the subnormal grid where it falls below 2^-16382.
Extended powByMpfr(Extended x, Extended y) {
    powCount.fetch_add(1, std::memory_order_relaxed);
    const mpfr_exp_t oldMin = mpfr_get_emin(), oldMax = mpfr_get_emax();
    mpfr_t in, power, out;
    mpfr_inits2(64, in, power, out, static_cast<mpfr_ptr>(nullptr));
    setExtended(in, x);
    setExtended(power, y);
    // |v| in [2^(E - 1), 2^E): the smallest subnormal 2^-16445 has E = -16444
    mpfr_set_emin(-16444);
    mpfr_set_emax(16384);
    const int inexact = mpfr_pow(out, in, power, MPFR_RNDN);
    mpfr_subnormalize(out, inexact, MPFR_RNDN);
    mpfr_set_emin(oldMin);
    mpfr_set_emax(oldMax);
    const Extended v = toExtended(out);
    mpfr_clears(in, power, out, static_cast<mpfr_ptr>(nullptr));
    return v;
}

SlowPathCounts slowPathCounts() {
    return {expCount.load(std::memory_order_relaxed),  cosCount.load(std::memory_order_relaxed),
            lnCount.load(std::memory_order_relaxed),   log10Count.load(std::memory_order_relaxed),
            atanCount.load(std::memory_order_relaxed), asinCount.load(std::memory_order_relaxed),
            acosCount.load(std::memory_order_relaxed), sinhCount.load(std::memory_order_relaxed),
            coshCount.load(std::memory_order_relaxed), tanhCount.load(std::memory_order_relaxed),
            sinCount.load(std::memory_order_relaxed),  tanCount.load(std::memory_order_relaxed),
            powCount.load(std::memory_order_relaxed)};
}

}  // namespace mathlib::detail

void mathlib::releaseThreadCaches() { mpfr_free_cache(); }
