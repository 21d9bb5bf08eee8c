#include "cos_kernel.h"

#include "cos_tables.h"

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
// sin t = th - th^3/6 + th^3 S(th^2) + tl (1 - th^2/2) + rest,
//   S(u) = u/120 - u^2/5040 + u^3/362880.
//  - th^3 = vh + vl' with vh + vl = th uh exact and vl' = vl + th ul
//    (|th ul| <= 2^-85, rounds by 2^-149).
//  - th^3/6 = wh + (wl + vh c6l + vl' c6h), wh + wl = vh c6h exact,
//    1/6 = c6h + c6l to 2^-128: error below 2^-140.
//  - vh S(uh): <= 2^-41.9 with S's relative error (3 rounded coefficients,
//    7 operations, and uh, vh for th^2, th^3) below 2^-61: <= 2^-102.9, and
//    for j = 0 <= |th| 2^-95.9.
//  - series truncated after th^9: <= th^11/11! <= 2^-102.2 (j = 0:
//    <= |th| 2^-95.2); tl's terms left out: |tl| th^4/24 <= 2^-96.6 (j = 0:
//    <= |th| 2^-95.6), tl^2 below 2^-128.
//  - hi + e = th - wh exact (fastTwoSum), then three additions into the low
//    part, which stays below 2^-41.8 (j = 0: |th| 2^-34.9): <= 2^-105.8
//    each (j = 0: |th| 2^-98.9).
//  So st = sin t to es = 2^-96.2 absolute, and for j = 0 to 2^-93.8
//  relative (sin t >= th (1 - 2^-15)).
//
// cos t - 1 = -th^2/2 + th^4 C(th^2) - tl th (1 - th^2/6) + rest,
//   C(u) = 1/24 - u/720 + u^2/40320 - u^3/3628800.
//  - -th^2/2 = -uh/2 - ul/2 exactly.
//  - uh^2 C(uh): <= 2^-32.6, relative error below 10 * 2^-64: 2^-93.3;
//    uh^2 for th^4 costs 2 uh |ul| / 24 <= 2^-95.6.
//  - truncation after th^10: th^12/12! <= 2^-112.8; tl th^5/120 <= 2^-106;
//    tl^2/2 <= 2^-129.
//  - two additions into the low part (below 2^-32.5): 2^-96.5 each.
//  So cm = cos t - 1 to ec = 2^-92.4 absolute, |cm| <= 2^-15.
struct Pieces {
    int j;
    Pair st;  // sin t
    Pair cm;  // cos t - 1
};

Pieces pieces(Pair r) {
    const long double jf = __builtin_rintl(r.hi * kTrigTableSteps);
    const long double th = r.hi - jf * (1.0L / kTrigTableSteps);
    const long double tl = r.lo;
    const Pair u = twoProd(th, th);

    const Pair v = twoProd(th, u.hi);
    const long double vl = v.lo + th * u.lo;
    const Pair w = twoProd(v.hi, kSixthHi);
    const long double sixthRest = w.lo + v.hi * kSixthLo + vl * kSixthHi;
    const long double s = u.hi * (0x8888888888888889p-70L -                     // 1/120
                                  u.hi * (0xd00d00d00d00d00dp-76L -             // 1/5040
                                          u.hi * 0xb8ef1d2ab6399c7dp-82L));     // 1/362880
    Pair st = fastTwoSum(th, -w.hi);
    st.lo -= sixthRest;
    st.lo += v.hi * s;
    st.lo += tl * (1 - u.hi * 0.5L);

    const long double c = u.hi * u.hi *
                          (0xaaaaaaaaaaaaaaabp-68L -                              // 1/24
                           u.hi * (0xb60b60b60b60b60bp-73L -                      // 1/720
                                   u.hi * (0xd00d00d00d00d00dp-79L -              // 1/40320
                                           u.hi * 0x93f27dbbc4fae397p-85L)));    // 1/3628800
    Pair cm{-u.hi * 0.5L, -u.lo * 0.5L};
    cm.lo += c;
    cm.lo -= tl * th * (1 - u.hi * 0xaaaaaaaaaaaaaaabp-66L);
    return {static_cast<int>(jf), st, cm};
}

// A + B st + A cm for j >= 1, with A, B the table pairs: sin(a + t) with
// A = sin a, B = cos a; cos(a + t) with A = cos a, B = -sin a.
//  - B sh = ph + pl exact; pl += Bh sl (sl <= 2^-41.8: 2^-105.8) + Bl sh
//    (tiny); two roundings of a sum below 2^-41.7.
//  - A cmh = qh + ql exact; ql += Ah cml (cml <= 2^-32.6: |A| 2^-96.6) +
//    Al cmh (tiny); two roundings of a sum below |A| 2^-32.5.
//  - Ah + ph = h + e1, h + qh = h' + e2 exactly (fastTwoSum: |Ah| >= 2^-6
//    > |ph| for sin, |Ah| >= 0.7 > |ph| for cos); l = e1 + e2 + pl + ql + Al,
//    four roundings of a sum below |A| 2^-32.4 + 2^-41.6.
//  - carried errors: |B| es + |A| ec, and the tables' 2^-128 relative.
//  sin(a + t) >= max(2^-7.01, A/2): relative error <= 2^-89.3 (B es) +
//  2^-91.4 (A ec) + 2^-94.5 + 2^-95.6 + 2^-92.5 + smaller < 2^-88.8.
//  cos(a + t) >= 0.707, |A| <= 1: absolute error < 2^-91.8, relative
//  below 2^-91.3.
// For j = 0: sin t = st (2^-93.8 relative); cos t = 1 + cm, the last
// addition rounding by 2^-96.5: below 2^-91.5 relative.
// The reduction's 2^-99 relative error in r moves sin r by at most as
// much relative, cos r by r tan r 2^-99 <= 2^-99. In all: 2^-88.7.
Pair combine(const Pair& a, const Pair& b, const Pieces& x) {
    Pair p = twoProd(b.hi, x.st.hi);
    p.lo += b.hi * x.st.lo;
    p.lo += b.lo * x.st.hi;
    Pair q = twoProd(a.hi, x.cm.hi);
    q.lo += a.hi * x.cm.lo;
    q.lo += a.lo * x.cm.hi;
    const Pair h1 = fastTwoSum(a.hi, p.hi);
    const Pair h2 = fastTwoSum(h1.hi, q.hi);
    long double l = h1.lo + h2.lo;
    l += p.lo;
    l += q.lo;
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

}  // namespace mathlib::detail
