#pragma once
// Conversions between number texts and numbers, with the user's decimal
// separator passed in. No global locale state is read or changed here.
//
// Texts of values that are not numbers: rootText and residualText write
// +infinity as "INF", -infinity as "-INF" and any NaN as "NAN", so a field
// always shows something readable.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/math/extended.h"

namespace numtext {

class ConversionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Text to number, built at extended precision. Throws ConversionError for an
// invalid text and for a value beyond the extended range.
//
// Accepted: spaces (nothing else) before and after; an optional "+" or "-";
// decimal digits with at most one decimal separator, at least a digit or the
// separator (a lone separator reads as 0); an optional exponent "E" or "e"
// with an optional sign and digits (no digits read as 0). Exponent digits
// are read only while the exponent read so far is below 500; a digit left
// over makes the text invalid ("1e4999" is read and overflows, "1e5000"
// and "0e5000" are invalid, "0e500" is 0). The value is the text's exact
// value correctly rounded to extended precision; a magnitude below the
// extended range becomes a subnormal or 0 and is not an error.
Extended textToFloat(std::string_view text, char decimalSeparator);

// General format with 15 significant digits (the root fields).
// Rounded half up on the exact decimal value of the double; fixed notation
// for 0.0001 <= |value| < 1E15 after rounding, scientific ("5E-5", "1,5E20")
// otherwise; zero (of either sign) is "0".
std::string rootText(double value, char decimalSeparator);

// Fixed format, precision 10, 7 decimals (the residual fields).
// Rounded half up on the exact decimal value to 7 decimals but at most 10
// significant digits; a value rounding to zero never shows a minus sign;
// more than 10 integer digits switch to the scientific form of rootText.
std::string residualText(Extended value, char decimalSeparator);

// A 32-bit signed integer with an optional sign; nullopt for anything else.
// Spaces before and after the number are accepted (as a spin box reading
// its own text would); other blanks, a lone sign, an empty text, a decimal
// separator or a value outside the 32-bit range give nullopt.
std::optional<std::int32_t> textToInt32(std::string_view text);

// The decimal separator of the user's locale, asked of the C library once.
// LC_ALL, LC_NUMERIC and LANG decide as usual. When the locale cannot be
// loaded it is '.', the separator of the "C" locale; when the locale's
// separator is not a single byte (as U+066B) it is ','.
char systemDecimalSeparator();

}  // namespace numtext
