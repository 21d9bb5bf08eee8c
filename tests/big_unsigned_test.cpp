// The big integers of the number texts against 128-bit integers and
// against plain repeated multiplication: the short division's estimates,
// the shifts across limb boundaries and the table of powers of five.
#include "platform/big_unsigned.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#if defined(__SIZEOF_INT128__)

namespace {

using decimalconv::BigUnsigned;
using Wide = unsigned __int128;

BigUnsigned big(Wide value) {
    BigUnsigned result(static_cast<std::uint64_t>(value >> 64));
    result.shiftLeft(64);
    result.add(BigUnsigned(static_cast<std::uint64_t>(value)));
    return result;
}

Wide wide(const BigUnsigned& value) {
    EXPECT_LE(value.bitLength(), 128);
    return (static_cast<Wide>(value.word64(1)) << 64) | value.word64(0);
}

std::string decimal(Wide value) {
    std::string text;
    do {
        text.insert(text.begin(), static_cast<char>('0' + static_cast<int>(value % 10)));
        value /= 10;
    } while (value != 0);
    return text;
}

// A random value of 1 to `maxBits` bits, often with long runs of ones or
// zeros, where carries and borrows cross limbs.
Wide randomValue(std::mt19937_64& random, int maxBits) {
    const int bits = 1 + static_cast<int>(random() % static_cast<unsigned>(maxBits));
    Wide value = (static_cast<Wide>(random()) << 64) | random();
    switch (random() % 4) {
        case 0:
            value = ~Wide{0};
            break;
        case 1:
            value |= (~Wide{0}) >> 1;
            break;
        default:
            break;
    }
    value >>= 128 - bits;
    return value | (Wide{1} << (bits - 1));
}

TEST(BigUnsigned, ArithmeticAgreesWith128BitIntegers) {
    std::mt19937_64 random(3);
    for (int i = 0; i < 20000; ++i) {
        const Wide a = randomValue(random, 127);
        const Wide b = randomValue(random, i % 2 ? 64 : 127);
        SCOPED_TRACE(decimal(a) + " and " + decimal(b));

        BigUnsigned rest = big(a);
        const BigUnsigned quotient = rest.divideShortQuotient(big(b));
        EXPECT_EQ(wide(quotient), a / b);
        EXPECT_EQ(wide(rest), a % b);

        const int shift = static_cast<int>(random() % 64);
        BigUnsigned shifted = big(a >> shift);
        shifted.shiftLeft(shift);
        EXPECT_EQ(wide(shifted), (a >> shift) << shift);
        shifted.shiftRight(shift + 1);
        EXPECT_EQ(wide(shifted), a >> (shift + 1));

        const std::uint32_t small = static_cast<std::uint32_t>(b) | 1;
        BigUnsigned divided = big(a);
        EXPECT_EQ(divided.divideSmall(small), a % small);
        EXPECT_EQ(wide(divided), a / small);

        const Wide x = a >> 64, y = b >> 64 == 0 ? b : b >> 64;
        EXPECT_EQ(wide(big(x) * big(y)), x * y);
        if (a >= b) {
            BigUnsigned difference = big(a);
            difference.subtract(big(b));
            EXPECT_EQ(wide(difference), a - b);
        }
        EXPECT_EQ(compare(big(a), big(b)), a < b ? -1 : a > b ? 1 : 0);
        EXPECT_EQ(big(a).toDecimal(), decimal(a));
        EXPECT_EQ(big(a).anyLowBit(shift), (a & ((Wide{1} << shift) - 1)) != 0);
        if (HasFailure()) return;
    }
}

TEST(BigUnsigned, PowersOfFiveAgreeWithRepeatedMultiplication) {
    BigUnsigned expected(1);
    for (int k = 0; k <= 3000; ++k) {
        if (k % 7 == 0 || k < 40) {
            SCOPED_TRACE(k);
            EXPECT_EQ(compare(BigUnsigned::powerOf5(k), expected), 0);
        }
        expected.multiplySmall(5);
    }
}

// Random limbs of `count` 32-bit limbs (the top one nonzero), often all ones
// so that every partial product carries.
std::vector<std::uint32_t> randomLimbs(std::mt19937_64& random, std::size_t count) {
    std::vector<std::uint32_t> limbs(count);
    const bool ones = random() % 3 == 0;
    for (std::uint32_t& limb : limbs) limb = ones ? ~std::uint32_t{0} : static_cast<std::uint32_t>(random());
    limbs.back() |= 1;
    return limbs;
}

BigUnsigned fromLimbs(const std::vector<std::uint32_t>& limbs) {
    BigUnsigned result;
    for (std::size_t i = limbs.size(); i-- > 0;) {
        result.shiftLeft(32);
        result.add(BigUnsigned(limbs[i]));
    }
    return result;
}

TEST(BigUnsigned, LongProductsAgreeWithSumsOfShortOnes) {
    // x y for long x and y (the product in 64-bit words) against the sum of
    // x y_i 2^(32 i) over y's limbs, each a product by one limb
    std::mt19937_64 random(5);
    for (int i = 0; i < 300; ++i) {
        const std::vector<std::uint32_t> xs = randomLimbs(random, 8 + random() % 40);
        const std::vector<std::uint32_t> ys = randomLimbs(random, 8 + random() % 40);
        SCOPED_TRACE(std::to_string(xs.size()) + " by " + std::to_string(ys.size()) + " limbs");
        const BigUnsigned x = fromLimbs(xs);
        BigUnsigned expected;
        for (std::size_t k = ys.size(); k-- > 0;) {
            expected.shiftLeft(32);
            expected.add(x * BigUnsigned(ys[k]));
        }
        const BigUnsigned product = x * fromLimbs(ys);
        EXPECT_EQ(product.bitLength(), expected.bitLength());
        EXPECT_EQ(compare(product, expected), 0);
        if (HasFailure()) return;
    }
}

TEST(BigUnsigned, ShortDivisionOfLongNumbers) {
    // (q * d + r) / d with d and the dividend thousands of bits long
    std::mt19937_64 random(11);
    for (int i = 0; i < 200; ++i) {
        const BigUnsigned d = BigUnsigned::powerOf5(static_cast<std::int64_t>(500 + random() % 5000));
        const Wide q = randomValue(random, 127);
        BigUnsigned r = d;
        r.shiftRight(static_cast<std::int64_t>(1 + random() % 100));
        BigUnsigned dividend = d * big(q);
        dividend.add(r);
        const BigUnsigned quotient = dividend.divideShortQuotient(d);
        EXPECT_EQ(wide(quotient), q);
        EXPECT_EQ(compare(dividend, r), 0);
    }
}

}  // namespace

#endif
