/*
 * Converts between number texts and numbers without touching global locale state. Reading a float
 * rebuilds the text in "C" form and hands it to clib::strtoext with a private "C" locale. Writing
 * splits a double or an extended value into an integer mantissa and a power of two. It then
 * expands that to its exact decimal digits with a base-10^9 big integer, rounds those half up and
 * lays them out in fixed or scientific notation. Integers are parsed by hand with a range check,
 * and the user's separator is looked up once per process.
 */
#include "platform/number_text.h"

#include <langinfo.h>
#include <locale.h>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

#include "core/math/c_library.h"

namespace numtext {
namespace {

// decompose(double) takes the IEEE binary64 layout for granted: sign in bit 63, then 11 exponent
// bits, then 52 fraction bits.
static_assert(std::numeric_limits<double>::digits == 53);

constexpr std::string_view kInf = "INF";
constexpr std::string_view kMinusInf = "-INF";
constexpr std::string_view kNan = "NAN";

// ASCII digits only, so the answer never depends on a locale.
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Only the space character is trimmed; tabs and other blanks stay and later make the text invalid.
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

// Bias 1075 is 1023 plus the 52 fraction bits, so the mantissa counts as an integer: 1.0 has
// biased exponent 1023 and mantissa 2^52, giving 2^52 * 2^-52. Subnormals and zero keep the bare
// fraction at the fixed scale 2^-1074, and zero ends with mantissa 0.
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

// Bias 16383 plus 63 because the integer bit sits at bit 63: 1.0 has exponent field 16383 and
// significand 2^63, so exponent2 is -63. Infinity is only the significand holding the integer bit
// alone; a maximal exponent with any other significand, pseudo-infinity included, is NaN.
BinaryValue decompose(Extended value) {
    // The x87 format: 64-bit significand with an explicit integer bit, the
    // sign and the 15-bit biased exponent.
    const ext::Bits bits = ext::bitsOf(value);
    const std::uint64_t significand = bits.mantissa;
    const unsigned signExp = bits.signExponent;
    BinaryValue v;
    v.negative = (signExp & 0x8000) != 0;
    const int biased = static_cast<int>(signExp & 0x7FFF);
    const bool integerBit = (significand >> 63) != 0;
    v.mantissa = significand;
    // A zero biased exponent (subnormals, pseudo-denormals) scales like 1.
    v.exponent2 = std::max(biased, 1) - 16383 - 63;
    if (biased == 0x7FFF) {
        const bool infinite = significand == std::uint64_t{1} << 63;
        v.kind = infinite ? BinaryValue::Kind::Infinite : BinaryValue::Kind::NotANumber;
    } else if (biased != 0 && !integerBit) {
        // Unnormals are no valid operands for the FPU: not a number either.
        v.kind = BinaryValue::Kind::NotANumber;
    }
    return v;
}

// Unsigned integer in base 10^9, least significant limb first.
class BigDecimal {
public:
    // The do loop leaves one zero limb for 0, so limbs_ is never empty and toDigits may read
    // back().
    explicit BigDecimal(std::uint64_t value) {
        do {
            limbs_.push_back(static_cast<std::uint32_t>(value % kBase));
            value /= kBase;
        } while (value != 0);
    }

    // factor * kBase must fit in 64 bits together with the carry.
    void multiply(std::uint32_t factor) {
        // Limbs stay below 10^9 and the factors used here are at most 5^13, so product plus carry
        // stays near 1.2E18, within 64 bits.
        std::uint64_t carry = 0;
        for (auto& limb : limbs_) {
            const std::uint64_t product = std::uint64_t{limb} * factor + carry;
            limb = static_cast<std::uint32_t>(product % kBase);
            carry = product / kBase;
        }
        while (carry != 0) {
            limbs_.push_back(static_cast<std::uint32_t>(carry % kBase));
            carry /= kBase;
        }
    }

    void multiplyByPowerOf2(int count) {
        // 2^29 is the largest power of two below 10^9, keeping each step within multiply's bound:
        // 2^60 is done as 2^29, 2^29, then 2^2.
        for (; count >= 29; count -= 29) multiply(std::uint32_t{1} << 29);
        if (count > 0) multiply(std::uint32_t{1} << count);
    }

    void multiplyByPowerOf5(int count) {
        // 5^13 is the largest power of five that fits in 32 bits; the remainder, at most 5^12, is
        // multiplied once, by 1 when nothing is left.
        constexpr std::uint32_t k5pow13 = 1220703125;  // 5^13
        for (; count >= 13; count -= 13) multiply(k5pow13);
        std::uint32_t rest = 1;
        for (; count > 0; --count) rest *= 5;
        multiply(rest);
    }

    // The top limb is written without padding and every lower limb as exactly nine digits: limbs
    // {5, 12} give "12" then "000000005".
    std::string toDigits() const {
        std::string text = std::to_string(limbs_.back());
        char buffer[10];
        for (auto it = limbs_.rbegin() + 1; it != limbs_.rend(); ++it) {
            std::uint32_t limb = *it;
            for (int i = 8; i >= 0; --i) {
                buffer[i] = static_cast<char>('0' + limb % 10);
                limb /= 10;
            }
            text.append(buffer, 9);
        }
        return text;
    }

private:
    static constexpr std::uint64_t kBase = 1000000000;
    std::vector<std::uint32_t> limbs_;
};

// A non-negative value 0.d1d2d3... * 10^exponent with d1 not zero and no
// trailing zeros; zero has no digits.
struct Decimal {
    std::string digits;
    int exponent = 0;

    bool isZero() const { return digits.empty(); }
};

// All zeros, or no digits, leave an empty string, which is the zero value.
void dropTrailingZeros(Decimal& d) {
    const auto last = d.digits.find_last_not_of('0');
    d.digits.resize(last == std::string::npos ? 0 : last + 1);
}

// A negative power of two becomes a power of five over a power of ten, so the digits stay exact
// integers. For 1.0 (2^52 * 2^-52) big is 10^52, 53 digits with shift 52, so exponent is 1 and the
// digits shrink to "1": 0.1 * 10^1.
Decimal exactDecimal(std::uint64_t mantissa, int exponent2) {
    Decimal d;
    if (mantissa == 0) return d;
    BigDecimal big(mantissa);
    int shift = 0;  // the value is big * 10^-shift
    if (exponent2 >= 0) {
        big.multiplyByPowerOf2(exponent2);
    } else {
        // m * 2^-k = m * 5^k * 10^-k
        big.multiplyByPowerOf5(-exponent2);
        shift = -exponent2;
    }
    d.digits = big.toDigits();
    d.exponent = static_cast<int>(d.digits.size()) - shift;
    dropTrailingZeros(d);
    return d;
}

// Keeps at most `count` significant digits; a 5 or more in the next digit
// rounds up. A negative count leaves zero.
void roundHalfUp(Decimal& d, int count) {
    if (count < 0) {
        d.digits.clear();
        return;
    }
    if (static_cast<std::size_t>(count) >= d.digits.size()) return;
    // Only the first dropped digit decides, on the exact digits: "125" kept to two digits gives
    // "13".
    const bool up = d.digits[count] >= '5';
    d.digits.resize(count);
    if (up) {
        while (!d.digits.empty() && d.digits.back() == '9') d.digits.pop_back();
        if (d.digits.empty()) {
            d.digits = "1";
            ++d.exponent;
        } else {
            ++d.digits.back();
        }
    }
    dropTrailingZeros(d);
}

// First digit, then the separator and the other digits if any, then "E"
// and the exponent E - 1: 5E-5, 1,5E20.
std::string scientific(bool negative, const Decimal& d, char separator) {
    std::string text;
    if (negative) text += '-';
    // The digits must not be empty; callers check isZero first.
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
    // Leading digits up to the exponent, padded with zeros when the exponent passes the digit
    // count: digits "15" at exponent 3 give "150".
    if (d.exponent > 0) {
        text.append(d.digits, 0, std::min(d.exponent, digitCount));
        if (d.exponent > digitCount) text.append(d.exponent - digitCount, '0');
    } else {
        text += '0';
    }
    std::string fraction;
    // Zeros between the separator and the first digit, capped at `decimals` since more would be
    // cut off anyway. Digits "15" at exponent -1 give fraction "015", so "0,015"; with 7 decimals,
    // "0150000".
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

// Made once and kept for the life of the process; newlocale returns a null handle on failure,
// which textToFloat checks.
locale_t cLocale() {
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t{});
    return locale;
}

}  // namespace

Extended textToFloat(std::string_view text, char decimalSeparator) {
    // The message quotes the text as given, spaces included.
    const auto invalid = [text]() {
        return ConversionError("'" + std::string(text) + "' is not a valid floating point value");
    };
    const std::string_view body = trimSpaces(text);
    std::size_t pos = 0;
    // Reading past the end yields '\0', which matches no accepted character.
    const auto at = [&](std::size_t i) { return i < body.size() ? body[i] : '\0'; };

    // The value is rebuilt as a "C" text: sign, digits, ".", digits, "e", exponent.
    std::string normal;
    if (at(pos) == '+' || at(pos) == '-') {
        if (at(pos) == '-') normal += '-';
        ++pos;
    }
    bool anyDigit = false;
    bool separatorSeen = false;
    // The first separator becomes '.', whatever the user's separator is; a second one stops the
    // scan and then fails the end check. "-1,5e3" with ',' turns into "-1.5e3".
    for (; pos < body.size(); ++pos) {
        const char c = body[pos];
        if (isDigit(c)) {
            normal += c;
            anyDigit = true;
        } else if (c == decimalSeparator && !separatorSeen) {
            normal += '.';
            separatorSeen = true;
        } else {
            break;
        }
    }
    if (!anyDigit && !separatorSeen) throw invalid();
    if (!anyDigit) normal += '0';  // a lone separator reads as 0

    int exponent = 0;
    if (at(pos) == 'E' || at(pos) == 'e') {
        ++pos;
        bool negative = false;
        if (at(pos) == '+' || at(pos) == '-') {
            negative = at(pos) == '-';
            ++pos;
        }
        // Stopping at 500 keeps the int from overflowing on long exponents; any digit left unread
        // fails the end check below. No exponent digits leave 0.
        while (isDigit(at(pos)) && exponent < 500) {
            exponent = exponent * 10 + (body[pos] - '0');
            ++pos;
        }
        if (negative) exponent = -exponent;
    }
    if (pos != body.size())
        throw invalid();  // thousand separators, a second separator, left-over digits, ...

    // An exponent is always appended, "e0" when the text had none.
    normal += 'e';
    normal += std::to_string(exponent);
    const locale_t c = cLocale();
    if (c == locale_t{}) throw ConversionError("the \"C\" locale is not available");
    char* end = nullptr;
    // Range is judged by the result below rather than by errno, which strtoext may set; the
    // caller's errno is restored.
    const int savedErrno = errno;
    const Extended value = clib::strtoext(normal.c_str(), &end, c);
    errno = savedErrno;
    // The rebuilt text must be consumed whole.
    if (end != normal.c_str() + normal.size()) throw invalid();
    // The rebuilt text holds only digits, so an infinite result can only mean overflow.
    if (ext::isinf(value)) throw invalid();  // beyond the extended range
    return value;
}

std::string rootText(double value, char decimalSeparator) {
    const BinaryValue b = decompose(value);
    if (auto special = specialText(b)) return *special;
    Decimal d = exactDecimal(b.mantissa, b.exponent2);
    // Rounding comes before the notation is chosen, so 999999999999999.9 becomes 1E15 and goes
    // scientific.
    roundHalfUp(d, 15);
    if (d.isZero()) return "0";
    // Decimal exponent -3 covers 0.0001 up to 0.001, and 15 means below 10^15. Outside that range
    // the scientific form is used: 0.00005 (digits "5", exponent -4) gives "5E-5".
    if (d.exponent >= -3 && d.exponent <= 15) return fixed(b.negative, d, decimalSeparator, -1);
    return scientific(b.negative, d, decimalSeparator);
}

std::string residualText(Extended value, char decimalSeparator) {
    const BinaryValue b = decompose(value);
    if (auto special = specialText(b)) return *special;
    // Below 2^-25 (about 3E-8) everything rounds to zero; spare the long
    // exact expansion of tiny values.
    Decimal d;
    // The 64-bit mantissa keeps the value below 2^(exponent2 + 64). At or under 2^-25 it is under
    // 3E-8, which rounds to zero at 7 decimals, so d stays empty.
    if (b.exponent2 + 64 > -25) d = exactDecimal(b.mantissa, b.exponent2);
    // exponent + 7 keeps digits down to the seventh decimal, capped at 10 significant digits.
    // 0.123456789 (exponent 0) keeps 7 and gives 0,1234568. 5E-8 (exponent -7) keeps 0 digits, and
    // its 5 rounds up to 0,0000001.
    if (!d.isZero()) roundHalfUp(d, std::min(d.exponent + 7, 10));
    // A decimal exponent above 10 means more than 10 integer digits.
    if (!d.isZero() && d.exponent > 10) return scientific(b.negative, d, decimalSeparator);
    return fixed(b.negative && !d.isZero(), d, decimalSeparator, 7);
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
    // The negative limit is one larger so that -2147483648 is accepted. Checking after each digit
    // keeps magnitude within int64, since it is at most 2^31 before being multiplied by ten.
    const std::int64_t limit = negative ? std::int64_t{1} << 31 : (std::int64_t{1} << 31) - 1;
    std::int64_t magnitude = 0;
    for (; pos < body.size(); ++pos) {
        // Leading zeros are accepted; spaces, separators or a second sign inside the number are
        // not.
        if (!isDigit(body[pos])) return std::nullopt;
        magnitude = magnitude * 10 + (body[pos] - '0');
        if (magnitude > limit) return std::nullopt;
    }
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

char systemDecimalSeparator() {
    // Initialized on the first call only; C++ makes the initialization of a function-local static
    // thread-safe.
    static const char separator = [] {
        // The empty locale name takes the numeric locale from the environment.
        const locale_t user = newlocale(LC_NUMERIC_MASK, "", locale_t{});
        if (user == locale_t{}) return '.';
        const char* radix = nl_langinfo_l(RADIXCHAR, user);
        char result = '.';
        // The character is copied out before freelocale, since the text nl_langinfo_l returns
        // belongs to the locale.
        if (radix != nullptr && radix[0] != '\0') result = radix[1] == '\0' ? radix[0] : ',';
        freelocale(user);
        return result;
    }();
    return separator;
}

}  // namespace numtext
