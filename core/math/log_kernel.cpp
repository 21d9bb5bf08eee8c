#include "core/math/log_kernel.h"

#include "core/math/log_table.h"

namespace mathlib::detail {

// x = y 2^e, y = m 2^-63 in [1, 2). A value v is held as an integer V with
// v = V 2^-s; the scale s is given with each.
//
// The series. For |r| < 2^-8.99, ln(1 + r) = r P with
// P = sum over n >= 0 of t^n / (n + 1), t = -r, taken to n = 10: the terms
// left out add up to less than |t|^11 / 12 / (1 - |t|) < 2^-102.47. Both
// parts below in Estrin's order, pairs of terms joined by powers of t. The
// terms from n = 5 on weigh |t|^5 < 2^-44.9 and need no 128 bits:
// Q = sum over 5 <= n <= 10 of t^(n - 5) / (n + 1) =
// (c5 + c6 t) + t^2 (c7 + c8 t) + t^4 (c9 + c10 t) in 64-bit integers at
// 2^-65 (Q < 1/6 fits), from t at 2^-71 (T >> 56, within 2^-71) and t^2,
// t^4 at 2^-71 from it (within 2^-70): c5 + c6 t within 1.51 2^-65 (a
// truncation, c5's rounding and t's error times c6), the other pairs the
// same but weighed by t^2 < 2^-17.98, and the two products truncated
// (2^-65 each): below 3.6 2^-65 < 2^-63.1, so |t|^5 2^-63.1 < 2^-108 in
// P. Then P = (c0 + c1 t) + t^2 (c2 + c3 t) + t^4 (c4 + t Q) at 2^-126 from
// R = r 2^127 exact: each pair from mulHighSigned(T, c) at 2^-125, doubled
// to 2^-126, within 6 2^-126 (with c's rounding, 2^-127, weighed by t);
// t^2 2^142 by mulHigh from |t| 2^135 (exact) within 3 2^-142 and t^4
// 2^156 from it; the products by t^2 at 2^-140 and by t^4 at 2^-154,
// shifted to 2^-126, within a unit each: c0 + c1 t's 6 units and 2 more,
// the rest weighed by t^2: below 8.1 2^-126 < 2^-122.9. So
// |P - Pc| < 2^-102.4, and P lies within 2^-9.9 of 1.
//
// Near 1 (1 - 2^-9 < x < 1 + 2^-9): r = x - 1 exactly (R = (m - 2^63) 2^64
// for e = 0, -(2^64 - m) 2^63 for e = -1), ln x = r P. |R| normalised times
// Pc by mulHigh: below 2^-102.3 / (1 - 2^-9.9) + 2^-123 < 2^-102.2
// relative.
//
// Elsewhere: row j = the 8 bits of m after its leading one, y in
// [1 + j/256, 1 + (j + 1)/256), and c_j = C_j 2^-64 within 2^-64 of
// 1 / (1 + (j + 1/2)/256), so r = y c_j - 1 = (m C_j - 2^127) 2^-127 is
// exact and |r| <= 2^-9 / (1 + j/256) + 2^-63 < 2^-8.99. Then
// ln x = e ln 2 + L_j + r P with L_j = -ln c_j, summed at 2^-113: e ln 2 from
// ln 2 rounded to 2^-114 (|e| 2^-114 in all), L_j rounded by 2^-114,
// mulHighSigned(R, Pc) at 2^-125 within 3 2^-125 of r Pc, truncated to
// 2^-113 (2^-113), and |r| |P - Pc| < 2^-111.3. Below (|e|/2 + 4.9) 2^-113.
// Outside the near interval |ln x| > 2^-9.002, so for |e| <= 1 the error is
// below 5.4 2^-113 2^9.002 < 2^-101.5 relative; for |e| >= 2,
// |ln x| >= (|e| - 1) ln 2 >= 0.346 |e| and the error is below
// (1.45 + 7.1) 2^-113 < 2^-109.9 relative. Normalising the sum is exact.
//
// log10 x the same way with every constant divided by ln 10: the series
// P/ln 10 from the coefficients 1/((n + 1) ln 10), rounded as above, so its
// computed value is within the same 2^-108 + 2^-122.9 absolute and the
// terms left out shrink to 2^-103.67: |P/ln 10 - Pc| < 2^-103.6, and
// P/ln 10 >= 0.4343 (1 - 2^-9.9). Near 1: below 2^-102.3 relative. Elsewhere
// the sum at 2^-114 (below 2^126.3 for |log10 x| < 4933): e log10 2 within
// |e| 2^-115, the row's -log10 c_j within 2^-115, the product truncated to
// 2^-114 (2^-114 and 3 2^-125) and |r| 2^-103.6 < 2^-112.6: below
// (|e|/2 + 4.15) 2^-114. |log10 x| > 0.4343 2^-9.002 > 2^-10.21 outside the
// near interval: for |e| <= 1 below 4.65 2^-114 2^10.21 < 2^-101.57
// relative; for |e| >= 2, |log10 x| >= 0.15 |e| and below 2^-109.9.
//
// The rounding test allows for 2^-85, and so sends to the slow path every
// result within 2^-21 ulp of a midpoint.
namespace {

// 1/(n + 1) times 2^65, rounded to nearest
constexpr std::int64_t tailCoefficient(int n) {
    return static_cast<std::int64_t>(((U128{1} << 66) / static_cast<unsigned>(n + 1) + 1) / 2);
}

constexpr std::int64_t kLogTail65[6] = {tailCoefficient(5), tailCoefficient(6), tailCoefficient(7),
                                        tailCoefficient(8), tailCoefficient(9), tailCoefficient(10)};

// The coefficients of ln (decimal = false) or log10 (true): the table rows'
// logarithms, the logarithm of 2 at their scale, and the series' terms.
template <bool decimal>
struct Base {
    static constexpr const U128* series = decimal ? kLog10Series126 : kLogSeries126;
    static constexpr const std::int64_t* tail = decimal ? kLog10Tail65 : kLogTail65;
    static constexpr const U128* rows = decimal ? kLog10OfInverse114 : kLogOfInverse113;
    static constexpr U128 two = decimal ? kLog10Of2At114 : kLn2At113;
    static constexpr int scale = decimal ? 114 : 113;
};

// Pc at 2^-126 for R = r 2^127, |r| < 2^-8.99
template <bool decimal>
[[gnu::always_inline]] inline U128 series(S128 r) {
    const U128* head = Base<decimal>::series;
    const S128 t = -r;
    const std::int64_t t71 = static_cast<std::int64_t>(t >> 56);
    const std::int64_t square71 = static_cast<std::int64_t>(mulWide(t71, t71) >> 71);
    const std::int64_t fourth71 = static_cast<std::int64_t>(mulWide(square71, square71) >> 71);
    const std::int64_t* c = Base<decimal>::tail;
    const std::int64_t pair0 = c[0] + static_cast<std::int64_t>(mulWide(t71, c[1]) >> 71);
    const std::int64_t pair1 = c[2] + static_cast<std::int64_t>(mulWide(t71, c[3]) >> 71);
    const std::int64_t pair2 = c[4] + static_cast<std::int64_t>(mulWide(t71, c[5]) >> 71);
    const std::int64_t q = pair0 + static_cast<std::int64_t>(mulWide(square71, pair1) >> 71) +
                           static_cast<std::int64_t>(mulWide(fourth71, pair2) >> 71);

    const U128 t135 = magnitude(t) << 8;
    const U128 square = mulHigh(t135, t135);      // t^2 2^142
    const U128 fourth = mulHigh(square, square);  // t^4 2^156
    // c_n + c_(n+1) t at 2^-126
    auto pair = [&](U128 low, U128 high) {
        return static_cast<U128>(static_cast<S128>(low) + mulHighSigned(t, high) * 2);
    };
    const U128 linear = pair(head[0], head[1]);
    const U128 middle = pair(head[2], head[3]);
    const U128 top = pair(head[4], static_cast<U128>(q) << 61);
    return linear + (mulHigh(square, middle) >> 14) + (mulHigh(fourth, top) >> 28);
}

constexpr std::uint64_t kHalf = std::uint64_t{1} << 63;

template <bool decimal>
[[gnu::always_inline]] inline Fixed compute(Unpacked x, bool& negative) {
    const bool aboveOne = x.e == 0 && x.m < kHalf + (std::uint64_t{1} << 54);
    const bool belowOne = x.e == -1 && x.m > ~std::uint64_t{0} - (std::uint64_t{1} << 55) + 1;
    if (aboveOne || belowOne) {
        const S128 r = aboveOne ? static_cast<S128>(static_cast<U128>(x.m - kHalf) << 64)
                                : -static_cast<S128>(static_cast<U128>(0 - x.m) << 63);
        const Fixed magnitudeR = normaliseAt(magnitude(r), 127);
        negative = belowOne;
        // |r| Pc / 4 at the scale of |r| normalised
        return normaliseAt(mulHigh(magnitudeR.v, series<decimal>(r)), 125 - magnitudeR.e);
    }
    const int j = static_cast<int>((x.m >> (63 - kLogTableBits)) & ((1u << kLogTableBits) - 1));
    const S128 r = static_cast<S128>(static_cast<U128>(x.m) * kLogInverse[j] - (U128{1} << 127));
    constexpr int scale = Base<decimal>::scale;
    const S128 rp = mulHighSigned(r, series<decimal>(r)) >> (125 - scale);
    const S128 sum = static_cast<S128>(x.e) * static_cast<S128>(Base<decimal>::two) +
                     static_cast<S128>(Base<decimal>::rows[j]) + rp;
    negative = sum < 0;
    return normaliseAt(magnitude(sum), scale);
}

}  // namespace

Fixed lnFixed(Unpacked x, bool& negative) { return compute<false>(x, negative); }

Fixed log10Fixed(Unpacked x, bool& negative) { return compute<true>(x, negative); }

bool lnRounded(Unpacked x, Extended& result) {
    bool negative;
    const Fixed f = compute<false>(x, negative);
    return roundToExtended(f, negative, result);
}

bool log10Rounded(Unpacked x, Extended& result) {
    bool negative;
    const Fixed f = compute<true>(x, negative);
    return roundToExtended(f, negative, result);
}

}  // namespace mathlib::detail
