/*
 * Each function follows the same path. Special values (NaN, zeros, infinities and arguments
 * outside the domain) are answered from the bit pattern. Tiny arguments and range limits are
 * settled by exponent tests. Otherwise a 128-bit fixed-point kernel computes the magnitude, and
 * roundToExtended rounds it. When that rounding cannot decide, the matching slow-path function
 * recomputes the result from the original argument. roundedOr, logarithm and trigonometric hold
 * this shared tail, so each public function only picks its kernel, its slow function and its
 * special cases.
 */
#include "core/math/rounded_functions.h"

#include <bit>
#include <cmath>
#include <limits>

#include "core/math/asin_kernel.h"
#include "core/math/atan_kernel.h"
#include "core/math/atan_table.h"
#include "core/math/extended_fixed.h"
#include "core/math/hyperbolic_kernel.h"
#include "core/math/log_kernel.h"
#include "core/math/power_kernel.h"
#include "core/math/sin_tan_kernel.h"
#include "core/math/slow_path.h"
#include "core/math/sqrt_kernel.h"

namespace mathlib {
namespace {

using detail::Class;

const Extended kInfinity = ext::infinity();
const Extended kNaN = ext::quietNaN();

// The values of ln and log10 where the kernels do not compute: NaN passes,
// a negative argument is NaN, 0 is -inf, +inf stays, 1 is +0.
bool logOfSpecial(Extended x, ext::Bits b, Extended& out) {
    const Class c = detail::classOf(b);
    if (c == Class::NaN) {
        out = x;
        return true;
    }
    if (c == Class::Zero) {
        out = -kInfinity;
        return true;
    }
    // Tested after NaN and zero, so -0 gives -inf rather than NaN. Every other negative x,
    // including -inf, becomes NaN here.
    if (b.signExponent & ext::kSignBit) {
        out = kNaN;
        return true;
    }
    if (c == Class::Infinite) {
        out = x;
        return true;
    }
    // Exactly +1 means the mantissa holds only the integer bit and the biased exponent equals the
    // bias. Both ln 1 and log10 1 are +0 exactly, and the slow path accepts only x other than 1.
    if (b.mantissa == (std::uint64_t{1} << 63) &&
        (b.signExponent & ext::kExponentMask) == ext::kExponentBias) {
        out = 0;
        return true;
    }
    return false;
}

// |x| compared with 1, for a finite x
int compareMagnitudeWithOne(ext::Bits b) {
    const int biased = b.signExponent & ext::kExponentMask;
    // A biased exponent below the bias means |x| < 1, and one above it means |x| >= 2. At the bias
    // the value lies in [1, 2) and is 1 only with the integer bit alone. For example, 1.5 has
    // mantissa 0xc000000000000000 and gives 1.
    if (biased != ext::kExponentBias) return biased < ext::kExponentBias ? -1 : 1;
    return b.mantissa == (std::uint64_t{1} << 63) ? 0 : 1;
}

// A fast-path result rounded, or the slow path's when the rounding test
// cannot decide.
[[gnu::always_inline]] inline Extended roundedOr(detail::Fixed f, bool negative, Extended (*slow)(Extended),
                                                 Extended x) {
    Extended result;
    // The slow function receives x, not f, so a caller may pass a different argument that gives
    // the same exact result. atan(+-inf), for example, passes +-1 to slowAsin.
    if (detail::roundToExtended(f, negative, result)) return result;
    return slow(x);
}

// pi/2 as a 128-bit fixed value, for atan(+-inf), asin(+-1) and acos(+-0). Their exact results are
// irrational, so they still pass through the rounding test.
detail::Fixed piHalf() { return detail::normaliseAt(detail::kPiHalf126, 126); }

}  // namespace

Extended sqrt(Extended x) {
    const ext::Bits b = ext::bitsOf(x);
    const Class c = detail::classOf(b);
    // Zeros return x itself before the sign-bit test, so -0 keeps its sign instead of becoming
    // NaN.
    if (c == Class::NaN || c == Class::Zero) return x;  // sqrt(-0) = -0
    if (b.signExponent & ext::kSignBit) return kNaN;
    if (c == Class::Infinite) return x;
#if defined(ROWNANIA_X87_EXTENDED)
    // The x87 unit's square root is correctly rounded (IEEE 754) in the
    // round-to-nearest, 64-bit precision mode all of the program's extended
    // arithmetic runs in: the same bits as the integer root, in one
    // instruction.
    return std::sqrt(x);
#else
    return detail::sqrtOfPositive(detail::unpack(b));
#endif
}

namespace {

using LogRounded = bool (*)(detail::Unpacked, Extended&);

// ln and log10: the special values, else the fast path or, when its
// rounding test cannot decide, the slow path.
Extended logarithm(Extended x, LogRounded fast, Extended (*slow)(Extended)) {
    const ext::Bits b = ext::bitsOf(x);
    Extended result;
    if (logOfSpecial(x, b, result)) return result;
    // fast returns false when its rounding test cannot decide, and the slow path then computes
    // from x.
    if (fast(detail::unpack(b), result)) return result;
    return slow(x);
}

}  // namespace

Extended ln(Extended x) { return logarithm(x, detail::lnRounded, detail::slowLn); }
Extended log10(Extended x) { return logarithm(x, detail::log10Rounded, detail::slowLog10); }

Extended atan(Extended x) {
    const ext::Bits b = ext::bitsOf(x);
    const Class c = detail::classOf(b);
    // atan(+-0) returns x itself, keeping the sign of zero.
    if (c == Class::NaN || c == Class::Zero) return x;
    const bool negative = (b.signExponent & ext::kSignBit) != 0;
    // asin(+-1) = +-pi/2 in the slow path
    if (c == Class::Infinite) return roundedOr(piHalf(), negative, detail::slowAsin, negative ? -1.0L : 1.0L);
    const detail::Unpacked u = detail::unpack(b);
    // Below kAtanTinyExponent the correctly rounded atan x is x itself, so the kernel is not
    // called.
    if (u.e <= detail::kAtanTinyExponent) return x;
    bool resultNegative = false;
    const detail::Fixed f = detail::atanFixed(u, resultNegative);
    return roundedOr(f, resultNegative, detail::slowAtan, x);
}

Extended asin(Extended x) {
    const ext::Bits b = ext::bitsOf(x);
    const Class c = detail::classOf(b);
    if (c == Class::NaN || c == Class::Zero) return x;
    if (c == Class::Infinite) return kNaN;
    const int order = compareMagnitudeWithOne(b);
    if (order > 0) return kNaN;
    const bool negative = (b.signExponent & ext::kSignBit) != 0;
    // |x| = 1: asin x is +-pi/2, with the sign of x.
    if (order == 0) return roundedOr(piHalf(), negative, detail::slowAsin, x);
    const detail::Unpacked u = detail::unpack(b);
    if (u.e <= detail::kAsinTinyExponent) return x;
    bool resultNegative = false;
    const detail::Fixed f = detail::asinFixed(u, resultNegative);
    return roundedOr(f, resultNegative, detail::slowAsin, x);
}

Extended acos(Extended x) {
    const ext::Bits b = ext::bitsOf(x);
    const Class c = detail::classOf(b);
    if (c == Class::NaN) return x;
    if (c == Class::Infinite) return kNaN;
    // acos(+-0) = +pi/2 for both signs of zero, so the sign passed is false.
    if (c == Class::Zero) return roundedOr(piHalf(), false, detail::slowAcos, x);
    const int order = compareMagnitudeWithOne(b);
    if (order > 0) return kNaN;
    const bool negative = (b.signExponent & ext::kSignBit) != 0;
    if (order == 0) {
        // acos(1) is +0 exactly. acos(-1) is pi, rounded from the 126-bit pi or, when undecided,
        // from slowAcos(-1).
        if (!negative) return 0;
        return roundedOr(detail::normaliseAt(detail::kPi126, 126), false, detail::slowAcos, x);
    }
    bool resultNegative = false;
    const detail::Fixed f = detail::acosFixed(detail::unpack(b), resultNegative);
    return roundedOr(f, resultNegative, detail::slowAcos, x);
}

namespace {

// Whether |x| >= limit for a positive normal double limit, compared in
// integers as m 2^(e - 63) (no conversion of x to a double and no scaling
// call on the way).
constexpr bool atLeast(const detail::Unpacked& u, double limit) {
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(limit);
    const int e = static_cast<int>(bits >> 52) - 1023;
    // The limit's 52-bit fraction, its hidden bit restored, moved to the top of 64 bits as an
    // Unpacked mantissa. For example, 1.5 gives e = 0 and m = 0xc000000000000000. Then x = 2 (e =
    // 1) is at least 1.5 by its exponent, and x = 1.25 (m = 0xa000000000000000) is not.
    const std::uint64_t m = ((bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52)) << 11;
    return u.e != e ? u.e > e : u.m >= m;
}

}  // namespace

Extended sinh(Extended x) {
    const ext::Bits b = ext::bitsOf(x);
    const Class c = detail::classOf(b);
    if (c != Class::Finite) return x;  // NaN, +-0, +-inf
    const detail::Unpacked u = detail::unpack(b);
    // Below the tiny exponent sinh x rounds to x, which is returned with its sign.
    if (u.e <= detail::kHyperbolicTinyExponent) return x;
    // From kHyperbolicOverflowFrom on the result is infinite with the sign of x, so sinhFixed only
    // sees arguments below that limit.
    if (atLeast(u, detail::kHyperbolicOverflowFrom)) return u.negative ? -kInfinity : kInfinity;
    bool negative = false;
    const detail::Fixed f = detail::sinhFixed(u, negative);
    return roundedOr(f, negative, detail::slowSinh, x);
}

Extended cosh(Extended x) {
    const ext::Bits b = ext::bitsOf(x);
    const Class c = detail::classOf(b);
    if (c == Class::NaN) return x;
    if (c == Class::Infinite) return kInfinity;
    if (c == Class::Zero) return 1;
    const detail::Unpacked u = detail::unpack(b);
    // Below the tiny exponent cosh x rounds to 1, the same result as for zero.
    if (u.e <= detail::kHyperbolicTinyExponent) return 1;
    if (atLeast(u, detail::kHyperbolicOverflowFrom)) return kInfinity;
    bool negative = false;
    const detail::Fixed f = detail::coshFixed(u, negative);
    return roundedOr(f, negative, detail::slowCosh, x);
}

Extended tanh(Extended x) {
    const ext::Bits b = ext::bitsOf(x);
    const Class c = detail::classOf(b);
    if (c == Class::NaN || c == Class::Zero) return x;
    const bool negativeX = (b.signExponent & ext::kSignBit) != 0;
    if (c == Class::Infinite) return negativeX ? -1 : 1;
    const detail::Unpacked u = detail::unpack(b);
    if (u.e <= detail::kHyperbolicTinyExponent) return x;
    // From kTanhOneFrom on, tanh x rounds to +-1, so tanhFixed only sees smaller arguments.
    if (atLeast(u, detail::kTanhOneFrom)) return negativeX ? -1 : 1;
    bool negative = false;
    const detail::Fixed f = detail::tanhFixed(u, negative);
    return roundedOr(f, negative, detail::slowTanh, x);
}

namespace {

using TrigFast = bool (*)(detail::Unpacked, detail::Fixed&, bool&);

Extended trigonometric(Extended x, TrigFast fast, Extended (*slow)(Extended)) {
    const ext::Bits b = ext::bitsOf(x);
    const Class c = detail::classOf(b);
    if (c == Class::NaN || c == Class::Zero) return x;
    if (c == Class::Infinite) return kNaN;
    const detail::Unpacked u = detail::unpack(b);
    // Below 2^-32 both sin x and tan x round to x, so x is returned with its sign.
    if (u.e <= detail::kSinTanTinyExponent) return x;
    detail::Fixed f;
    bool negative = false;
    // fast fails when x lies within 2^-150 of a multiple of pi/2 beyond pi/4. Such x go straight
    // to the slow path, with no rounding test.
    if (!fast(u, f, negative)) return slow(x);
    return roundedOr(f, negative, slow, x);
}

}  // namespace

Extended sin(Extended x) { return trigonometric(x, detail::sinFixedOf, detail::slowSin); }
Extended tan(Extended x) { return trigonometric(x, detail::tanFixedOf, detail::slowTan); }

Extended pow(Extended x, Extended y) {
    const ext::Bits bx = ext::bitsOf(x);
    // x is exactly +1: 1^y = 1. powerFixed needs x other than 1, since ln 1 = 0.
    if (bx.mantissa == (std::uint64_t{1} << 63) && bx.signExponent == ext::kExponentBias) return 1;
    detail::Fixed f;
    // powerFixed decides overflow and underflow from w = y ln x before exp runs. Only Computed
    // leaves f set.
    switch (detail::powerFixed(detail::unpack(bx), detail::unpack(ext::bitsOf(y)), f)) {
        case detail::PowerRange::Overflow:
            return kInfinity;
        case detail::PowerRange::Zero:
            return 0;
        case detail::PowerRange::Computed:
            break;
    }
    Extended result;
    // x^y is positive, so the sign is false. Subnormal results fail the rounding test and reach
    // slowPow, which also gives 0.
    if (detail::roundToExtended(f, false, result)) return result;
    return detail::slowPow(x, y);
}

}  // namespace mathlib
