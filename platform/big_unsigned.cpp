/*
 * Unsigned integers of any size kept as 32-bit limbs, least significant first, with trim dropping
 * high zero limbs so that zero is the empty vector. The comparison and several operations rely on
 * that invariant. Products switch to 64-bit words through the wide-limb routines when a 128-bit
 * type exists and both factors have at least eight limbs. Powers of five are built from a table of
 * squares, each made once and guarded by its own once_flag. Division by a big divisor repeatedly
 * subtracts estimated multiples taken from the top bits.
 */
#include "platform/big_unsigned.h"

#include <algorithm>
#include <array>
#include <bit>
#include <mutex>

#include "core/math/wide_limbs.h"

namespace decimalconv {

BigUnsigned::BigUnsigned(std::uint64_t value) {
    // The low 32 bits are taken first; 0 leaves no limbs, which is the zero value.
    while (value != 0) {
        limbs_.push_back(static_cast<std::uint32_t>(value));
        value >>= 32;
    }
}

void BigUnsigned::trim() {
    while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
}

std::int64_t BigUnsigned::bitLength() const {
    if (limbs_.empty()) return 0;
    // For the single limb 5, this gives 32 - 29 = 3 bits.
    return 32 * static_cast<std::int64_t>(limbs_.size()) - std::countl_zero(limbs_.back());
}

bool BigUnsigned::bit(std::int64_t index) const {
    if (index < 0) return false;
    const auto limb = static_cast<std::size_t>(index / 32);
    // Bits above the highest limb read as 0.
    return limb < limbs_.size() && ((limbs_[limb] >> (index % 32)) & 1) != 0;
}

bool BigUnsigned::anyLowBit(std::int64_t count) const {
    if (count <= 0) return false;
    const auto whole = static_cast<std::size_t>(std::min<std::int64_t>(count / 32, limbs_.size()));
    for (std::size_t i = 0; i < whole; ++i)
        if (limbs_[i] != 0) return true;
    const int rest = static_cast<int>(count % 32);
    // For count 40, limb 0 is tested whole, then rest = 8 masks the low eight bits of limb 1.
    return whole < limbs_.size() && rest != 0 && (limbs_[whole] & ((std::uint32_t{1} << rest) - 1)) != 0;
}

std::uint64_t BigUnsigned::word64(std::size_t index) const {
    const std::size_t low = 2 * index;
    std::uint64_t value = low < limbs_.size() ? limbs_[low] : 0;
    if (low + 1 < limbs_.size()) value |= std::uint64_t{limbs_[low + 1]} << 32;
    return value;
}

std::uint64_t BigUnsigned::topBits(int count) const {
    // the three highest limbs hold at least 65 bits
    const std::size_t n = limbs_.size();
    // An empty value has no back limb, so the value must not be zero.
    const int lead = std::countl_zero(limbs_.back());
    std::uint64_t top = (std::uint64_t{limbs_[n - 1]} << 32) | (n >= 2 ? limbs_[n - 2] : 0);
    const std::uint32_t next = n >= 3 ? limbs_[n - 3] : 0;
    // This moves the highest set bit to bit 63 and fills from the third limb. For 2^40, lead is
    // 23, top becomes 2^63, and topBits(32) gives 2^31.
    if (lead > 0) top = (top << lead) | (next >> (32 - lead));
    // now the highest bit of `top` is the value's highest bit, unless the
    // value has fewer than 64 bits; then its lowest bits are zero fill
    return top >> (64 - count);
}

void BigUnsigned::multiplySmall(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (auto& limb : limbs_) {
        const std::uint64_t product = std::uint64_t{limb} * factor + carry;
        limb = static_cast<std::uint32_t>(product);
        carry = product >> 32;
    }
    if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
    // A factor of 0 zeroes every limb, and trim then empties the vector.
    trim();
}

void BigUnsigned::addSmall(std::uint32_t addend) {
    std::uint64_t carry = addend;
    for (std::size_t i = 0; carry != 0; ++i) {
        // The value grows by a limb only when the carry runs past the top.
        if (i == limbs_.size()) limbs_.push_back(0);
        const std::uint64_t sum = std::uint64_t{limbs_[i]} + carry;
        limbs_[i] = static_cast<std::uint32_t>(sum);
        carry = sum >> 32;
    }
}

std::uint32_t BigUnsigned::divideSmall(std::uint32_t divisor) {
    std::uint64_t rest = 0;
    for (auto it = limbs_.rbegin(); it != limbs_.rend(); ++it) {
        // Since rest is below the divisor, current is below divisor * 2^32, so each quotient limb
        // fits in 32 bits.
        const std::uint64_t current = (rest << 32) | *it;
        *it = static_cast<std::uint32_t>(current / divisor);
        rest = current % divisor;
    }
    trim();
    return static_cast<std::uint32_t>(rest);
}

void BigUnsigned::shiftLeft(std::int64_t count) {
    if (limbs_.empty() || count <= 0) return;
    const auto whole = static_cast<std::size_t>(count / 32);
    const int rest = static_cast<int>(count % 32);
    if (rest != 0) {
        std::uint32_t carry = 0;
        for (auto& limb : limbs_) {
            // The bits pushed out of each limb become the low bits of the next limb up.
            const std::uint32_t next = limb >> (32 - rest);
            limb = (limb << rest) | carry;
            carry = next;
        }
        if (carry != 0) limbs_.push_back(carry);
    }
    // Whole limbs of zeros go in at the bottom after the partial shift.
    limbs_.insert(limbs_.begin(), whole, 0);
}

void BigUnsigned::shiftRight(std::int64_t count) {
    if (count <= 0) return;
    // This check also makes whole smaller than the limb count, so the erase below stays in range.
    if (count >= bitLength()) {
        limbs_.clear();
        return;
    }
    const auto whole = static_cast<std::size_t>(count / 32);
    const int rest = static_cast<int>(count % 32);
    limbs_.erase(limbs_.begin(), limbs_.begin() + static_cast<std::ptrdiff_t>(whole));
    if (rest != 0) {
        for (std::size_t i = 0; i < limbs_.size(); ++i) {
            // Each limb takes the low bits of the limb above it; the top limb is filled with
            // zeros.
            const std::uint32_t high = i + 1 < limbs_.size() ? limbs_[i + 1] << (32 - rest) : 0;
            limbs_[i] = (limbs_[i] >> rest) | high;
        }
    }
    trim();
}

void BigUnsigned::add(const BigUnsigned& other) {
    if (limbs_.size() < other.limbs_.size()) limbs_.resize(other.limbs_.size(), 0);
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
        // Once the other value runs out and no carry remains, the upper limbs are already correct.
        if (i >= other.limbs_.size() && carry == 0) break;
        const std::uint64_t sum =
            std::uint64_t{limbs_[i]} + (i < other.limbs_.size() ? other.limbs_[i] : 0) + carry;
        limbs_[i] = static_cast<std::uint32_t>(sum);
        carry = sum >> 32;
    }
    if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
}

void BigUnsigned::subtract(const BigUnsigned& other) {
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
        if (i >= other.limbs_.size() && borrow == 0) break;
        const std::int64_t difference =
            std::int64_t{limbs_[i]} - (i < other.limbs_.size() ? other.limbs_[i] : 0) - borrow;
        borrow = difference < 0 ? 1 : 0;
        // A borrow adds 2^32 back. The caller must ensure other is not greater, or the final
        // borrow is lost.
        limbs_[i] = static_cast<std::uint32_t>(difference + (borrow << 32));
    }
    trim();
}

int compare(const BigUnsigned& a, const BigUnsigned& b) {
    // Because trim leaves no high zero limbs, more limbs always means a larger value.
    if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
    for (std::size_t i = a.limbs_.size(); i-- > 0;) {
        if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
    }
    return 0;
}

#if defined(__SIZEOF_INT128__)
namespace {

// Long products in 64-bit words where the compiler has a 128-bit type: a
// quarter of the multiplications of 32-bit limbs, by the schoolbook product
// of the wide numbers.
wide::limbs::Limbs words(const std::vector<std::uint32_t>& limbs) {
    wide::limbs::Limbs result((limbs.size() + 1) / 2, 0);
    // Limb pairs are packed low limb first: {1, 2, 3} becomes {2^33 + 1, 3}.
    for (std::size_t i = 0; i < limbs.size(); ++i) result[i / 2] |= std::uint64_t{limbs[i]} << (32 * (i % 2));
    return result;
}

std::vector<std::uint32_t> wideProduct(const std::vector<std::uint32_t>& a,
                                       const std::vector<std::uint32_t>& b) {
    const wide::limbs::Limbs product = wide::limbs::product(words(a), words(b));
    // Unpacking can leave zero limbs at the top, which the caller trims.
    std::vector<std::uint32_t> limbs(2 * product.size());
    for (std::size_t i = 0; i < limbs.size(); ++i)
        limbs[i] = static_cast<std::uint32_t>(product[i / 2] >> (32 * (i % 2)));
    return limbs;
}

}  // namespace
#endif

BigUnsigned operator*(const BigUnsigned& a, const BigUnsigned& b) {
    BigUnsigned product;
    if (a.isZero() || b.isZero()) return product;
#if defined(__SIZEOF_INT128__)
    if (a.limbs_.size() >= 8 && b.limbs_.size() >= 8) {
        product.limbs_ = wideProduct(a.limbs_, b.limbs_);
        product.trim();
        return product;
    }
#endif
    // In the schoolbook product, (2^32-1)^2 plus two 32-bit addends is at most 2^64-1, so current
    // never overflows.
    product.limbs_.assign(a.limbs_.size() + b.limbs_.size(), 0);
    for (std::size_t i = 0; i < a.limbs_.size(); ++i) {
        std::uint64_t carry = 0;
        const std::uint64_t factor = a.limbs_[i];
        for (std::size_t j = 0; j < b.limbs_.size(); ++j) {
            const std::uint64_t current = factor * b.limbs_[j] + product.limbs_[i + j] + carry;
            product.limbs_[i + j] = static_cast<std::uint32_t>(current);
            carry = current >> 32;
        }
        // Earlier rows reach only slot i+m-1, so this slot is still zero and is assigned rather
        // than added to.
        product.limbs_[i + b.limbs_.size()] = static_cast<std::uint32_t>(carry);
    }
    product.trim();
    return product;
}

BigUnsigned BigUnsigned::divideShortQuotient(const BigUnsigned& divisor) {
    BigUnsigned quotient;
    const std::int64_t divisorBits = divisor.bitLength();
    // divisor <= (its 32 highest bits + 1) * 2^(divisorBits - 32)
    const std::uint64_t divisorTop =
        (divisorBits >= 32 ? divisor.topBits(32) : divisor.low64() << (32 - divisorBits)) + 1;
    // The loop ends with the remainder, below the divisor, left in *this.
    while (compare(*this, divisor) >= 0) {
        // rest >= (its 63 highest bits) * 2^(bits - 63), so the estimate
        // below never exceeds the true quotient and misses it by about
        // 2^-30 of it: each step settles 30 bits or more.
        const std::int64_t shift = bitLength() - 63 - (divisorBits - 32);
        std::uint64_t estimate = topBits(63) / divisorTop;  // below 2^32
        if (shift < 0) estimate >>= -shift;
        if (estimate == 0) estimate = 1;  // the rest is below twice the divisor
        BigUnsigned part = divisor;
        // Since estimate is below 2^32, it fits the single-limb multiply.
        part.multiplySmall(static_cast<std::uint32_t>(estimate));
        BigUnsigned added(estimate);
        if (shift > 0) {
            part.shiftLeft(shift);
            added.shiftLeft(shift);
        }
        subtract(part);
        // The quotient gains exactly estimate * 2^shift, matching what was subtracted.
        quotient.add(added);
    }
    return quotient;
}

std::string BigUnsigned::toDecimal() const {
    if (limbs_.empty()) return "0";
    constexpr std::uint32_t kChunk = 1000000000;  // nine digits at a time
    BigUnsigned rest = *this;
    std::vector<std::uint32_t> chunks;
    while (!rest.isZero()) chunks.push_back(rest.divideSmall(kChunk));
    std::string text = std::to_string(chunks.back());
    // Every chunk but the highest is padded to nine digits: 1000000005 gives chunks {5, 1}, which
    // become "1" then "000000005".
    for (auto it = chunks.rbegin() + 1; it != chunks.rend(); ++it) {
        char buffer[9];
        std::uint32_t chunk = *it;
        for (int i = 8; i >= 0; --i) {
            buffer[i] = static_cast<char>('0' + chunk % 10);
            chunk /= 10;
        }
        text.append(buffer, 9);
    }
    return text;
}

namespace {

// 5^(2^i) for 3 <= i < 24, each built on first use from the one before.
constexpr int kSquares = 24;

struct SquareTable {
    std::array<std::once_flag, kSquares> built;
    std::array<BigUnsigned, kSquares> value;
};

SquareTable& squares() {
    static SquareTable table;
    return table;
}

const BigUnsigned& square(int index) {
    SquareTable& table = squares();
    // Each index has its own flag, so concurrent first uses build a square once. The nested call
    // for index - 1 waits on a different flag.
    std::call_once(table.built[static_cast<std::size_t>(index)], [&table, index] {
        auto& slot = table.value[static_cast<std::size_t>(index)];
        // Lower exponent bits come from kSmall, so the table starts at 5^(2^3).
        if (index == 3) {
            slot = BigUnsigned(390625);  // 5^8
        } else {
            const BigUnsigned& half = square(index - 1);
            // Entries are never replaced after being built, so the returned references stay valid.
            slot = half * half;
        }
    });
    return table.value[static_cast<std::size_t>(index)];
}

}  // namespace

BigUnsigned BigUnsigned::powerOf5(std::int64_t exponent) {
    constexpr std::uint32_t kSmall[] = {1, 5, 25, 125, 625, 3125, 15625, 78125};
    // For exponent 13 (binary 1101), kSmall[5] = 5^5 is multiplied by square(3) = 5^8 to give
    // 5^13. The loop stops when no higher bits remain.
    BigUnsigned result(kSmall[exponent & 7]);
    for (int i = 3; i < kSquares && (exponent >> i) != 0; ++i) {
        if (((exponent >> i) & 1) != 0) result = result * square(i);
    }
    return result;
}

}  // namespace decimalconv
