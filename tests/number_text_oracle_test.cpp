// Number texts against the C library: on x86-64 the extended type is the
// x87 format of long double, so glibc's strtold_l and libstdc++'s to_chars
// round the same exact values. The conversions of our own must give the
// same bits and the same digits, on random texts over the whole range, on
// exact midpoints between neighbouring extended values and just beside
// them, on subnormals and at the overflow boundary.
#include <gtest/gtest.h>

#include <locale.h>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "core/math/extended.h"
#include "platform/number_text.h"
#include "tests/number_text_hand_cases.h"

#if defined(ROWNANIA_X87_EXTENDED)

namespace {

using numtext::ConversionError;
using numtext::scientificText;
using numtext::textToFloat;

// The C library's reading of a text written with '.'; infinity when the
// value is beyond the extended range.
long double cLibraryRead(const std::string& text) {
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t{});
    return strtold_l(text.c_str(), nullptr, c);
}

std::string replaceSeparator(std::string text, char separator) {
    for (char& ch : text)
        if (ch == '.') ch = separator;
    return text;
}

::testing::AssertionResult sameBits(long double a, long double b) {
    const ext::Bits x = ext::bitsOf(a);
    const ext::Bits y = ext::bitsOf(b);
    if (x.mantissa == y.mantissa && x.signExponent == y.signExponent) return ::testing::AssertionSuccess();
    char buffer[200];
    std::snprintf(buffer, sizeof buffer, "%La (%04x %016llx) vs %La (%04x %016llx)", a, x.signExponent,
                  static_cast<unsigned long long>(x.mantissa), b, y.signExponent,
                  static_cast<unsigned long long>(y.mantissa));
    return ::testing::AssertionFailure() << buffer;
}

// textToFloat under both separators agrees with the C library: the same
// bits, or an error exactly where the C library overflows.
void expectSameReading(const std::string& text) {
    const long double expected = cLibraryRead(text);
    for (const char separator : {'.', ','}) {
        const std::string ours = replaceSeparator(text, separator);
        SCOPED_TRACE("text \"" +
                     (ours.size() > 80 ? ours.substr(0, 60) + "..." + ours.substr(ours.size() - 20) : ours) +
                     "\"");
        if (std::isinf(expected)) {
            EXPECT_THROW(textToFloat(ours, separator), ConversionError);
        } else {
            long double value = 0;
            ASSERT_NO_THROW(value = textToFloat(ours, separator));
            EXPECT_TRUE(sameBits(value, expected));
        }
    }
}

std::string randomDigits(std::mt19937_64& random, std::size_t count) {
    std::string digits(count, '0');
    for (char& c : digits) c = static_cast<char>('0' + random() % 10);
    return digits;
}

// ---------------------------------------------------------------------------
// Text to number

TEST(TextToFloatAgainstCLibrary, RandomDigitsAndExponentsOverTheWholeRange) {
    std::mt19937_64 random(31);
    for (int i = 0; i < 20000; ++i) {
        // mostly short, sometimes long digit strings
        const std::size_t count = i % 50 == 0  ? 100 + random() % 2000
                                  : i % 5 == 0 ? 20 + random() % 40
                                               : 1 + random() % 20;
        std::string digits = randomDigits(random, count);
        if (i % 7 == 0) digits.insert(0, std::string(random() % 30, '0'));
        if (i % 11 == 0) digits.append(std::string(random() % 30, '0'));
        // a separator somewhere, or none
        const std::size_t pointAt = random() % (digits.size() + 2);
        if (pointAt <= digits.size()) digits.insert(pointAt, ".");
        // exponents from below the least subnormal to beyond the largest value
        const int exponent = static_cast<int>(random() % 9960) - 4980 - static_cast<int>(count) / 2;
        std::string text = (random() & 1) ? "-" : "";
        text += digits;
        if (exponent >= -4999 && exponent <= 4999 && (i % 13 != 0 || exponent != 0)) {
            text += i % 2 ? 'e' : 'E';
            text += std::to_string(exponent);
        }
        expectSameReading(text);
        if (HasFailure()) return;
    }
}

// The exact decimal value of odd * 2^exponent2 as "0.<digits>e<exponent>"
// without trailing zeros,
// by plain long multiplication in base 10^9.
std::string exactText(std::uint64_t high, std::uint64_t low, int exponent2) {
    std::vector<std::uint32_t> limbs;  // least significant first
    const auto multiply = [&limbs](std::uint32_t factor) {
        std::uint64_t carry = 0;
        for (auto& limb : limbs) {
            const std::uint64_t product = std::uint64_t{limb} * factor + carry;
            limb = static_cast<std::uint32_t>(product % 1000000000);
            carry = product / 1000000000;
        }
        while (carry != 0) {
            limbs.push_back(static_cast<std::uint32_t>(carry % 1000000000));
            carry /= 1000000000;
        }
    };
    // the 128-bit integer high * 2^64 + low
    limbs.push_back(0);
    for (int bit = 127; bit >= 0; --bit) {
        multiply(2);
        const std::uint64_t word = bit >= 64 ? high : low;
        if ((word >> (bit % 64)) & 1) {
            std::uint64_t carry = 1;
            for (std::size_t i = 0; carry != 0; ++i) {
                if (i == limbs.size()) limbs.push_back(0);
                limbs[i] += static_cast<std::uint32_t>(carry);
                carry = limbs[i] / 1000000000;
                limbs[i] %= 1000000000;
            }
        }
    }
    // m * 2^-k = m * 5^k * 10^-k; 2^29 and 5^13 at a time
    const int decimalShift = exponent2 < 0 ? -exponent2 : 0;
    for (int k = exponent2; k > 0; k -= std::min(k, 29)) multiply(std::uint32_t{1} << std::min(k, 29));
    for (int k = -exponent2; k > 0; k -= std::min(k, 13)) {
        std::uint32_t power = 1;
        for (int j = 0; j < std::min(k, 13); ++j) power *= 5;
        multiply(power);
    }
    std::string digits = std::to_string(limbs.back());
    for (auto it = limbs.rbegin() + 1; it != limbs.rend(); ++it) {
        const std::string part = std::to_string(*it);
        digits += std::string(9 - part.size(), '0') + part;
    }
    const int exponent = static_cast<int>(digits.size()) - decimalShift;
    digits.erase(digits.find_last_not_of('0') + 1);  // so that a cut digit is never a zero
    return "0." + digits + "e" + std::to_string(exponent);
}

struct Neighbours {
    long double lower;
    long double upper;  // infinity above the largest finite value
    std::string midpoint;
};

// A random positive finite extended value, normal or subnormal, its upper
// neighbour and the exact text of the midpoint between them.
Neighbours randomNeighbours(std::mt19937_64& random, int i) {
    ext::Bits bits;
    const int kind = i % 8;
    bits.mantissa = random();
    if (kind == 0) {  // subnormal
        bits.mantissa >>= 1 + random() % 63;
        bits.signExponent = 0;
    } else {
        bits.mantissa |= std::uint64_t{1} << 63;
        bits.signExponent = static_cast<std::uint16_t>(1 + random() % 0x7ffe);
        if (kind == 1)
            bits.signExponent = static_cast<std::uint16_t>(0x7ffe - random() % 4);        // near overflow
        if (kind == 2) bits.signExponent = static_cast<std::uint16_t>(1 + random() % 4);  // near underflow
    }
    if (i == 3) bits = {~std::uint64_t{0}, 0x7ffe};  // the largest finite value
    if (i == 4) bits = {0, 0};                       // zero and the least subnormal
    Neighbours n;
    n.lower = ext::fromBits(bits);
    n.upper = std::nextafter(n.lower, std::numeric_limits<long double>::infinity());
    // lower = mantissa * 2^e, midpoint = (2 * mantissa + 1) * 2^(e - 1)
    const int e = std::max<int>(bits.signExponent, 1) - 16383 - 63;
    n.midpoint = exactText(bits.mantissa >> 63, (bits.mantissa << 1) | 1, e - 1);
    return n;
}

TEST(TextToFloatAgainstCLibrary, ExactMidpointsAndJustBesideThem) {
    std::mt19937_64 random(5);
    for (int i = 0; i < 400; ++i) {
        const Neighbours n = randomNeighbours(random, i);
        const std::string& mid = n.midpoint;
        const auto ePos = mid.find('e');
        const std::string digits = mid.substr(0, ePos);
        const std::string exponent = mid.substr(ePos);
        const bool lowerIsEven = (ext::bitsOf(n.lower).mantissa & 1) == 0;
        struct Variant {
            std::string text;
            long double expected;
        };
        const Variant variants[] = {
            {mid, lowerIsEven ? n.lower : n.upper},  // a tie goes to the even one
            {digits + "0000000000" + exponent,
             lowerIsEven ? n.lower : n.upper},                             // trailing zeros change nothing
            {digits + "000000000000000000001" + exponent, n.upper},        // just above
            {digits + std::string(12000, '0') + "1" + exponent, n.upper},  // far beyond the kept digits
            {digits.substr(0, digits.size() - 1) + exponent, n.lower},     // just below: the last digit cut
            {digits.substr(0, std::min<std::size_t>(digits.size() - 1, 30)) + exponent, n.lower},
        };
        for (const Variant& v : variants) {
            SCOPED_TRACE(i);
            expectSameReading(v.text);
            if (!std::isinf(v.expected)) {
                EXPECT_TRUE(sameBits(textToFloat(v.text, '.'), v.expected));
            }
        }
        if (HasFailure()) return;
    }
}

// The C library reads the hand-picked texts as the table says.
TEST(TextToFloatAgainstCLibrary, HandCasesAtTheEdgesOfTheRange) {
    for (const TextValueCase& c : edgeTexts()) {
        SCOPED_TRACE(c.text);
        EXPECT_TRUE(sameBits(cLibraryRead(c.text), c.expected));
    }
    for (const char* text : kOverflowingTexts) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(std::isinf(cLibraryRead(text)));
    }
}

// ---------------------------------------------------------------------------
// Scientific text

// to_chars with the point and the exponent letter of scientificText.
std::string cLibraryScientific(long double value, int precision) {
    char buffer[128];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, precision);
    std::string text(buffer, result.ptr);
    for (char& c : text)
        if (c == 'e') c = 'E';
    return text;
}

long double randomFinite(std::mt19937_64& random, int i) {
    ext::Bits bits;
    bits.mantissa = random() | (std::uint64_t{1} << 63);
    bits.signExponent = static_cast<std::uint16_t>(1 + random() % 0x7ffe);
    switch (i % 6) {
        case 0:  // subnormal
            bits.mantissa >>= 1 + random() % 63;
            bits.signExponent = 0;
            break;
        case 1:  // near 1, where the program's figures are
            bits.signExponent = static_cast<std::uint16_t>(16383 - 40 + random() % 80);
            break;
        case 2: {  // an exact tie: an integer ending in 5 after up to 25 digits
            std::uint64_t n = random() % 100000000000000000ULL;
            n = n * 10 + 5;
            return static_cast<long double>(n);
        }
        case 3:  // a short binary fraction, often an exact tie
            return std::ldexp(static_cast<long double>(random() % 100000 * 2 + 1),
                              -static_cast<int>(random() % 20));
        default:
            break;
    }
    if (random() & 1) bits.signExponent |= ext::kSignBit;
    return ext::fromBits(bits);
}

TEST(ScientificTextAgainstCLibrary, SameDigitsOnRandomValuesAndPrecisions) {
    std::mt19937_64 random(17);
    for (int i = 0; i < 30000; ++i) {
        const long double v = randomFinite(random, i);
        const int precision = i % 3 == 0 ? 5 : static_cast<int>(random() % 30);
        const std::string expected = cLibraryScientific(v, precision);
        SCOPED_TRACE(expected);
        EXPECT_EQ(scientificText(v, precision, '.'), expected);
        if (HasFailure()) return;
    }
}

// The C library writes the hand-picked values as the table says.
TEST(ScientificTextAgainstCLibrary, HandCases) {
    for (const ScientificCase& c : scientificCases()) {
        if (!std::isfinite(c.value)) continue;
        SCOPED_TRACE(c.text);
        EXPECT_EQ(replaceSeparator(cLibraryScientific(c.value, c.precision), ','), c.text);
    }
}

// ---------------------------------------------------------------------------
// Residual text of large values: ten significant digits, as to_chars writes
// them (an exact tie at the eleventh digit is practically never drawn).

TEST(ResidualTextAgainstCLibrary, LargeValuesOverTheWholeRange) {
    std::mt19937_64 random(23);
    for (int i = 0; i < 5000; ++i) {
        ext::Bits bits;
        bits.mantissa = random() | (std::uint64_t{1} << 63);
        bits.signExponent = static_cast<std::uint16_t>(16383 + 34 + random() % (0x7ffe - 16383 - 34));
        const bool negative = random() & 1;
        if (negative) bits.signExponent |= ext::kSignBit;
        const long double v = ext::fromBits(bits);
        std::string digits = cLibraryScientific(std::fabs(v), 9);
        const auto ePos = digits.find('E');
        const int exponent = std::stoi(digits.substr(ePos + 1));
        digits = digits.substr(0, ePos);
        while (digits.back() == '0') digits.pop_back();
        if (digits.back() == '.') digits.pop_back();
        const std::string expected =
            (negative ? "-" : "") + replaceSeparator(digits, ',') + "E" + std::to_string(exponent);
        EXPECT_EQ(numtext::residualText(v, ','), expected);
        if (HasFailure()) return;
    }
}

}  // namespace

#endif
