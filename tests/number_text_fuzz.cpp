// libFuzzer target for the number texts. The input is read as a number text
// under both decimal separators; every value that converts goes back through
// the residual text and, when it fits a double, through the root text, which
// must read back within half a unit of its 15th significant digit. The first
// bytes are also taken as the bits of a double and of an extended value.
#include "platform/number_text.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

namespace {

[[noreturn]] void fail(const char* what, const std::string& text) {
    std::fprintf(stderr, "%s: \"%s\"\n", what, text.c_str());
    std::abort();
}

// 10^(E - digits) / 2 for the decimal exponent E of v (0.d1d2... * 10^E).
// Near a power of ten log10 may round up, which only widens the bound.
long double halfUnit(long double v, int digits) {
    const int e = static_cast<int>(std::floor(std::log10(std::fabs(v)))) + 1;
    return 0.5L * std::pow(10.0L, e - digits);
}

void checkRootText(double v, char separator) {
    const std::string text = numtext::rootText(v, separator);
    if (std::isnan(v)) {
        if (text != "NAN") fail("root text of NaN", text);
        return;
    }
    if (std::isinf(v)) {
        if (text != (v > 0 ? "INF" : "-INF")) fail("root text of infinity", text);
        return;
    }
    long double back;
    try {
        back = numtext::textToFloat(text, separator);
    } catch (const numtext::ConversionError&) {
        fail("root text does not read back", text);
    }
    if (v == 0) {
        if (text != "0") fail("root text of zero", text);
        return;
    }
    const long double error = std::fabs(back - static_cast<long double>(v));
    // the slack covers the rounding of the text to extended precision
    if (error > halfUnit(v, 15) + std::fabs(static_cast<long double>(v)) * 0x1p-63L)
        fail("root text further than half a unit of the 15th digit", text);
}

void checkResidualText(long double v, char separator) {
    const std::string text = numtext::residualText(v, separator);
    if (text == "NAN" || text == "INF" || text == "-INF") {
        if (std::isfinite(v)) fail("residual text of a finite value", text);
        return;
    }
    if (!std::isfinite(v)) fail("residual text of a non-finite value", text);
    if (text.rfind("-0", 0) == 0 && text.find_first_of("123456789") == std::string::npos)
        fail("residual text of zero with a minus sign", text);
    const long double back = numtext::textToFloat(text, separator);
    if (text.find('E') == std::string::npos) {
        const auto sep = text.find(separator);
        if (sep == std::string::npos || text.size() - sep - 1 != 7)
            fail("residual text without 7 decimals", text);
    }
    if (std::fabs(v) > 1e-9L) {
        const long double bound = std::max(halfUnit(v, 10), 0.5e-7L);
        if (std::fabs(back - v) > bound + std::fabs(v) * 0x1p-63L)
            fail("residual text further than half a unit of its last digit", text);
    } else if (back != 0) {
        fail("residual text of a tiny value is not zero", text);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const char separator : {',', '.'}) {
        long double value;
        try {
            value = numtext::textToFloat(text, separator);
        } catch (const numtext::ConversionError&) {
            continue;
        }
        if (!std::isfinite(value)) fail("text converted to a value that is not finite", text);
        checkResidualText(value, separator);
        if (std::fabs(value) <= std::numeric_limits<double>::max())
            checkRootText(static_cast<double>(value), separator);
    }

    if (size >= sizeof(double)) {
        double bits;
        std::memcpy(&bits, data, sizeof bits);
        checkRootText(bits, data[0] & 1 ? ',' : '.');
    }
    if (size >= 10) {
        long double bits = 0;
        std::memcpy(&bits, data, 10);
        checkResidualText(bits, data[0] & 1 ? ',' : '.');
    }

    if (const auto count = numtext::textToInt32(text)) {
        const auto again = numtext::textToInt32(std::to_string(*count));
        if (again != count) fail("count does not read back", text);
    }
    return 0;
}
