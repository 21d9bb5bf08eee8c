// Number texts at the edges of the extended range: hand-picked texts read
// to their values, and values written in scientific notation.
#include <gtest/gtest.h>

#include "core/math/extended.h"
#include "platform/number_text.h"
#include "tests/extended_values.h"
#include "tests/number_text_hand_cases.h"

namespace {

using numtext::ConversionError;
using numtext::scientificText;
using numtext::textToFloat;

TEST(TextToFloat, HandCasesAtTheEdgesOfTheRange) {
    for (const TextValueCase& c : edgeTexts()) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(bitsText(textToFloat(c.text, '.')), bitsText(c.expected));
    }
    for (const char* text : kOverflowingTexts) {
        SCOPED_TRACE(text);
        EXPECT_THROW(textToFloat(text, '.'), ConversionError);
    }
}

TEST(ScientificText, HandCases) {
    for (const ScientificCase& c : scientificCases()) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(scientificText(c.value, c.precision, ','), c.text);
    }
}

}  // namespace
