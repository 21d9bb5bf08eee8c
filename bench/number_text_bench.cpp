// Number texts, old way and new: reading a text into an extended value
// with the C library's strtold_l and with textToFloat, and writing the
// scientific text with to_chars and with scientificText, on everyday
// figures and at the ends of the extended range (1e4931, 1e-4950, the
// subnormals), where the exact values need big integers.
#include <benchmark/benchmark.h>

#include <locale.h>
#include <charconv>
#include <cstdlib>
#include <limits>
#include <string>

#include "platform/number_text.h"

namespace {

// The longest read text, 5000 digits, which textNamed returns for any index past 7.
const std::string kLongText = "1." + std::string(5000, '3') + "e-100";

std::string textNamed(int which) {
    switch (which) {
        case 0:
            return "1.74615478515625";
        case 1:
            return "0.0001";
        case 2:
            return "-1.7708333e-5";
        case 3:
            return "1.18973149535723176502e4932";
        case 4:
            return "1e4931";
        case 5:
            return "1e-4950";
        case 6:
            return "3.3621031431120935059e-4932";  // the largest subnormal
        case 7:
            return "1.0000000000000000000542101086242752217003726400434970855712890625";  // a tie
        default:
            return kLongText;  // 5000 digits
    }
}

// Indexed by the same numbers as textNamed's cases, so its nine entries must stay in step with
// DenseRange(0, 8) below.
const char* const kTextLabels[] = {"1.74615478515625", "0.0001",  "-1.7708333e-5",     "max",
                                   "1e4931",           "1e-4950", "largest_subnormal", "midpoint_65_digits",
                                   "5000_digits"};

void BM_Read_StrtoldL(benchmark::State& state) {
    // The C locale fixes '.' as the decimal point whatever the process locale is, matching the '.'
    // passed to textToFloat; it is made once, outside the timed loop, and freed after it.
    const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t{});
    const std::string text = textNamed(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(strtold_l(text.c_str(), nullptr, c));
    state.SetLabel(kTextLabels[state.range(0)]);
    freelocale(c);
}

void BM_Read_TextToFloat(benchmark::State& state) {
    const std::string text = textNamed(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(numtext::textToFloat(text, '.'));
    state.SetLabel(kTextLabels[state.range(0)]);
}

long double valueNamed(int which) {
    switch (which) {
        case 0:
            return 1.74615478515625L;
        case 1:
            return -1.7708333e-5L;
        case 2:
            return std::numeric_limits<long double>::max();
        case 3:
            return 1e-4930L;
        case 4:
            // A subnormal: 12345 times the smallest positive long double.
            return std::numeric_limits<long double>::denorm_min() * 12345;
        default:
            return 1234565.0L;  // an exact tie at six digits
    }
}

// Six labels for valueNamed's cases 0 to 5, in step with DenseRange(0, 5) below.
const char* const kValueLabels[] = {"1.74615478515625", "-1.7708333e-5", "max",
                                    "1e-4930",          "subnormal",     "tie"};

void BM_Write_ToChars(benchmark::State& state) {
    const long double v = valueNamed(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        char buffer[64];
        // Precision 5 in scientific format gives six significant digits, the same precision as the
        // 5 passed to scientificText.
        const auto result =
            std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::scientific, 5);
        // The string is made inside the loop, so each timed iteration includes building a
        // std::string.
        std::string text(buffer, result.ptr);
        benchmark::DoNotOptimize(text);
    }
    state.SetLabel(kValueLabels[state.range(0)]);
}

void BM_Write_ScientificText(benchmark::State& state) {
    const long double v = valueNamed(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(numtext::scientificText(v, 5, '.'));
    state.SetLabel(kValueLabels[state.range(0)]);
}

// The same six values and labels, timed through residualText.
void BM_Write_ResidualText(benchmark::State& state) {
    const long double v = valueNamed(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(numtext::residualText(v, '.'));
    state.SetLabel(kValueLabels[state.range(0)]);
}

void BM_Write_RootText(benchmark::State& state) {
    // Range 0 picks an everyday root, 1 and 2 a tiny and a huge double; any other index would also
    // give 1.5e300.
    const double v = state.range(0) == 0 ? 1.74615478515625 : state.range(0) == 1 ? 1e-300 : 1.5e300;
    for (auto _ : state) benchmark::DoNotOptimize(numtext::rootText(v, '.'));
    state.SetLabel(state.range(0) == 0 ? "1.74615478515625" : state.range(0) == 1 ? "1e-300" : "1.5e300");
}

}  // namespace

// The read and write ranges cover exactly the entries of kTextLabels and kValueLabels; a wider
// range would read past them.
BENCHMARK(BM_Read_StrtoldL)->DenseRange(0, 8);
BENCHMARK(BM_Read_TextToFloat)->DenseRange(0, 8);
BENCHMARK(BM_Write_ToChars)->DenseRange(0, 5);
BENCHMARK(BM_Write_ScientificText)->DenseRange(0, 5);
BENCHMARK(BM_Write_ResidualText)->DenseRange(0, 5);
BENCHMARK(BM_Write_RootText)->DenseRange(0, 2);
