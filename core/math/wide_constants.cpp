#include "core/math/wide_constants.h"

#include <mutex>

namespace wide::detail {
namespace {

// The guard bits below the wanted ones: every truncated term of a series
// below is off by less than one unit of them, and there are far fewer
// than 2^32 terms.
constexpr std::int64_t kGuard = 64;

// atan(1/n) 2^bits, truncated term by term (a little below the truth):
// the sum of (-1)^k / ((2k + 1) n^(2k + 1)).
limbs::Limbs arctangentOfInverse(std::uint64_t n, std::int64_t bits) {
    limbs::Limbs power = limbs::shiftedLeft(limbs::Limbs{1}, bits);
    limbs::divideSmall(power, n);
    limbs::Limbs positive, negative;
    for (std::uint64_t k = 0; !power.empty(); ++k) {
        limbs::Limbs term = power;
        limbs::divideSmall(term, 2 * k + 1);
        if (k % 2 == 0) {
            positive = limbs::sum(positive, term);
        } else {
            negative = limbs::sum(negative, term);
        }
        limbs::divideSmall(power, n * n);
    }
    return limbs::difference(positive, negative);
}

// pi 2^bits within a few units: 16 atan(1/5) - 4 atan(1/239) (Machin).
limbs::Limbs piBits(std::int64_t bits) {
    limbs::Limbs a = arctangentOfInverse(5, bits + kGuard);
    limbs::Limbs b = arctangentOfInverse(239, bits + kGuard);
    limbs::multiplySmall(a, 16);
    limbs::multiplySmall(b, 4);
    return limbs::shiftedRight(limbs::difference(a, b), kGuard);
}

// ln 2 2^bits within a few units: 2 atanh(1/3), the sum of
// 2 / ((2k + 1) 3^(2k + 1)).
limbs::Limbs ln2Bits(std::int64_t bits) {
    limbs::Limbs power = limbs::shiftedLeft(limbs::Limbs{2}, bits + kGuard);
    limbs::divideSmall(power, 3);
    limbs::Limbs total;
    for (std::uint64_t k = 0; !power.empty(); ++k) {
        limbs::Limbs term = power;
        limbs::divideSmall(term, 2 * k + 1);
        total = limbs::sum(total, term);
        limbs::divideSmall(power, 9);
    }
    return limbs::shiftedRight(total, kGuard);
}

// v 2^-bits at the working width.
Work workOf(const limbs::Limbs& v, std::int64_t bits) {
    const std::int64_t size = static_cast<std::int64_t>(v.size());
    return roundLimbs<6>(v.data(), size, 64 * size - bits, false, false);
}

}  // namespace

limbs::Limbs twoOverPiBits(std::int64_t bits) {
    static std::mutex mutex;
    static limbs::Limbs kept;
    static std::int64_t keptBits = 0;
    std::lock_guard lock(mutex);
    if (keptBits < bits) {
        // in steps of 4096 bits, so that arguments growing one by one do
        // not recompute it every time
        const std::int64_t wanted = (bits + 4095) / 4096 * 4096;
        const std::int64_t piPrecision = wanted + kGuard;
        limbs::Limbs unused;
        kept = limbs::divide(limbs::shiftedLeft(limbs::Limbs{1}, wanted + 1 + piPrecision),
                             piBits(piPrecision), unused);
        keptBits = wanted;
    }
    return limbs::shiftedRight(kept, keptBits - bits);
}

const Work& workPi() {
    static const Work pi = workOf(piBits(512), 512);
    return pi;
}

const Work& workLn2() {
    static const Work ln2 = workOf(ln2Bits(512), 512);
    return ln2;
}

}  // namespace wide::detail
