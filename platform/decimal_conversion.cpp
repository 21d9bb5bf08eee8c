#include "platform/decimal_conversion.h"

#include <algorithm>
#include <bit>
#include <optional>

#include "platform/big_unsigned.h"

namespace decimalconv {
namespace {

constexpr int kMantissaBits = 64;
// The exponent of the least subnormal, 2^-16445.
constexpr int kLeastExponent = 1 - ext::kExponentBias - (kMantissaBits - 1);
constexpr std::uint16_t kInfinityExponent = ext::kExponentMask;

// Every extended value and every midpoint between two neighbours has at
// most 11515 significant decimal digits (the longest is an odd multiple
// of 2^-16446: 65 bits times 5^16446). Digits beyond these are replaced by
// a single 1 that stands for all of them: the shortened text then lies on
// the same side of every such number as the whole one.
constexpr std::size_t kKeptDigits = 11600;

// 10^(X-1) <= value < 10^X for every value of the decimal range below.
constexpr std::int64_t kOverflowDecade = 4933;    // 10^4933 is beyond the largest finite value
constexpr std::int64_t kUnderflowDecade = -4951;  // 10^-4951 is below half the least subnormal

ExtendedResult zero(bool negative) {
    ExtendedResult result;
    result.bits.signExponent = negative ? ext::kSignBit : 0;
    return result;
}

ExtendedResult infinity(bool negative) {
    ExtendedResult result;
    result.bits.mantissa = std::uint64_t{1} << 63;
    result.bits.signExponent = static_cast<std::uint16_t>((negative ? ext::kSignBit : 0) | kInfinityExponent);
    result.overflow = true;
    return result;
}

BigUnsigned fromDigits(std::string_view digits) {
    constexpr std::uint32_t kPowersOf10[] = {1,      10,      100,      1000,      10000,
                                             100000, 1000000, 10000000, 100000000, 1000000000};
    BigUnsigned value;
    // Nine digits at a time, the first group taking what is left over.
    std::size_t chunk = digits.size() % 9 == 0 ? 9 : digits.size() % 9;
    for (std::size_t pos = 0; pos < digits.size(); pos += chunk, chunk = 9) {
        std::uint32_t part = 0;
        for (std::size_t i = 0; i < chunk; ++i)
            part = part * 10 + static_cast<std::uint32_t>(digits[pos + i] - '0');
        value.multiplySmall(kPowersOf10[chunk]);
        value.addSmall(part);
    }
    return value;
}

// How the part of a value below its last kept unit compares with half
// that unit.
enum class Rest { Zero, BelowHalf, Half, AboveHalf };

struct Scaled {
    BigUnsigned quotient;
    Rest rest = Rest::Zero;
};

Rest restOfShift(const BigUnsigned& value, std::int64_t count) {
    const bool half = value.bit(count - 1);
    const bool below = value.anyLowBit(count - 1);
    if (half) return below ? Rest::AboveHalf : Rest::Half;
    return below ? Rest::BelowHalf : Rest::Zero;
}

// floor(mantissa * 2^exponent2 / 10^unit) and where the rest lies.
Scaled scaleDown(std::uint64_t mantissa, int exponent2, int unit) {
    Scaled s;
    BigUnsigned numerator(mantissa);
    const std::int64_t shift = std::int64_t{exponent2} - unit;  // the power of two left over
    if (unit <= 0) {
        if (unit < 0) numerator = numerator * BigUnsigned::powerOf5(-std::int64_t{unit});
        if (shift >= 0) {
            numerator.shiftLeft(shift);
        } else {
            s.rest = restOfShift(numerator, -shift);
            numerator.shiftRight(-shift);
        }
        s.quotient = std::move(numerator);
        return s;
    }
    BigUnsigned divisor = BigUnsigned::powerOf5(unit);
    if (shift >= 0)
        numerator.shiftLeft(shift);
    else
        divisor.shiftLeft(-shift);
    s.quotient = numerator.divideShortQuotient(divisor);
    if (!numerator.isZero()) {
        numerator.shiftLeft(1);
        const int c = compare(numerator, divisor);
        s.rest = c < 0 ? Rest::BelowHalf : c == 0 ? Rest::Half : Rest::AboveHalf;
    }
    return s;
}

// floor(t * log10(2)), or one less for some t; |t| stays below 2^20.
int floorLog10OfPowerOf2(std::int64_t t) { return static_cast<int>((t * 1292913986) >> 32); }

}  // namespace

namespace {

// The 128-bit integer high * 2^64 + low, taken apart.
bool bitOf(std::uint64_t high, std::uint64_t low, std::int64_t index) {
    return index < 64 ? ((low >> index) & 1) != 0 : ((high >> (index - 64)) & 1) != 0;
}

bool anyBitBelow(std::uint64_t high, std::uint64_t low, std::int64_t count) {
    if (count <= 0) return false;
    if (count < 64) return (low & ((std::uint64_t{1} << count) - 1)) != 0;
    if (low != 0 || count >= 128) return low != 0 || high != 0;
    return count > 64 && (high & ((std::uint64_t{1} << (count - 64)) - 1)) != 0;
}

std::uint64_t shiftedRight(std::uint64_t high, std::uint64_t low, std::int64_t count) {
    if (count < 64) return (low >> count) | (high << (64 - count));
    if (count == 64) return high;
    return count < 128 ? high >> (count - 64) : 0;
}

// The extended value nearest to (high * 2^64 + low + fraction) * 2^scale,
// where the fraction lies in [0, 1) and is not 0 exactly when `sticky`;
// a sticky integer part has 65 bits or more.
ExtendedResult roundToExtended(bool negative, std::uint64_t high, std::uint64_t low, bool sticky,
                               std::int64_t scale) {
    const int bits = high != 0 ? 128 - std::countl_zero(high) : 64 - std::countl_zero(low);
    if (bits == 0) return zero(negative);
    // Keep 64 bits, fewer for a subnormal; round to nearest, ties to even.
    const std::int64_t top = bits - 1 + scale;
    std::int64_t lowest = std::max<std::int64_t>(top - (kMantissaBits - 1), kLeastExponent);
    const std::int64_t dropped = lowest - scale;
    std::uint64_t mantissa = 0;
    bool roundBit = false;
    if (dropped <= 0) {
        mantissa = low << -dropped;  // exact: 64 bits or fewer
    } else if (dropped > 128) {
        sticky = true;
    } else {
        roundBit = bitOf(high, low, dropped - 1);
        sticky = sticky || anyBitBelow(high, low, dropped - 1);
        mantissa = shiftedRight(high, low, dropped);
    }
    if (roundBit && (sticky || (mantissa & 1) != 0)) {
        ++mantissa;
        if (mantissa == 0) {  // carried out of 64 bits
            mantissa = std::uint64_t{1} << 63;
            ++lowest;
        }
    }
    if (mantissa == 0) return zero(negative);

    std::int64_t biased = 0;  // a subnormal, scaled by 2^kLeastExponent
    if ((mantissa >> 63) != 0) biased = lowest + (kMantissaBits - 1) + ext::kExponentBias;
    if (biased >= kInfinityExponent) return infinity(negative);
    ExtendedResult result;
    result.bits.mantissa = mantissa;
    result.bits.signExponent = static_cast<std::uint16_t>((negative ? ext::kSignBit : 0) | biased);
    return result;
}

#if defined(__SIZEOF_INT128__)
// Up to 19 digits times 10^-27 to 10^27, in 128-bit integers: 5^27 is
// below 2^63, so the product or a quotient of at least 65 bits is exact.
constexpr int kShortExponent = 27;

std::optional<ExtendedResult> shortValue(bool negative, std::string_view digits, std::int64_t exponent) {
    if (digits.size() > 19 || exponent < -kShortExponent || exponent > kShortExponent) return std::nullopt;
    std::uint64_t d = 0;
    for (const char c : digits) d = d * 10 + static_cast<std::uint64_t>(c - '0');
    std::uint64_t power = 1;
    for (std::int64_t i = 0; i < (exponent < 0 ? -exponent : exponent); ++i) power *= 5;
    using Wide = unsigned __int128;
    if (exponent >= 0) {
        const Wide product = static_cast<Wide>(d) * power;
        return roundToExtended(negative, static_cast<std::uint64_t>(product >> 64),
                               static_cast<std::uint64_t>(product), false, exponent);
    }
    // d / 10^k = (d * 2^(64 + lead) / 5^k) * 2^(-64 - lead - k)
    const int lead = std::countl_zero(d);
    const Wide numerator = static_cast<Wide>(d << lead) << 64;
    const Wide quotient = numerator / power;
    return roundToExtended(negative, static_cast<std::uint64_t>(quotient >> 64),
                           static_cast<std::uint64_t>(quotient), numerator % power != 0,
                           exponent - 64 - lead);
}
#else
std::optional<ExtendedResult> shortValue(bool, std::string_view, std::int64_t) { return std::nullopt; }
#endif

// The exact path: digits (no leading or trailing zeros) times 10^exponent
// inside the decimal range, in big integers.
ExtendedResult exactValue(bool negative, std::string_view digits, std::int64_t exponent) {
    BigUnsigned numerator;
    if (digits.size() > kKeptDigits) {
        std::string kept(digits.substr(0, kKeptDigits));
        kept += '1';  // the digits left out, all of them but not all zero
        exponent += static_cast<std::int64_t>(digits.size() - kKeptDigits) - 1;
        numerator = fromDigits(kept);
    } else {
        numerator = fromDigits(digits);
    }

    // value = numerator / denominator * 2^exponent; then a quotient of 65
    // or 66 bits: value = (quotient + fraction) * 2^scale.
    BigUnsigned quotient;
    bool sticky = false;
    std::int64_t scale = 0;
    if (exponent >= 0) {
        numerator = numerator * BigUnsigned::powerOf5(exponent);
        const std::int64_t shift = 65 - numerator.bitLength();
        if (shift < 0) {
            sticky = numerator.anyLowBit(-shift);
            numerator.shiftRight(-shift);
        } else {
            numerator.shiftLeft(shift);
        }
        quotient = std::move(numerator);
        scale = exponent - shift;
    } else {
        BigUnsigned denominator = BigUnsigned::powerOf5(-exponent);
        const std::int64_t shift = 65 - (numerator.bitLength() - denominator.bitLength());
        if (shift >= 0)
            numerator.shiftLeft(shift);
        else
            denominator.shiftLeft(-shift);
        quotient = numerator.divideShortQuotient(denominator);
        sticky = !numerator.isZero();
        scale = exponent - shift;
    }
    return roundToExtended(negative, quotient.word64(1), quotient.word64(0), sticky, scale);
}

bool sameResult(const ExtendedResult& a, const ExtendedResult& b) {
    return a.overflow == b.overflow && a.bits.mantissa == b.bits.mantissa &&
           a.bits.signExponent == b.bits.signExponent;
}

// Long texts are first read to kFirstDigits digits, cut and cut plus one
// unit: the whole text lies strictly between the two, so when both round
// to the same value, so does the text. Only texts very close to a midpoint
// go on to every digit.
constexpr std::size_t kFirstDigits = 40;

}  // namespace

ExtendedResult toExtended(bool negative, std::string_view digits, std::int64_t exponent) {
    const auto first = digits.find_first_not_of('0');
    if (first == std::string_view::npos) return zero(negative);
    const auto last = digits.find_last_not_of('0');
    exponent += static_cast<std::int64_t>(digits.size() - 1 - last);
    digits = digits.substr(first, last + 1 - first);

    // The value lies in [10^(decade-1), 10^decade).
    const std::int64_t decade = static_cast<std::int64_t>(digits.size()) + exponent;
    if (decade - 1 >= kOverflowDecade) return infinity(negative);
    if (decade <= kUnderflowDecade) return zero(negative);

    if (auto result = shortValue(negative, digits, exponent)) return *result;
    if (digits.size() > kFirstDigits) {
        const std::int64_t cutExponent = exponent + static_cast<std::int64_t>(digits.size() - kFirstDigits);
        std::string cut(digits.substr(0, kFirstDigits));
        const ExtendedResult below = exactValue(negative, cut, cutExponent);
        // one unit more: the digits after the last 9 go up by one
        const auto raised = cut.find_last_not_of('9');
        std::string above = raised == std::string::npos ? "1" : cut.substr(0, raised + 1);
        if (raised != std::string::npos) ++above.back();
        const std::int64_t aboveExponent =
            cutExponent + static_cast<std::int64_t>(kFirstDigits - above.size());
        if (sameResult(below, exactValue(negative, above, aboveExponent))) return below;
    }
    return exactValue(negative, digits, exponent);
}

RoundedDecimal roundDecimal(std::uint64_t mantissa, int exponent2, int significant, int lowestUnit,
                            Ties ties) {
    RoundedDecimal d;
    if (mantissa == 0) return d;
    const int topBit = exponent2 + (63 - std::countl_zero(mantissa));
    // The decimal exponent, maybe one too low; corrected below.
    int decade = floorLog10OfPowerOf2(topBit) + 1;
    int unit = 0;
    Scaled s;
    std::string digits;
    for (;;) {
        unit = std::max(decade - significant, lowestUnit);
        s = scaleDown(mantissa, exponent2, unit);
        digits = s.quotient.isZero() ? std::string() : s.quotient.toDecimal();
        const int count = static_cast<int>(digits.size());
        if (count > decade - unit) {
            // One digit more than expected: the value is at least 10^decade.
            ++decade;
            if (std::max(decade - significant, lowestUnit) > unit) {
                const std::uint32_t last = s.quotient.divideSmall(10);
                if (last > 5 || (last == 5 && s.rest != Rest::Zero))
                    s.rest = Rest::AboveHalf;
                else if (last == 5)
                    s.rest = Rest::Half;
                else if (last > 0 || s.rest != Rest::Zero)
                    s.rest = Rest::BelowHalf;
                ++unit;
            }
            break;
        }
        if (unit > lowestUnit && count < decade - unit) {
            --decade;  // one digit fewer: the estimate was one too high
            continue;
        }
        break;
    }

    const bool up = s.rest == Rest::AboveHalf ||
                    (s.rest == Rest::Half && (ties == Ties::Up || (s.quotient.low64() & 1) != 0));
    if (up) s.quotient.addSmall(1);
    if (s.quotient.isZero()) return d;
    d.digits = s.quotient.toDecimal();
    d.exponent = unit + static_cast<int>(d.digits.size());
    // A carry to 10^significant: "1" and zeros, one of them too many.
    if (static_cast<int>(d.digits.size()) > significant) d.digits.pop_back();
    return d;
}

}  // namespace decimalconv
