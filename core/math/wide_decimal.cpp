// wide::Float from a decimal text: the digits as one integer D and the
// value D 10^q rounded once, through D 5^q scaled by 2^q, or the quotient
// of D and 5^-q with enough bits and its remainder deciding the rounding.
#include <cstdint>
#include <string_view>

#include "core/math/wide_float.h"
#include "core/math/wide_limbs.h"
#include "core/math/wide_parts.h"

namespace wide {
namespace {

// Values beyond 10^kDecimalRange are read as infinity and below
// 10^-kDecimalRange as zero: far beyond what the program's numbers reach,
// and 5^q is still quick to build.
constexpr std::int64_t kDecimalRange = 20000;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

Float Float::fromDecimal(std::string_view text) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    limbs::Limbs digits;
    std::int64_t significant = 0;  // digits from the first nonzero one
    std::int64_t q = 0;
    std::int64_t count = 0;
    bool point = false;
    // 19 digits at a time into the integer
    std::uint64_t chunk = 0, chunkScale = 1;
    auto flush = [&] {
        limbs::multiplySmall(digits, chunkScale);
        limbs::addSmall(digits, chunk);
        limbs::trim(digits);
        chunk = 0;
        chunkScale = 1;
    };
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (isDigit(c)) {
            ++count;
            if (point) --q;
            if (significant == 0 && c == '0') continue;
            ++significant;
            chunk = chunk * 10 + static_cast<std::uint64_t>(c - '0');
            chunkScale *= 10;
            if (chunkScale == 10000000000000000000ull) flush();
        } else if ((c == '.' || c == ',') && !point) {
            point = true;
        } else {
            break;
        }
    }
    flush();
    if (count == 0) return nan();
    if (i < text.size()) {
        if (text[i] != 'e' && text[i] != 'E') return nan();
        ++i;
        bool negativeExponent = false;
        if (i < text.size() && (text[i] == '-' || text[i] == '+')) negativeExponent = text[i++] == '-';
        if (i == text.size()) return nan();
        std::int64_t e = 0;
        for (; i < text.size(); ++i) {
            if (!isDigit(text[i])) return nan();
            if (e < 1000000000) e = e * 10 + (text[i] - '0');
        }
        q += negativeExponent ? -e : e;
    }
    if (digits.empty()) return Parts::from(Narrow::zero(negative));
    // D has `significant` digits: D 10^q lies in [10^(q + significant - 1), 10^(q + significant))
    if (q + significant - 1 > kDecimalRange) return infinity(negative);
    if (q + significant < -kDecimalRange) return Parts::from(Narrow::zero(negative));
    if (q >= 0) {
        const limbs::Limbs n =
            limbs::product(digits, limbs::power(limbs::Limbs{5}, static_cast<std::uint64_t>(q)));
        const std::int64_t size = static_cast<std::int64_t>(n.size());
        return Parts::from(detail::roundLimbs<4>(n.data(), size, 64 * size + q, negative, false));
    }
    const std::int64_t p = -q;
    const limbs::Limbs divisor = limbs::power(limbs::Limbs{5}, static_cast<std::uint64_t>(p));
    // a quotient of 260 bits or more: the rounding bit and more below it
    std::int64_t shift = limbs::bitLength(divisor) - limbs::bitLength(digits) + 260;
    if (shift < 0) shift = 0;
    limbs::Limbs remainder;
    const limbs::Limbs quotient = limbs::divide(limbs::shiftedLeft(digits, shift), divisor, remainder);
    const std::int64_t size = static_cast<std::int64_t>(quotient.size());
    return Parts::from(
        detail::roundLimbs<4>(quotient.data(), size, 64 * size - shift - p, negative, !remainder.empty()));
}

}  // namespace wide
