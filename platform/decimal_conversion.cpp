#include "platform/decimal_conversion.h"

#include <algorithm>
#include <bit>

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

    // Keep 64 bits, fewer for a subnormal; round to nearest, ties to even.
    const std::int64_t top = quotient.bitLength() - 1 + scale;
    std::int64_t lowest = std::max<std::int64_t>(top - (kMantissaBits - 1), kLeastExponent);
    const std::int64_t dropped = lowest - scale;
    const bool roundBit = quotient.bit(dropped - 1);
    sticky = sticky || quotient.anyLowBit(dropped - 1);
    quotient.shiftRight(dropped);
    std::uint64_t mantissa = quotient.low64();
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
