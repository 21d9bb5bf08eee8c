#include "core/math/exp_kernel.h"

#include "core/math/exp_table.h"

namespace mathlib::detail {

// exp(x) = 2^(k/256) * exp(r), x = k ln2/256 + r, |r| <= ln2/512 (1 + 2^-40).
//
// Reduction. k = rint(x * 256/ln2), |k| <= 262145 < 2^19. L = ln2/256 is
// L1 + L2 + L3 with L1, L2 of 45 bits (k L1 and k L2 exact),
// |L - L1 - L2| <= 2^-100 and |L - L1 - L2 - L3| <= 2^-164.
//  - r0 = x - k L1 is exact: for k = 0 it is x; otherwise |x| > 2^-10, so x
//    is a multiple of 2^-62, k L1 one of 2^-53, and |r0| < 2^-9 needs at most
//    53 bits.
//  - rh + rl = r0 - k L2 exactly (twoSum); rl -= fl(k L3) with
//    |k L3| <= 2^-81, |rl| <= 2^-74: error <= 2^-145 + 2^-137.
//  - Leaving out k (L - L1 - L2 - L3): <= 2^19 * 2^-164 = 2^-145.
//  So |r - (rh + rl)| <= 2^-136, |rh| <= 2^-9.52, |rl| <= 2^-73.
//
// exp(r) - 1 = E(rh) + rl + rl E(rh) + rl^2/2 + ..., with
// E(h) = h + h^2/2 + h^3 P(h), P(h) = 1/6 + h/24 + ... + h^5/8!.
//  - h^2 = uh + ul exactly (twoProd), so h + h^2/2 = sh + sl' exactly
//    (fastTwoSum of h and uh/2, plus ul/2).
//  - R = h uh P(h) in long double: |R| <= 2^-31.1; P has 6 rounded
//    coefficients and 11 operations on terms that are all tiny next to 1/6,
//    so |error| <= 16 * 2^-64 * 2^-31.1 < 2^-91. Using uh for h^2 costs
//    |ul| |h P| <= 2^-83 * 2^-12 (nothing). Truncating the series after h^8:
//    <= h^9/9! * 1.01 < 2^-103.9.
//  - rl E(h) is taken as rl h: rest <= 2^-73 * 2^-20 = 2^-93; rl^2/2 < 2^-146.
//  - sl = sl' + rl + rl h + R: four additions with sums below 2^-30.9, each
//    rounding <= 2^-95; rl h rounds by <= 2^-147.
//  So s = sh + sl, |s - (exp(r) - 1)| <= 2^-91 + 2^-93 + 2^-93 + 2^-103.9
//  + 2^-136 < 2^-90.1, |s| <= 2^-9.5.
//
// Table. T = 2^(j/256) = Th + Tl, Th in [1, 2) of 32 bits, |Tl| <= 2^-32,
// |T - Th - Tl| <= 2^-97 T. exp(x)/2^q = T (1 + s) = Th + Th s + Tl (1 + s):
//  - sh = s1 + s2 (split: 32 and 31 bits), so Th s1 and Th s2 are exact.
//  - Th + Th s1 = h + e exactly (fastTwoSum, |Th s1| <= 2^-8.4 < Th).
//  - l = e + Th s2 + Th sl + Tl + Tl fl(sh + sl): Th s2 exact (<= 2^-39.4),
//    Th sl <= 2^-29.9 rounds by <= 2^-94, Tl fl(sh + sl) (<= 2^-40.5) by
//    <= 2^-104; four additions of partial sums below 2^-29.4, <= 2^-93.4
//    each.
//  - T's own error: 2^-97 T (1 + s) <= 2^-95.9.
//  The final fastTwoSum is exact. Total, with T < 2:
//  |T(1+s) - (hi + lo)| <= 2 * 2^-90.1 (s) + 2^-94 + 4 * 2^-93.4 + 2^-95.9
//  + 2^-104 < 2^-88.4, and hi >= 1 - 2^-9, so the error is below
//  2^-88.3 |hi|. The scaling by 2^q is exact (q/2 and q - q/2 are within the
//  exponents of doubles). kExpErrorBound = 2^-86 leaves a factor 4.
Pair expKernel(double x) {
    const long k = roundToLong(x * k256ByLn2);
    const long double kf = k;
    const long double r0 = x - kf * kLn2By256Part1;
    Pair r = twoSum(r0, -(kf * kLn2By256Part2));
    r.lo -= kf * kLn2By256Part3;

    const long double h = r.hi;
    const Pair u = twoProd(h, h);
    // P(h) = 1/6 + h/24 + ... + h^5/8!, in Estrin's order
    const long double tail =
        h * u.hi *
        ((0xaaaaaaaaaaaaaaabp-66L + h * 0xaaaaaaaaaaaaaaabp-68L) +                // 1/6, 1/24
         u.hi * (0x8888888888888889p-70L + h * 0xb60b60b60b60b60bp-73L) +         // 1/120, 1/720
         u.hi * u.hi * (0xd00d00d00d00d00dp-76L + h * 0xd00d00d00d00d00dp-79L));  // 1/5040, 1/40320
    Pair s = fastTwoSum(h, u.hi * 0.5L);
    s.lo += u.lo * 0.5L;
    s.lo += r.lo;
    s.lo += r.lo * h;
    s.lo += tail;

    const Pair& t = kExp2Table[k & 255];
    const Pair halves = split(s.hi);
    Pair result = fastTwoSum(t.hi, t.hi * halves.hi);
    result.lo += t.hi * halves.lo;
    result.lo += t.hi * s.lo;
    result.lo += t.lo;
    result.lo += t.lo * (s.hi + s.lo);
    result = fastTwoSum(result.hi, result.lo);

    const int q = static_cast<int>(k >> kExpTableBits);  // floor(k / 256)
    const long double scale = powerOfTwo(q / 2) * powerOfTwo(q - q / 2);
    return {result.hi * scale, result.lo * scale};
}

}  // namespace mathlib::detail
