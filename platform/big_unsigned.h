#pragma once
// An unsigned integer of any size for the exact decimal conversions: 32-bit
// limbs, least significant first, with the few operations they need.
#include <cstdint>
#include <string>
#include <vector>

namespace decimalconv {

class BigUnsigned {
public:
    BigUnsigned() = default;
    explicit BigUnsigned(std::uint64_t value);

    bool isZero() const { return limbs_.empty(); }
    std::int64_t bitLength() const;
    bool bit(std::int64_t index) const;
    // Whether any of the `count` lowest bits is set.
    bool anyLowBit(std::int64_t count) const;
    // The value modulo 2^64.
    std::uint64_t low64() const { return word64(0); }
    // Bits 64 * index to 64 * index + 63.
    std::uint64_t word64(std::size_t index) const;
    // The `count` (1 to 64) highest bits, the value being at least 2^(count-1).
    std::uint64_t topBits(int count) const;

    void multiplySmall(std::uint32_t factor);
    void addSmall(std::uint32_t addend);
    // Divides by `divisor` (not 0) and returns the remainder.
    std::uint32_t divideSmall(std::uint32_t divisor);
    void shiftLeft(std::int64_t count);
    void shiftRight(std::int64_t count);
    void add(const BigUnsigned& other);
    // *this -= other; other must not be greater.
    void subtract(const BigUnsigned& other);
    // Divides by `divisor` (not 0), leaves the remainder here and returns the
    // quotient: 30 quotient bits or more a step, each a multiplication and a
    // subtraction of the divisor's size, so meant for short quotients.
    BigUnsigned divideShortQuotient(const BigUnsigned& divisor);

    // Decimal digits; "0" for zero.
    std::string toDecimal() const;

    friend BigUnsigned operator*(const BigUnsigned& a, const BigUnsigned& b);
    friend int compare(const BigUnsigned& a, const BigUnsigned& b);

    // 5^exponent for 0 <= exponent < 2^24; the squares 5^(2^i) are built
    // once and kept.
    static BigUnsigned powerOf5(std::int64_t exponent);

private:
    void trim();

    std::vector<std::uint32_t> limbs_;
};

}  // namespace decimalconv
