#include "platform/number_text.h"

#include <langinfo.h>
#include <locale.h>
#include <algorithm>
#include <climits>
#include <cstring>
#include <limits>

#include "platform/decimal_conversion.h"

namespace numtext {
namespace {

static_assert(std::numeric_limits<double>::digits == 53);

constexpr std::string_view kInf = "INF";
constexpr std::string_view kMinusInf = "-INF";
constexpr std::string_view kNan = "NAN";

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view trimSpaces(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

// ---------------------------------------------------------------------------
// Exact decimal value of a binary floating-point number.

// A value split as (-1)^negative * mantissa * 2^exponent2 when finite.
struct BinaryValue {
    enum class Kind { Finite, Infinite, NotANumber };
    Kind kind = Kind::Finite;
    bool negative = false;
    std::uint64_t mantissa = 0;
    int exponent2 = 0;
};

BinaryValue decompose(double value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    BinaryValue v;
    v.negative = (bits >> 63) != 0;
    const int biased = static_cast<int>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    if (biased == 0x7FF) {
        v.kind = fraction == 0 ? BinaryValue::Kind::Infinite : BinaryValue::Kind::NotANumber;
    } else if (biased == 0) {  // zero or subnormal
        v.mantissa = fraction;
        v.exponent2 = -1074;
    } else {
        v.mantissa = fraction | (std::uint64_t{1} << 52);
        v.exponent2 = biased - 1075;
    }
    return v;
}

BinaryValue decompose(Extended value) {
    // 64-bit significand with an explicit integer bit, then the sign and
    // the 15-bit biased exponent.
    const ext::Bits bits = ext::bitsOf(value);
    BinaryValue v;
    v.negative = (bits.signExponent & ext::kSignBit) != 0;
    const int biased = bits.signExponent & ext::kExponentMask;
    const bool integerBit = (bits.mantissa >> 63) != 0;
    v.mantissa = bits.mantissa;
    // A zero biased exponent (subnormals, pseudo-denormals) scales like 1.
    v.exponent2 = std::max(biased, 1) - ext::kExponentBias - 63;
    if (biased == ext::kExponentMask) {
        const bool infinite = bits.mantissa == std::uint64_t{1} << 63;
        v.kind = infinite ? BinaryValue::Kind::Infinite : BinaryValue::Kind::NotANumber;
    } else if (biased != 0 && !integerBit) {
        // Unnormals are no valid operands for the FPU: not a number either.
        v.kind = BinaryValue::Kind::NotANumber;
    }
    return v;
}

using Decimal = decimalconv::RoundedDecimal;

void dropTrailingZeros(Decimal& d) {
    const auto last = d.digits.find_last_not_of('0');
    d.digits.resize(last == std::string::npos ? 0 : last + 1);
}

// The exact value of mantissa * 2^exponent2 rounded half up to at most
// `significant` digits, none below 10^lowestUnit; no trailing zeros.
Decimal roundedHalfUp(const BinaryValue& b, int significant, int lowestUnit) {
    Decimal d =
        decimalconv::roundDecimal(b.mantissa, b.exponent2, significant, lowestUnit, decimalconv::Ties::Up);
    dropTrailingZeros(d);
    return d;
}

// First digit, then the separator and the other digits if any, then "E"
// and the exponent E - 1: 5E-5, 1,5E20.
std::string scientific(bool negative, const Decimal& d, char separator) {
    std::string text;
    if (negative) text += '-';
    text += d.digits.front();
    if (d.digits.size() > 1) {
        text += separator;
        text.append(d.digits, 1);
    }
    text += 'E';
    text += std::to_string(d.exponent - 1);
    return text;
}

// The integer part ("0" when there is none), then the separator and the
// fraction digits: all of them when `decimals` is negative, otherwise
// exactly `decimals`, zero-filled.
std::string fixed(bool negative, const Decimal& d, char separator, int decimals) {
    std::string text;
    if (negative) text += '-';
    const int digitCount = static_cast<int>(d.digits.size());
    if (d.exponent > 0) {
        text.append(d.digits, 0, std::min(d.exponent, digitCount));
        if (d.exponent > digitCount) text.append(d.exponent - digitCount, '0');
    } else {
        text += '0';
    }
    std::string fraction;
    if (d.exponent < 0) fraction.assign(decimals < 0 ? -d.exponent : std::min(-d.exponent, decimals), '0');
    if (digitCount > d.exponent) fraction.append(d.digits, std::max(d.exponent, 0));
    if (decimals >= 0) fraction.resize(decimals, '0');
    if (!fraction.empty()) {
        text += separator;
        text += fraction;
    }
    return text;
}

std::optional<std::string> specialText(const BinaryValue& v) {
    switch (v.kind) {
        case BinaryValue::Kind::NotANumber:
            return std::string(kNan);
        case BinaryValue::Kind::Infinite:
            return std::string(v.negative ? kMinusInf : kInf);
        case BinaryValue::Kind::Finite:
            break;
    }
    return std::nullopt;
}

}  // namespace

Extended textToFloat(std::string_view text, char decimalSeparator) {
    const auto invalid = [text]() {
        return ConversionError("'" + std::string(text) + "' is not a valid floating point value");
    };
    const std::string_view body = trimSpaces(text);
    std::size_t pos = 0;
    const auto at = [&](std::size_t i) { return i < body.size() ? body[i] : '\0'; };

    // The value is the digits, separator left out, times 10^exponent.
    bool negative = false;
    if (at(pos) == '+' || at(pos) == '-') {
        negative = at(pos) == '-';
        ++pos;
    }
    const std::size_t digitsStart = pos;
    std::size_t separatorAt = std::string_view::npos;
    bool anyDigit = false;
    for (; pos < body.size(); ++pos) {
        const char c = body[pos];
        if (isDigit(c)) {
            anyDigit = true;
        } else if (c == decimalSeparator && separatorAt == std::string_view::npos) {
            separatorAt = pos;
        } else {
            break;
        }
    }
    if (!anyDigit && separatorAt == std::string_view::npos) throw invalid();
    std::string_view digits = body.substr(digitsStart, pos - digitsStart);
    std::string joined;
    std::int64_t fractionDigits = 0;
    if (separatorAt != std::string_view::npos) {
        fractionDigits = static_cast<std::int64_t>(pos - separatorAt - 1);
        joined.assign(body.substr(digitsStart, separatorAt - digitsStart));
        joined.append(body.substr(separatorAt + 1, pos - separatorAt - 1));
        digits = joined;  // a lone separator leaves no digits and reads as 0
    }

    int exponent = 0;
    if (at(pos) == 'E' || at(pos) == 'e') {
        ++pos;
        bool negativeExponent = false;
        if (at(pos) == '+' || at(pos) == '-') {
            negativeExponent = at(pos) == '-';
            ++pos;
        }
        while (isDigit(at(pos)) && exponent < 500) {
            exponent = exponent * 10 + (body[pos] - '0');
            ++pos;
        }
        if (negativeExponent) exponent = -exponent;
    }
    if (pos != body.size())
        throw invalid();  // thousand separators, a second separator, left-over digits, ...

    const decimalconv::ExtendedResult result =
        decimalconv::toExtended(negative, digits, exponent - fractionDigits);
    if (result.overflow) throw invalid();  // beyond the extended range
    return ext::fromBits(result.bits);
}

std::string rootText(double value, char decimalSeparator) {
    const BinaryValue b = decompose(value);
    if (auto special = specialText(b)) return *special;
    const Decimal d = roundedHalfUp(b, 15, INT_MIN);
    if (d.isZero()) return "0";
    if (d.exponent >= -3 && d.exponent <= 15) return fixed(b.negative, d, decimalSeparator, -1);
    return scientific(b.negative, d, decimalSeparator);
}

std::string residualText(Extended value, char decimalSeparator) {
    const BinaryValue b = decompose(value);
    if (auto special = specialText(b)) return *special;
    // 7 decimals, at most 10 significant digits
    const Decimal d = roundedHalfUp(b, 10, -7);
    if (!d.isZero() && d.exponent > 10) return scientific(b.negative, d, decimalSeparator);
    return fixed(b.negative && !d.isZero(), d, decimalSeparator, 7);
}

std::string scientificText(Extended value, int precision, char decimalSeparator) {
    const BinaryValue b = decompose(value);
    if (auto special = specialText(b)) return *special;
    Decimal d =
        decimalconv::roundDecimal(b.mantissa, b.exponent2, precision + 1, INT_MIN, decimalconv::Ties::ToEven);
    if (d.isZero()) d.exponent = 1;  // 0.000...E+00
    d.digits.resize(static_cast<std::size_t>(precision) + 1, '0');
    std::string text;
    if (b.negative) text += '-';
    text += d.digits.front();
    if (precision > 0) {
        text += decimalSeparator;
        text.append(d.digits, 1);
    }
    const int exponent = d.exponent - 1;
    text += exponent < 0 ? "E-" : "E+";
    const std::string magnitude = std::to_string(exponent < 0 ? -exponent : exponent);
    if (magnitude.size() < 2) text += '0';
    text += magnitude;
    return text;
}

std::optional<std::int32_t> textToInt32(std::string_view text) {
    const std::string_view body = trimSpaces(text);
    std::size_t pos = 0;
    bool negative = false;
    if (pos < body.size() && (body[pos] == '+' || body[pos] == '-')) {
        negative = body[pos] == '-';
        ++pos;
    }
    if (pos == body.size()) return std::nullopt;
    const std::int64_t limit = negative ? std::int64_t{1} << 31 : (std::int64_t{1} << 31) - 1;
    std::int64_t magnitude = 0;
    for (; pos < body.size(); ++pos) {
        if (!isDigit(body[pos])) return std::nullopt;
        magnitude = magnitude * 10 + (body[pos] - '0');
        if (magnitude > limit) return std::nullopt;
    }
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

char systemDecimalSeparator() {
    static const char separator = [] {
        const locale_t user = newlocale(LC_NUMERIC_MASK, "", locale_t{});
        if (user == locale_t{}) return '.';
        const char* radix = nl_langinfo_l(RADIXCHAR, user);
        char result = '.';
        if (radix != nullptr && radix[0] != '\0') result = radix[1] == '\0' ? radix[0] : ',';
        freelocale(user);
        return result;
    }();
    return separator;
}

}  // namespace numtext
