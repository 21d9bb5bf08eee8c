#include "core/math/sin_tan_kernel.h"

#include <bit>

#include "core/math/atan_kernel.h"
#include "core/math/cos_kernel.h"
#include "core/math/cos_tables.h"
#include "core/math/two_over_pi_table.h"

namespace mathlib::detail {

// Tiny arguments. For |x| < 2^-32, sin x = x - x^3/6 + ... lies below x by
// less than 2^-66.5 |x| and tan x = x + x^3/3 + ... above it by less than
// 2^-65.58 |x|, nearer than the midpoints next to x (at least 2^-65 |x|
// away): both round to x.
//
// The reduction (Payne and Hanek's, in integers), for |x| >= pi/4:
// |x| = m 2^E with m < 2^64 an integer and E = e - 63 >= -64. With F = 2/pi,
// the bits of F 2^E of weight 4 and more, times the integer m, add multiples
// of 4 to x F and change neither n mod 4 nor the fraction; so only the 320
// bits of F from bit E - 1 on (weight 2^-(E - 1)) matter, W. Then
// P = m W mod 2^320 gives x F = P 2^-318 + 4N + d with 0 <= d < m 2^-319 <
// 2^-255 (the bits of F left out, times m). n is P's top two bits, rounded
// by the next one; the other 318 bits, moved to the top and negated when
// the rounding went up, are G with |f| = G 2^-320 <= 1/2 and
// x F = n + f + d (mod 4). Normalising G (z leading zero bits, z <= 150 or
// we give up) keeps its top 128 bits N: |f| = N 2^(-128 - z) (1 + e1),
// 0 <= e1 < 2^-127, |f| >= 2^-150. pi/2 = Q 2^-127 (1 + e2), |e2| <= 2^-128,
// and the top 128 bits of N Q are r (1 + e3), 0 <= e3 < 2^-127. In all,
// |r - out| <= (2^-255 / 2^-150 + 3 2^-127) r < 2^-104.9 r, inside the
// 2^-99 that sinFixed and cosFixed (cos_kernel.h) allow for.
//
// sin and tan. |x| = n pi/2 + s r with s = +-1 and 0 < r <= pi/4:
// sin|x| is s sin r, cos r, -s sin r, -cos r for n = 0, 1, 2, 3, within
// 2^-95 relative (cos_kernel.h); tan|x| is s sin r / cos r for even n and
// -s cos r / sin r for odd n: the quotient through the reciprocal of
// atan_kernel.h (2^-103.6) and mulHigh (2^-125), within
// 2 2^-95 + 2^-103.6 + 2^-125 < 2^-93.9. sin and tan are odd.
//
// The rounding test allows for 2^-85, and so sends to the slow path every
// result within 2^-21 ulp of a midpoint.
namespace {

constexpr std::uint64_t kPiQuarterMantissa = 0xc90fdaa22168c234u;  // pi/4 2^64 truncated

struct Reduced {
    Fixed r;
    bool negative;  // |x| = n pi/2 - r
    unsigned quadrant;
};

bool reduce(Unpacked x, Reduced& out) {
    if (x.e <= -2 || (x.e == -1 && x.m <= kPiQuarterMantissa)) {  // |x| < pi/4: r = |x|
        out = {{static_cast<U128>(x.m) << 64, x.e}, false, 0};
        return true;
    }
    // bit E - 1 = e - 64 of 2/pi sits at position e + 63 of the padded words
    const int position = x.e + 63;
    const int first = position >> 6, shift = position & 63;
    std::uint64_t w[5];
    for (int i = 0; i < 5; ++i)
        w[i] = shift == 0 ? kTwoOverPiPadded[first + i]
                          : (kTwoOverPiPadded[first + i] << shift) |
                                (kTwoOverPiPadded[first + i + 1] >> (64 - shift));

    std::uint64_t p[5];
    U128 t = static_cast<U128>(x.m) * w[4];
    p[4] = lowWord(t);
    for (int i = 3; i >= 1; --i) {
        t = static_cast<U128>(x.m) * w[i] + highWord(t);
        p[i] = lowWord(t);
    }
    p[0] = x.m * w[0] + highWord(t);

    unsigned quadrant = static_cast<unsigned>(p[0] >> 62);
    std::uint64_t g[6] = {(p[0] << 2) | (p[1] >> 62),
                          (p[1] << 2) | (p[2] >> 62),
                          (p[2] << 2) | (p[3] >> 62),
                          (p[3] << 2) | (p[4] >> 62),
                          p[4] << 2,
                          0};
    bool negative = false;
    if (g[0] >> 63) {  // fraction >= 1/2: round n up, f = fraction - 1
        quadrant = (quadrant + 1) & 3;
        negative = true;
        unsigned carry = 1;
        for (int i = 4; i >= 0; --i) {
            g[i] = ~g[i] + carry;
            carry = carry && g[i] == 0;
        }
    }
    int z = 0, word = 0;
    while (word < 3 && g[word] == 0) {
        z += 64;
        ++word;
    }
    if (word == 3) return false;
    z += std::countl_zero(g[word]);
    if (z > 150) return false;
    const int bit = z & 63;
    const std::uint64_t n0 = bit == 0 ? g[word] : (g[word] << bit) | (g[word + 1] >> (64 - bit));
    const std::uint64_t n1 = bit == 0 ? g[word + 1] : (g[word + 1] << bit) | (g[word + 2] >> (64 - bit));

    // top 128 bits of N Q
    const U128 a = static_cast<U128>(n0) * kPiHalfHigh;
    const U128 b = static_cast<U128>(n0) * kPiHalfLow;
    const U128 c = static_cast<U128>(n1) * kPiHalfHigh;
    const U128 d = static_cast<U128>(n1) * kPiHalfLow;
    U128 sum = static_cast<U128>(highWord(d)) + lowWord(b) + lowWord(c);
    sum = static_cast<U128>(highWord(sum)) + lowWord(a) + highWord(b) + highWord(c);
    std::uint64_t top = highWord(a) + highWord(sum);
    std::uint64_t next = lowWord(sum);
    int exponent = -z;  // |r| = (top 2^64 + next) 2^(-127 - z) for a top bit at 255
    if (!(top >> 63)) {
        top = (top << 1) | (next >> 63);
        next <<= 1;
        exponent -= 1;
    }
    out = {{words(top, next), exponent}, negative, quadrant};
    return true;
}

// a / b for values within their bounds, through the reciprocal of b
inline Fixed quotient(Fixed a, Fixed b) {
    const Fixed r = reciprocal(b);
    return normaliseAt(mulHigh(a.v, r.v), 126 - a.e - r.e);
}

}  // namespace

bool sinFixedOf(Unpacked x, Fixed& out, bool& negative) {
    Reduced reduced;
    if (!reduce(x, reduced)) return false;
    const bool odd = reduced.quadrant & 1;
    out = odd ? cosFixed(reduced.r) : sinFixed(reduced.r);
    // n = 0: s sin r, 1: cos r, 2: -s sin r, 3: -cos r
    const bool magnitudeNegative = odd ? reduced.quadrant == 3 : (reduced.quadrant == 2) != reduced.negative;
    negative = magnitudeNegative != x.negative;
    return true;
}

bool tanFixedOf(Unpacked x, Fixed& out, bool& negative) {
    Reduced reduced;
    if (!reduce(x, reduced)) return false;
    const bool odd = reduced.quadrant & 1;
    const Fixed s = sinFixed(reduced.r), c = cosFixed(reduced.r);
    out = odd ? quotient(c, s) : quotient(s, c);
    // even n: s tan r, odd n: -s cot r
    negative = (odd != reduced.negative) != x.negative;
    return true;
}

}  // namespace mathlib::detail
