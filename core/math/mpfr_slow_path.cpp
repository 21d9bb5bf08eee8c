#include "core/math/slow_path.h"

// clang-format off
#include <cstdint>  // before mpfr.h, which then declares its intmax_t functions
#include <mpfr.h>
// clang-format on

#include <limits>

#include "core/math/extended_fixed.h"

#include "core/math/mpfr_extended.h"

namespace mathlib::detail {
namespace {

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

Extended slowExp(double x) {
    countSlowPath(SlowFunction::Exp);
    return correctlyRounded(mpfr_exp, x);
}

Extended slowCos(double x) {
    countSlowPath(SlowFunction::Cos);
    return correctlyRounded(mpfr_cos, x);
}

Extended slowLn(Extended x) {
    countSlowPath(SlowFunction::Ln);
    return correctlyRoundedExtended(mpfr_log, x);
}

Extended slowLog10(Extended x) {
    countSlowPath(SlowFunction::Log10);
    return correctlyRoundedExtended(mpfr_log10, x);
}

Extended slowAtan(Extended x) {
    countSlowPath(SlowFunction::Atan);
    return correctlyRoundedExtended(mpfr_atan, x);
}

Extended slowAsin(Extended x) {
    countSlowPath(SlowFunction::Asin);
    return correctlyRoundedExtended(mpfr_asin, x);
}

Extended slowAcos(Extended x) {
    countSlowPath(SlowFunction::Acos);
    return correctlyRoundedExtended(mpfr_acos, x);
}

Extended slowSinh(Extended x) {
    countSlowPath(SlowFunction::Sinh);
    return correctlyRoundedExtended(mpfr_sinh, x);
}

Extended slowCosh(Extended x) {
    countSlowPath(SlowFunction::Cosh);
    return correctlyRoundedExtended(mpfr_cosh, x);
}

Extended slowTanh(Extended x) {
    countSlowPath(SlowFunction::Tanh);
    return correctlyRoundedExtended(mpfr_tanh, x);
}

Extended slowSin(Extended x) {
    countSlowPath(SlowFunction::Sin);
    return correctlyRoundedExtended(mpfr_sin, x);
}

Extended slowTan(Extended x) {
    countSlowPath(SlowFunction::Tan);
    return correctlyRoundedExtended(mpfr_tan, x);
}

// x^y rounded once to the extended format, subnormal results included:
// MPFR's exponent range narrowed to the extended one for the call, and the
// result rounded again to the subnormal grid where it falls below 2^-16382.
Extended slowPow(Extended x, Extended y) {
    countSlowPath(SlowFunction::Pow);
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

}  // namespace mathlib::detail

void mathlib::releaseThreadCaches() { mpfr_free_cache(); }
