#include "core/math/cos_kernel.h"

#include <cmath>

#include "core/math/cos_reduction.h"
#include "core/math/cos_tables.h"

namespace mathlib::detail {
namespace {

// r = a + t with a = j/64 from the table, |t| <= 1/128, t = th + tl:
// th = r.hi - a is exact (for j >= 1 Sterbenz's lemma applies, r.hi being
// within a factor 2 of a), tl = r.lo, |tl| < 2^-64, and for j = 0
// |tl| <= 2^-63 |th|.
//
// sin t and cos t - 1 come from the series in th, with th^2 = uh + ul exact
// (twoProd), and the first terms of the expansion in tl.
//
// cos t - 1 = -th^2/2 + th^4 C(th^2) - tl th (1 - th^2/6) + rest,
//   C(u) = 1/24 - u/720 + u^2/40320 - u^3/3628800.
//  - -th^2/2 = -uh/2 - ul/2 exactly.
//  - c = uh^2 C(uh): <= 2^-32.6, relative error below 10 * 2^-64: 2^-93.3;
//    uh^2 for th^4 costs 2 uh |ul| / 24 <= 2^-95.6.
//  - truncation after th^10: th^12/12! <= 2^-112.8; tl th^5/120 <= 2^-106;
//    tl^2/2 <= 2^-129.
//  - two additions into the low part (below 2^-32.5): 2^-96.5 each.
//  So cm = cos t - 1 to ec = 2^-92.4 absolute, |cm| <= 2^-15.
//
// sin t = th - th^3/6 + th^3 S(th^2) + tl (1 - th^2/2 + th^4/24) + rest,
//   S(u) = u/120 - u^2/5040 + u^3/362880.
//  - th^3 = vh + vl' with vh + vl = th uh exact and vl' = vl + th ul
//    (|th ul| <= 2^-85, rounds by 2^-149).
//  - 1/6 = c6h + c6l, c6h of 32 bits, to 2^-97 relative; vh = v1 + v2
//    (split), so v1 c6h and v2 c6h are exact, and
//    th^3/6 = v1 c6h + (v2 c6h + vh c6l + vl' c6h); the pair's 2^-97, the
//    roundings of vh c6l (<= 2^-55.6) and of the two sums (<= 2^-53) leave
//    an error below 2^-116 absolute and 2^-105 |th|.
//  - vh S(uh): <= 2^-41.9 with S's relative error (3 rounded coefficients,
//    7 operations, and uh, vh for th^2, th^3) below 2^-61: <= 2^-102.9, and
//    for j = 0 <= |th| 2^-95.9.
//  - tl (1 - uh/2 + c): tl's next term tl th^6/720 and tl^2 are below
//    2^-115; the rounding of the product of a factor near 1 with tl is
//    below 2^-126.
//  - series truncated after th^9: <= th^11/11! <= 2^-102.2 (j = 0:
//    <= |th| 2^-95.2).
//  - hi + e = th - v1 c6h exact (fastTwoSum), then five additions into the
//    low part, which stays below 2^-41.8 (j = 0: |th| 2^-34.9): <= 2^-105.8
//    each (j = 0: |th| 2^-98.9).
//  So st = sin t to es = 2^-100.6 absolute, and for j = 0 to 2^-93.9
//  relative (sin t >= th (1 - 2^-15)).
struct Pieces {
    int j;
    Pair st;  // sin t
    Pair cm;  // cos t - 1
};

Pieces pieces(Pair r) {
    const int j = static_cast<int>(roundToLong(r.hi * kTrigTableSteps));
    const long double th = r.hi - j * (1.0L / kTrigTableSteps);
    const long double tl = r.lo;
    const Pair u = twoProd(th, th);

    const long double u2 = u.hi * u.hi;
    const long double c =
        u2 * ((0xaaaaaaaaaaaaaaabp-68L - u.hi * 0xb60b60b60b60b60bp-73L) +       // 1/24, 1/720
              u2 * (0xd00d00d00d00d00dp-79L - u.hi * 0x93f27dbbc4fae397p-85L));  // 1/8!, 1/10!
    Pair cm{-u.hi * 0.5L, -u.lo * 0.5L};
    cm.lo += c;
    cm.lo -= tl * th * (1 - u.hi * 0xaaaaaaaaaaaaaaabp-66L);

    const Pair v = twoProd(th, u.hi);
    const long double vl = v.lo + th * u.lo;
    const Pair vs = split(v.hi);
    const long double s =
        u.hi * ((0x8888888888888889p-70L - u.hi * 0xd00d00d00d00d00dp-76L) +  // 1/120, 1/5040
                u2 * 0xb8ef1d2ab6399c7dp-82L);                                // 1/9!
    Pair st = fastTwoSum(th, -(vs.hi * kSixthHi));
    st.lo -= vs.lo * kSixthHi + (v.hi * kSixthLo + vl * kSixthHi);
    st.lo += v.hi * s;
    st.lo += tl * (1 - u.hi * 0.5L + c);
    return {j, st, cm};
}

// A + B st + A cm for j >= 1, with A, B the table pairs: sin(a + t) with
// A = sin a, B = cos a; cos(a + t) with A = cos a, B = -sin a. Ah and Bh
// have 32 bits, |Al| <= 2^-32 |A|, |Bl| <= 2^-32, both pairs to 2^-97.
//  - st.hi = s1 + s2, cm.hi = c1 + c2 (split): Bh s1, Bh s2, Ah c1, Ah c2
//    exact.
//  - Ah + Bh s1 = h1 + e1 and h1 + Ah c1 = h + e2 exactly (fastTwoSum:
//    |Ah| >= 2^-6 > |Bh s1| for sin, |Ah| >= 0.7 > |Bh s1| for cos).
//  - l = e1 + e2 + Bh s2 + Ah c2 + Bh st.lo + Ah cm.lo + Bl fl(st.hi + st.lo)
//    + Al + Al fl(cm.hi + cm.lo): the products round by at most 2^-105.8
//    (Bh st.lo), |A| 2^-96.6 (Ah cm.lo), 2^-103 and |A| 2^-110; eight
//    additions of partial sums below |A| 2^-31.5 + 2^-38, each by at most
//    |A| 2^-95.5 + 2^-102: together below |A| 2^-92.2 + 2^-98.9.
//  - carried errors: |B| es + |A| ec, and the tables' 2^-97 relative.
//  sin(a + t) >= max(2^-7.01, A/2): relative error <= 2^-91.4 (A ec) +
//  2^-91.2 + 2^-91.9 (the roundings) + 2^-93.6 (B es) + 2^-95.5 (tables)
//  < 2^-89.5.
//  cos(a + t) >= 0.707, |A|, |B| <= 1: absolute error below 2^-92.4 +
//  2^-92.1 + 2^-100.6 + 2^-96 < 2^-91.1, relative below 2^-90.6.
// For j = 0: sin t = st (2^-93.9 relative); cos t = 1 + cm, the last
// addition rounding by 2^-96.5: below 2^-91.5 relative.
// The reduction's 2^-99 relative error in r moves sin r by at most as
// much relative, cos r by r tan r 2^-99 <= 2^-99. In all: below 2^-89.4.
Pair combine(const Pair& a, const Pair& b, const Pieces& x) {
    const Pair s = split(x.st.hi);
    const Pair c = split(x.cm.hi);
    const Pair h1 = fastTwoSum(a.hi, b.hi * s.hi);
    const Pair h2 = fastTwoSum(h1.hi, a.hi * c.hi);
    long double l = b.hi * x.st.lo;
    l += b.lo * (x.st.hi + x.st.lo);
    l += a.lo * (x.cm.hi + x.cm.lo);
    l += a.hi * c.lo;
    l += b.hi * s.lo;
    l += a.hi * x.cm.lo;
    l += h1.lo;
    l += h2.lo;
    l += a.lo;
    return fastTwoSum(h2.hi, l);
}

}  // namespace

Pair sinKernel(Pair r) {
    const Pieces x = pieces(r);
    if (x.j == 0) return fastTwoSum(x.st.hi, x.st.lo);
    const Pair& s = kSinTable[x.j];
    const Pair& c = kCosTable[x.j];
    return combine(s, c, x);
}

Pair cosKernel(Pair r) {
    const Pieces x = pieces(r);
    if (x.j == 0) {
        const Pair h = fastTwoSum(1.0L, x.cm.hi);
        return fastTwoSum(h.hi, h.lo + x.cm.lo);
    }
    const Pair& s = kSinTable[x.j];
    const Pair& c = kCosTable[x.j];
    return combine(c, {-s.hi, -s.lo}, x);
}

bool cosFastPath(double x, Pair& out) {
    constexpr double kQuarterPi = 0x1.921fb54442d18p-1;  // pi/4 rounded down
    const double magnitude = std::fabs(x);
    if (magnitude < kQuarterPi) {
        out = cosKernel({magnitude, 0.0L});
        return true;
    }
    QuarterTurns reduced;
    if (!reduceQuarterTurns(magnitude, reduced)) return false;
    // cos(n pi/2 + s r): n = 0: cos r, 1: -sin(s r), 2: -cos r, 3: sin(s r)
    const bool odd = reduced.quadrant & 1;
    out = odd ? sinKernel(reduced.r) : cosKernel(reduced.r);
    const bool negate = odd ? ((reduced.quadrant == 1) != reduced.negative) : reduced.quadrant == 2;
    if (negate) out = {-out.hi, -out.lo};
    return true;
}

}  // namespace mathlib::detail
