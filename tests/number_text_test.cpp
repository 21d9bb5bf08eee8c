// Number texts: tables of texts and values under both decimal separators.
// In the texts of the tables '#' stands for the decimal separator in use and
// '~' for the other one (a thousand separator or a foreign decimal point).
#include "platform/number_text.h"

#include <gtest/gtest.h>

#include <locale.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <optional>
#include <random>
#include <string>

#include "tests/extended_values.h"

namespace {

using numtext::ConversionError;
using numtext::residualText;
using numtext::rootText;
using numtext::textToFloat;
using numtext::textToInt32;

constexpr char kSeparators[] = {',', '.'};

std::string withSeparator(std::string_view pattern, char separator) {
    const char other = separator == ',' ? '.' : ',';
    std::string text(pattern);
    for (char& c : text) {
        if (c == '#')
            c = separator;
        else if (c == '~')
            c = other;
    }
    return text;
}

// ---------------------------------------------------------------------------
// Text to number

struct FloatCase {
    const char* pattern;
    Extended expected;
};

TEST(TextToFloat, ReadsValidTexts) {
    const FloatCase cases[] = {
        {"1", Extended(1.0)},
        {"100", Extended(100.0)},
        {"-4", -Extended(4.0)},
        {"+4", Extended(4.0)},
        {"1#74615478515625", Extended(1.74615478515625)},
        {"0#0001", literal("0.0001")},
        {"0#1", literal("0.1")},
        {"#5", Extended(0.5)},
        {"-#5", -Extended(0.5)},
        {"5#", Extended(5.0)},
        {"#", Extended(0.0)},  // a lone separator reads as 0
        {"-#", Extended(0.0)},
        {"00012#50", Extended(12.5)},
        // blanks (spaces) around the number
        {"   1#5", Extended(1.5)},
        {"1#5   ", Extended(1.5)},
        {"  -1#5  ", -Extended(1.5)},
        // exponents
        {"5E-5", literal("5e-5")},
        {"1#5E20", Extended(1.5e20)},
        {"1e15", Extended(1e15)},
        {"1e+3", Extended(1000.0)},
        {"#5e1", Extended(5.0)},
        {"2e", Extended(2.0)},  // no exponent digits: exponent 0
        {"2e+", Extended(2.0)},
        {"2e-", Extended(2.0)},
        {"2#e", Extended(2.0)},
        {"#e7", Extended(0.0)},
        {"1e0000000000000003", Extended(1000.0)},  // leading zeros keep the exponent below 500
        // beyond the double range but inside the extended one
        {"1e400", literal("1e400")},
        {"-1e400", -literal("1e400")},
        // the exponent 500 rule: digits are read while the exponent is below 500
        {"1e499", literal("1e499")},
        {"1e500", literal("1e500")},
        {"1e00500", literal("1e500")},
        {"0e500", Extended(0.0)},
        {"0e4999", Extended(0.0)},  // 499 is below 500, so the fourth digit is read
        {"1e4932", literal("1e4932")},
        {"1#18973149535723176502e4932", ext::maxValue()},
        // below the extended range: subnormal or 0, not an error
        {"3#6451995318824746E-4951", ext::fromBits({1, 0})},
        {"2e-4951", ext::fromBits({1, 0})},  // above half the least one
        {"1e-4951", Extended(0.0)},
        {"1e-4999", Extended(0.0)},
        {"1#6810515715560467531313389e-4932", literal("0x1p-16383")},  // a subnormal
        // correctly rounded: 1 + 2^-64 is the midpoint between 1 and 1 + 2^-63
        {"1#0000000000000000000542101086242752217003726400434970855712890625", Extended(1.0)},
        {"1#00000000000000000005421010862427522170037264004349708557128906250000001",
         Extended(1.0) + Extended(0x1p-63)},
    };
    for (const char separator : kSeparators) {
        for (const auto& c : cases) {
            const std::string text = withSeparator(c.pattern, separator);
            SCOPED_TRACE("text \"" + text + "\"");
            Extended value = 0;
            ASSERT_NO_THROW(value = textToFloat(text, separator));
            EXPECT_EQ(value, c.expected);
        }
    }
}

TEST(TextToFloat, SubnormalTextsReachTheDoubleSubnormals) {
    // The caller stores the extended value into a double; double subnormals
    // must come through that step.
    for (const char separator : kSeparators) {
        const double least =
            static_cast<double>(textToFloat(withSeparator("4#9406564584124654E-324", separator), separator));
        EXPECT_EQ(least, std::numeric_limits<double>::denorm_min());
        const double smallNormal =
            static_cast<double>(textToFloat(withSeparator("2#2250738585072014E-308", separator), separator));
        EXPECT_EQ(smallNormal, std::numeric_limits<double>::min());
    }
}

TEST(TextToFloat, RejectsInvalidTexts) {
    const char* const patterns[] = {
        "", " ", "     ", "+", "-", "+ ", " - ", "e5", "-e5", "E", "1#5#5", "##", "1##", "1~5",
        "~5",                                    // the other separator
        "1~000", "1~000#5", "1 000", "1 000#5",  // thousand separators
        "\t1", "1\t", "\n1", "1\n",              // blanks are spaces only
        ("\xA0"
         "1"),
        "1\xC2\xA0",  // no-break space
        "- 1", "+ 1", "1 e5", "1e 5", "1e5 5", "1e5#", "1e5e5", "1e#5", "++1", "+-1", "--1", "1e--5", "1e+-5",
        "1-", "1+", "x", "1x", "x1", "0x10", "1_000", "inf", "INF", "nan", "NAN", "infinity", "1d5", "1f",
        "Extended(1)",
        // the exponent 500 rule: a digit left over
        "1e5000", "0e5000", "1e-5000", "0e-5000", "1e49999", "1e005000",
        // beyond the extended range
        "1e4999", "-1e4999", "1#2e4932", "-1#2e4932", "1e4933",
        "1#1897314953572317651e4932",  // rounds up to infinity
    };
    for (const char separator : kSeparators) {
        for (const char* pattern : patterns) {
            const std::string text = withSeparator(pattern, separator);
            SCOPED_TRACE("text \"" + text + "\"");
            EXPECT_THROW(textToFloat(text, separator), ConversionError);
        }
    }
}

TEST(TextToFloat, EmbeddedNulIsInvalid) {
    // The string_view carries its length: a NUL inside is another character.
    using namespace std::string_view_literals;
    for (const char separator : kSeparators)
        EXPECT_THROW(textToFloat("1\0"
                                 "5"sv,
                                 separator),
                     ConversionError);
}

TEST(TextToFloat, LeavesTheGlobalLocaleAlone) {
    const std::string before = setlocale(LC_ALL, nullptr);
    (void)textToFloat("1,5", ',');
    (void)rootText(1.5, ',');
    (void)residualText(Extended(1.5), ',');
    EXPECT_EQ(before, setlocale(LC_ALL, nullptr));
}

// ---------------------------------------------------------------------------
// Root text

struct RootCase {
    double value;
    const char* pattern;
};

TEST(RootText, WritesGeneralFormatWith15Digits) {
    const RootCase cases[] = {
        {1.74615478515625, "1#74615478515625"},
        {0.0005, "0#0005"},
        {100.0, "100"},
        {5e-5, "5E-5"},
        {1.5e20, "1#5E20"},
        {1e15, "1E15"},
        {0.0, "0"},
        {-0.0, "0"},
        {1.0, "1"},
        {-1.5, "-1#5"},
        {0.1, "0#1"},
        {1.0 / 3.0, "0#333333333333333"},
        {2.0 / 3.0, "0#666666666666667"},
        {-2.0 / 3.0, "-0#666666666666667"},
        {1.74611574088437, "1#74611574088437"},
        {1.74616169570694, "1#74616169570694"},
        {123456.0, "123456"},
        {1e14, "100000000000000"},
        // the limits of fixed notation: 0.0001 <= |value| < 1E15
        {0.0001, "0#0001"},
        {-0.0001, "-0#0001"},
        {0.000099999999999999, "9#9999999999999E-5"},
        {999999999999999.0, "999999999999999"},
        {999999999999999.4, "999999999999999"},
        {-1e15, "-1E15"},
        {1e16, "1E16"},
        {123456789012345678.0, "1#23456789012346E17"},
        {1e-300, "1E-300"},
        {std::numeric_limits<double>::max(), "1#79769313486232E308"},
        {-std::numeric_limits<double>::max(), "-1#79769313486232E308"},
        {std::numeric_limits<double>::denorm_min(), "4#94065645841247E-324"},
        {std::numeric_limits<double>::min(), "2#2250738585072E-308"},
        // a carry through the digits
        {9.999999999999999, "10"},
        {-9.999999999999999, "-10"},
        {0.9999999999999999, "1"},
        // a carry that leaves or enters fixed notation
        {999999999999999.5, "1E15"},
        {0.00009999999999999995, "0#0001"},
        // a 5 in the 16th digit rounds up, also on an exact tie ...
        {1234567890123445.0, "1#23456789012345E15"},
        {1.000000000000015, "1#00000000000002"},
        // ... but the digits are those of the double, not of its shortest text:
        // 1.093859586774235 is stored as 1.09385958677423489...
        {1.093859586774235, "1#09385958677423"},
    };
    for (const char separator : kSeparators) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.pattern);
            EXPECT_EQ(rootText(c.value, separator), withSeparator(c.pattern, separator));
        }
    }
}

TEST(RootText, NonFiniteValuesAreReadable) {
    for (const char separator : kSeparators) {
        EXPECT_EQ(rootText(std::numeric_limits<double>::infinity(), separator), "INF");
        EXPECT_EQ(rootText(-std::numeric_limits<double>::infinity(), separator), "-INF");
        EXPECT_EQ(rootText(std::numeric_limits<double>::quiet_NaN(), separator), "NAN");
        EXPECT_EQ(rootText(-std::numeric_limits<double>::quiet_NaN(), separator), "NAN");
    }
}

// The 15 significant digits of the exact value of v, rounded half up, read
// at extended precision. glibc's printf writes the exact decimal expansion
// (a double has at most 767 significant digits), and the test process never
// changes the "C" locale, so '.' is its decimal point.
Extended roundedTo15Digits(double v) {
    char buffer[1000];
    std::snprintf(buffer, sizeof buffer, "%.800e", std::fabs(v));
    const std::string text = buffer;
    const auto ePos = text.find('e');
    const int exponent = std::stoi(text.substr(ePos + 1));
    std::string digits = text.substr(0, 1) + text.substr(2, ePos - 2);
    unsigned long long first15 = std::stoull(digits.substr(0, 15));
    if (digits[15] >= '5') ++first15;
    const std::string rounded = std::to_string(first15) + "e" + std::to_string(exponent - 14);
    const Extended value = literal(rounded.c_str());
    return v < 0 ? -value : value;
}

int significantDigits(const std::string& text) {
    std::string mantissa = text.substr(0, text.find('E'));
    std::string digits;
    for (char c : mantissa)
        if (c >= '0' && c <= '9') digits += c;
    const auto first = digits.find_first_not_of('0');
    if (first == std::string::npos) return 0;
    return static_cast<int>(digits.size() - first);
}

TEST(RootText, ReadsBackWithinHalfAUnitOfThe15thDigit) {
    std::mt19937_64 random(20240615);
    std::uniform_int_distribution<int> decade(-22, 22);
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    for (int i = 0; i < 20000; ++i) {
        double v;
        if (i % 2 == 0) {
            // any finite double, subnormals included
            const std::uint64_t bits = random();
            std::memcpy(&v, &bits, sizeof v);
            if (!std::isfinite(v)) continue;
        } else {
            // values around the limits of fixed notation
            v = mantissa(random) * std::pow(10.0, decade(random));
            if (random() & 1) v = -v;
        }
        const char separator = kSeparators[i % 2];
        const std::string text = rootText(v, separator);
        SCOPED_TRACE(text);
        const Extended back = textToFloat(text, separator);

        EXPECT_EQ(back, roundedTo15Digits(v));
        EXPECT_LE(significantDigits(text), 15);
        if (v != 0) {
            const int e = static_cast<int>(std::floor(std::log10(std::fabs(v)))) + 1;
            const Extended halfUnit = literal(("5e" + std::to_string(e - 16)).c_str());
            // the slack covers the rounding of the text to extended precision
            const Extended slack = ext::fabs(static_cast<Extended>(v)) * Extended(0x1p-63);
            EXPECT_LE(ext::fabs(back - static_cast<Extended>(v)), halfUnit + slack);
            const bool scientific = text.find('E') != std::string::npos;
            const Extended magnitude = ext::fabs(back);
            EXPECT_EQ(scientific, magnitude < literal("0.0001") || magnitude >= Extended(1e15));
        }
    }
}

// ---------------------------------------------------------------------------
// Residual text

struct ResidualCase {
    Extended value;
    const char* pattern;
};

TEST(ResidualText, WritesSevenDecimalsAtMostTenDigits) {
    const ResidualCase cases[] = {
        // figures as the start-up rows show them
        {-literal("1.77e-5"), "-0#0000177"},
        {literal("2.76e-5"), "0#0000276"},
        {-literal("2.57e-5"), "-0#0000257"},
        {-literal("1.7712e-5"), "-0#0000177"},
        {literal("2.7649e-5"), "0#0000276"},
        {Extended(0.0), "0#0000000"},
        {-Extended(0.0), "0#0000000"},
        {literal("1234.56789"), "1234#5678900"},
        {Extended(1.0), "1#0000000"},
        {-Extended(2.5), "-2#5000000"},
        {literal("0.1"), "0#1000000"},
        {literal("12.3456789"), "12#3456789"},
        // at most 10 significant digits
        {literal("123.456789012345"), "123#4567890"},
        {-literal("123.456789016"), "-123#4567890"},
        {literal("9999999999.4"), "9999999999#0000000"},
        {Extended(1e9), "1000000000#0000000"},
        // values rounding to zero never show a minus sign
        {-literal("0.00000004"), "0#0000000"},
        {-literal("1e-300"), "0#0000000"},
        {-ext::fromBits({1, 0}), "0#0000000"},
        {ext::fromBits({1, 0}), "0#0000000"},
        // the exact value decides: 5e-8 and 1.5e-7 are stored a little below
        {-literal("5e-8"), "0#0000000"},
        {-literal("5.00000000000001e-8"), "-0#0000001"},
        {literal("1.5e-7"), "0#0000001"},
        {literal("2.5e-7"), "0#0000003"},  // stored a little above
        {literal("0.00000006"), "0#0000001"},
        {-literal("0.00000006"), "-0#0000001"},
        // carries
        {Extended(1.0) - Extended(0x1p-30), "1#0000000"},
        {-(Extended(1.0) - Extended(0x1p-30)), "-1#0000000"},
        {literal("0.09999996"), "0#1000000"},
        {literal("999999999.99999999"), "1000000000#0000000"},
        // more than 10 integer digits: scientific
        {Extended(12345678901.5), "1#23456789E10"},
        {-Extended(12345678901.5), "-1#23456789E10"},
        {Extended(1e10), "1E10"},
        {Extended(9999999999.5), "1E10"},  // the carry makes 11 integer digits
        {literal("1e400"), "1E400"},
        {-literal("1.5e4000"), "-1#5E4000"},
        {ext::maxValue(), "1#189731495E4932"},
    };
    for (const char separator : kSeparators) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.pattern);
            EXPECT_EQ(residualText(c.value, separator), withSeparator(c.pattern, separator));
        }
    }
}

TEST(ResidualText, NonFiniteValuesAreReadable) {
    for (const char separator : kSeparators) {
        EXPECT_EQ(residualText(ext::infinity(), separator), "INF");
        EXPECT_EQ(residualText(-ext::infinity(), separator), "-INF");
        EXPECT_EQ(residualText(ext::quietNaN(), separator), "NAN");
    }
}

TEST(ResidualText, ReadsBackWithinHalfAUnitOfItsLastDigit) {
    std::mt19937_64 random(7);
    std::uniform_int_distribution<int> decade(-10, 10);
    for (int i = 0; i < 5000; ++i) {
        const Extended mantissa =
            1 + 9 * (static_cast<Extended>(random() >> 1) * Extended(0x1p-63));  // [1, 10)
        Extended v = mantissa * literal(("1e" + std::to_string(decade(random))).c_str());
        if (random() & 1) v = -v;
        const char separator = kSeparators[i % 2];
        const std::string text = residualText(v, separator);
        SCOPED_TRACE(text);
        const Extended back = textToFloat(text, separator);
        const int e = static_cast<int>(std::floor(std::log10(static_cast<double>(ext::fabs(v))))) + 1;
        const Extended unit = literal(("1e" + std::to_string(std::max(e - 10, -7))).c_str());
        EXPECT_LE(ext::fabs(back - v), Extended(0.5) * unit + ext::fabs(v) * Extended(0x1p-63));
        if (text.find('E') == std::string::npos) {
            const auto sep = text.find(separator);
            ASSERT_NE(sep, std::string::npos);
            EXPECT_EQ(text.size() - sep - 1, 7u);
        }
    }
}

// ---------------------------------------------------------------------------
// Counts of the spin box

struct IntCase {
    const char* text;
    std::optional<std::int32_t> expected;
};

TEST(TextToInt32, ReadsSignedDecimalIntegersOnly) {
    const IntCase cases[] = {
        {"0", 0},
        {"1", 1},
        {"-1", -1},
        {"+17", 17},
        {"-0", 0},
        {"0000000000000000000042", 42},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"  5", 5},
        {"5  ", 5},
        {" -5 ", -5},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999999", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"-", std::nullopt},
        {"+", std::nullopt},
        {"--5", std::nullopt},
        {"+-5", std::nullopt},
        {"- 5", std::nullopt},
        {"1,5", std::nullopt},
        {"1.5", std::nullopt},
        {"1e3", std::nullopt},
        {"1 000", std::nullopt},
        {"0x10", std::nullopt},
        {"$10", std::nullopt},
        {"\t5", std::nullopt},
        {"5\n", std::nullopt},
        {"5a", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("text \"") + c.text + "\"");
        EXPECT_EQ(textToInt32(c.text), c.expected);
    }
}

// ---------------------------------------------------------------------------
// The user's decimal separator
//
// The separator is asked once per process, so every case runs in a child
// process of its own with its own environment. Nothing else in this program
// asks for it. The locales come from the build folder (compiled there from
// the system's locale sources) since a minimal system has none installed.

#ifndef NUMTEXT_TEST_LOCALES
#define NUMTEXT_TEST_LOCALES ""
#endif

bool testLocaleAvailable(const char* name) {
    const std::filesystem::path dir = NUMTEXT_TEST_LOCALES;
    return !dir.empty() && std::filesystem::exists(dir / name / "LC_NUMERIC");
}

[[noreturn]] void exitWithSeparator(const char* lcAll, const char* lcNumeric, const char* lang) {
    setenv("LOCPATH", NUMTEXT_TEST_LOCALES, 1);
    const auto set = [](const char* name, const char* value) {
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    };
    set("LC_ALL", lcAll);
    set("LC_NUMERIC", lcNumeric);
    set("LANG", lang);
    std::_Exit(numtext::systemDecimalSeparator());
}

struct LocaleCase {
    const char* lcAll;
    const char* lcNumeric;
    const char* lang;
    char expected;
};

TEST(SystemDecimalSeparatorDeathTest, FollowsTheUsersLocale) {
    if (!testLocaleAvailable("pl_PL.UTF-8") || !testLocaleAvailable("ps_AF.UTF-8"))
        GTEST_SKIP() << "test locales were not built";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const LocaleCase cases[] = {
        {"pl_PL.UTF-8", nullptr, nullptr, ','},
        {nullptr, "pl_PL.UTF-8", "C", ','},
        {nullptr, nullptr, "pl_PL.UTF-8", ','},
        {"C", "pl_PL.UTF-8", nullptr, '.'},  // LC_ALL wins
        {"C", nullptr, nullptr, '.'},
        {nullptr, nullptr, nullptr, '.'},
        {"xx_NOWHERE.UTF-8", nullptr, nullptr, '.'},  // cannot be loaded
        {"ps_AF.UTF-8", nullptr, nullptr, ','},       // a separator of two bytes
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("LC_ALL=") + (c.lcAll ? c.lcAll : "(unset)") + " LC_NUMERIC=" +
                     (c.lcNumeric ? c.lcNumeric : "(unset)") + " LANG=" + (c.lang ? c.lang : "(unset)"));
        EXPECT_EXIT(exitWithSeparator(c.lcAll, c.lcNumeric, c.lang), ::testing::ExitedWithCode(c.expected),
                    "");
    }
}

TEST(SystemDecimalSeparatorDeathTest, IsAskedOnceAndLeavesTheGlobalLocaleAlone) {
    if (!testLocaleAvailable("pl_PL.UTF-8")) GTEST_SKIP() << "test locales were not built";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto child = [] {
        setenv("LOCPATH", NUMTEXT_TEST_LOCALES, 1);
        setenv("LC_ALL", "pl_PL.UTF-8", 1);
        const char first = numtext::systemDecimalSeparator();
        setenv("LC_ALL", "C", 1);
        const char second = numtext::systemDecimalSeparator();
        const bool globalIsC = std::string(setlocale(LC_ALL, nullptr)) == "C";
        std::_Exit(first == ',' && second == ',' && globalIsC ? 0 : 1);
    };
    EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
