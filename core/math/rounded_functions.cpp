#include "core/math/rounded_functions.h"

#include <limits>

#include "core/math/extended_fixed.h"
#include "core/math/log_kernel.h"
#include "core/math/mpfr_slow_path.h"
#include "core/math/sqrt_kernel.h"

namespace mathlib {
namespace {

using detail::Class;

constexpr Extended kInfinity = std::numeric_limits<Extended>::infinity();
constexpr Extended kNaN = std::numeric_limits<Extended>::quiet_NaN();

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
    if (b.signExponent & ext::kSignBit) {
        out = kNaN;
        return true;
    }
    if (c == Class::Infinite) {
        out = x;
        return true;
    }
    if (b.mantissa == (std::uint64_t{1} << 63) &&
        (b.signExponent & ext::kExponentMask) == ext::kExponentBias) {
        out = 0;
        return true;
    }
    return false;
}

}  // namespace

Extended sqrt(Extended x) {
    const ext::Bits b = ext::bitsOf(x);
    const Class c = detail::classOf(b);
    if (c == Class::NaN || c == Class::Zero) return x;  // sqrt(-0) = -0
    if (b.signExponent & ext::kSignBit) return kNaN;
    if (c == Class::Infinite) return x;
    return detail::sqrtOfPositive(detail::unpack(b));
}

Extended ln(Extended x) {
    const ext::Bits b = ext::bitsOf(x);
    Extended result;
    if (logOfSpecial(x, b, result)) return result;
    const detail::Unpacked u = detail::unpack(b);
    if (detail::lnRounded(u, result)) return result;
    return detail::lnByMpfr(x);
}

Extended log10(Extended x) {
    const ext::Bits b = ext::bitsOf(x);
    Extended result;
    if (logOfSpecial(x, b, result)) return result;
    const detail::Unpacked u = detail::unpack(b);
    if (detail::log10Rounded(u, result)) return result;
    return detail::log10ByMpfr(x);
}

}  // namespace mathlib
