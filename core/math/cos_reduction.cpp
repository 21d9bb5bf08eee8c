#include "core/math/cos_reduction.h"

#include <bit>
#include <cmath>

#include "core/math/cos_tables.h"

namespace mathlib::detail {
namespace {

using Wide = U128;

inline std::uint64_t high(Wide v) { return highWord(v); }
inline std::uint64_t low(Wide v) { return lowWord(v); }

// 2/pi with 64 zero bits in front: word i holds the bits of weight
// 2^-(64 (i - 1) + 1) .. 2^-(64 i).
constexpr std::uint64_t kPaddedTwoOverPi[6] = {
    0, kTwoOverPiBits[0], kTwoOverPiBits[1], kTwoOverPiBits[2], kTwoOverPiBits[3], kTwoOverPiBits[4]};

// The top two words of a 256-bit number g (most significant word first)
// shifted left by 0 <= z < 128.
void topAfterShift(const std::uint64_t g[4], int z, std::uint64_t& n0, std::uint64_t& n1) {
    const std::uint64_t* w = g;
    if (z >= 64) {
        ++w;
        z -= 64;
    }
    if (z == 0) {
        n0 = w[0];
        n1 = w[1];
    } else {
        n0 = (w[0] << z) | (w[1] >> (64 - z));
        n1 = (w[1] << z) | (w[2] >> (64 - z));
    }
}

// Payne and Hanek's reduction in integer arithmetic.
//
// |x| = m 2^e with m < 2^53 an integer and -53 <= e <= 0. Let F = 2/pi and
// write F 2^e in binary. Its bits of weight 4 and more, times the integer m,
// add multiples of 4 to x F and do not change n mod 4 or the fraction, so
// only the 256 bits of weights 2^1 .. 2^-254 are needed: they are the 256
// bits of 2/pi from bit e - 1 on, W. Then P = m W mod 2^256 gives
// x F = P 2^-254 + 4 N + d with 0 <= d < m 2^-254 < 2^-201 (the bits of F
// left out, times m).
//
// n is P's top two bits, rounded by the next one; the remaining 254 bits,
// moved up to the top and negated when the rounding went up, are G with
// |f| = G 2^-256 <= 1/2 and x F = n + f + d (mod 4). Normalising G (z leading zero
// bits, z <= 100 or we give up) keeps its top 128 bits N, so
// |f| = N 2^(-128-z) (1 + e1) with 0 <= e1 < 2^-127 and |f| >= 2^-101.
// pi/2 = Q 2^-127 (1 + e2), |e2| <= 2^-128, and the top 128 bits of N Q are
// r (1 + e3, 0 <= e3 < 2^-127). Altogether
// |r - out.r| <= (2^-201 / 2^-101 + 3 * 2^-127) r < 2^-99 r.
bool payneHanek(double x, QuarterTurns& out) {
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(x) & ~(std::uint64_t{1} << 63);
    const int biased = static_cast<int>(bits >> 52);
    const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    const int e = biased - 1075;  // -53 <= e <= 0 for pi/4 <= |x| < 2^53

    // bit e - 1 of 2/pi sits at position e + 62 of the padded bits
    const int shift = e + 62;  // 9 .. 62
    std::uint64_t w[4];
    for (int i = 0; i < 4; ++i)
        w[i] = (kPaddedTwoOverPi[i] << shift) | (kPaddedTwoOverPi[i + 1] >> (64 - shift));

    std::uint64_t p[4];
    Wide t = static_cast<Wide>(m) * w[3];
    p[3] = low(t);
    t = static_cast<Wide>(m) * w[2] + high(t);
    p[2] = low(t);
    t = static_cast<Wide>(m) * w[1] + high(t);
    p[1] = low(t);
    p[0] = m * w[0] + high(t);

    unsigned quadrant = static_cast<unsigned>(p[0] >> 62);
    std::uint64_t g[5] = {(p[0] << 2) | (p[1] >> 62), (p[1] << 2) | (p[2] >> 62), (p[2] << 2) | (p[3] >> 62),
                          p[3] << 2, 0};
    bool negative = false;
    if (g[0] >> 63) {  // fraction >= 1/2: round n up, f = fraction - 1
        quadrant = (quadrant + 1) & 3;
        negative = true;
        unsigned carry = 1;
        for (int i = 3; i >= 0; --i) {
            g[i] = ~g[i] + carry;
            carry = carry && g[i] == 0;
        }
    }
    int z;
    if (g[0] != 0)
        z = std::countl_zero(g[0]);
    else if (g[1] != 0)
        z = 64 + std::countl_zero(g[1]);
    else
        return false;
    if (z > 100) return false;
    std::uint64_t n0, n1;
    topAfterShift(g, z, n0, n1);

    // top 128 bits of N Q
    const Wide a = static_cast<Wide>(n0) * kPiHalfHigh;
    const Wide b = static_cast<Wide>(n0) * kPiHalfLow;
    const Wide c = static_cast<Wide>(n1) * kPiHalfHigh;
    const Wide d = static_cast<Wide>(n1) * kPiHalfLow;
    Wide sum = static_cast<Wide>(high(d)) + low(b) + low(c);
    sum = static_cast<Wide>(high(sum)) + low(a) + high(b) + high(c);
    std::uint64_t top = high(a) + high(sum);
    std::uint64_t next = low(sum);
    // N, Q in [2^127, 2^128): the product's top bit is bit 255 or 254
    int exponent = -z;  // |r| = (top 2^64 + next) 2^(-127 - z) for a top bit at 255
    if (!(top >> 63)) {
        top = (top << 1) | (next >> 63);
        next <<= 1;
        exponent -= 1;
    }
    out.r = {words(top, next), exponent};
    out.negative = negative;
    out.quadrant = quadrant;
    return true;
}

}  // namespace

bool reduceByBitsOfTwoOverPi(double x, QuarterTurns& out) { return payneHanek(x, out); }

}  // namespace mathlib::detail
