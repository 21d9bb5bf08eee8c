#include "core/math/power_kernel.h"

#include <cmath>

#include "core/math/exp_kernel.h"
#include "core/math/log_kernel.h"

namespace mathlib::detail {

// x^y = exp(w), w = y ln x. ln x within 2^-101.4 relative (log_kernel.h);
// its product with the exact y by mulHigh adds 2^-124.4: w within
// 2^-101.3 |w|. From w >= 11357.3, x^y > e^11357.3 > 2^16385 overflows
// (an error of 2^-101.3 w cannot move w across 11357.3 by more than
// 2^-87); for w <= -11400, x^y < e^-11400 < 2^-16446.8, below half the
// smallest subnormal value 2^-16445, and rounds to 0. In between
// |w| < 11400 < 2^13.48, so w's error is below 2^-87.82 absolute and moves
// exp(w) by less than that relatively; exp's kernel adds 2^-100
// (exp_kernel.h): below 2^-87.8 relative. Results outside the normal range
// fail the rounding test and go to the slow path.
PowerRange powerFixed(Unpacked x, Unpacked y, Fixed& out) {
    bool lnNegative;
    const Fixed ln = lnFixed(x, lnNegative);
    // |y| ln x: mulHigh(v, m 2^64) 2^(ln.e + y.e - 126)
    const Fixed w = normaliseAt(mulHigh(ln.v, static_cast<U128>(y.m) << 64), 126 - ln.e - y.e);
    const bool negative = lnNegative != y.negative;
    const double magnitude = static_cast<double>(highWord(w.v)) * powerOfTwo(w.e < -900 ? -963 : w.e - 63);
    if (!negative && magnitude >= kPowerOverflowFrom) return PowerRange::Overflow;
    if (negative && magnitude >= -kPowerZeroTo) return PowerRange::Zero;
    out = expFixedOfFixed(w, negative);
    return PowerRange::Computed;
}

}  // namespace mathlib::detail
