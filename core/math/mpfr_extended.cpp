#include "core/math/mpfr_extended.h"

#include <cstdint>

namespace mathlib {
namespace {

// |v| as an integer rounded to nearest even, for |v| < 2^64 after the
// rounding.
std::uint64_t roundedWhole(mpfr_srcptr v) {
    mpfr_t whole;
    mpfr_init2(whole, 64);
    mpfr_rint(whole, v, MPFR_RNDN);
    mpfr_abs(whole, whole, MPFR_RNDN);
    // two halves, so that it works where unsigned long has 32 bits
    mpfr_t high;
    mpfr_init2(high, 64);
    mpfr_div_2ui(high, whole, 32, MPFR_RNDN);
    mpfr_rint_floor(high, high, MPFR_RNDN);
    const std::uint64_t top = mpfr_get_ui(high, MPFR_RNDN);
    mpfr_mul_2ui(high, high, 32, MPFR_RNDN);
    mpfr_sub(whole, whole, high, MPFR_RNDN);
    const std::uint64_t bottom = mpfr_get_ui(whole, MPFR_RNDN);
    mpfr_clear(high);
    mpfr_clear(whole);
    return (top << 32) | bottom;
}

}  // namespace

Extended extendedOf(mpfr_srcptr v) {
    const bool negative = mpfr_signbit(v) != 0;
    const std::uint16_t sign = negative ? ext::kSignBit : 0;
    if (mpfr_nan_p(v)) return ext::quietNaN();
    if (mpfr_inf_p(v)) return negative ? -ext::infinity() : ext::infinity();
    if (mpfr_zero_p(v)) return ext::fromBits({0, sign});
    // v = 0.1... 2^e: a normal extended value has e - 1 + 16383 in 1..32766
    const mpfr_exp_t e = mpfr_get_exp(v);
    const long field = static_cast<long>(e) - 1 + ext::kExponentBias;
    if (field >= ext::kExponentMask) return negative ? -ext::infinity() : ext::infinity();
    mpfr_t scaled;
    mpfr_init2(scaled, mpfr_get_prec(v));
    Extended result;
    if (field >= 1) {
        // the top 64 bits as an integer; rounding up may carry into bit 64
        mpfr_mul_2si(scaled, v, 64 - e, MPFR_RNDN);
        mpfr_t rounded;
        mpfr_init2(rounded, 65);
        mpfr_rint(rounded, scaled, MPFR_RNDN);
        const bool carried = mpfr_get_exp(rounded) > 64;
        mpfr_clear(rounded);
        long f = field;
        if (carried) ++f;
        if (f >= ext::kExponentMask) {
            result = negative ? -ext::infinity() : ext::infinity();
        } else {
            const std::uint64_t m = carried ? std::uint64_t{1} << 63 : roundedWhole(scaled);
            result = ext::fromBits({m, static_cast<std::uint16_t>(f | sign)});
        }
    } else {
        // subnormal: multiples of 2^(1 - 16383 - 63); the smallest normal
        // when rounded up to 2^63 of them
        mpfr_mul_2si(scaled, v, ext::kExponentBias - 1 + 63, MPFR_RNDN);
        mpfr_t rounded;
        mpfr_init2(rounded, 65);
        mpfr_rint(rounded, scaled, MPFR_RNDN);
        const std::uint64_t m = mpfr_zero_p(rounded) ? 0 : roundedWhole(scaled);
        mpfr_clear(rounded);
        const std::uint16_t f = (m >> 63) != 0 ? 1 : 0;
        result = ext::fromBits({m, static_cast<std::uint16_t>(f | sign)});
    }
    mpfr_clear(scaled);
    return result;
}

}  // namespace mathlib
