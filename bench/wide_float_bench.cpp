// One call of each wide::Float operation and function, in ns: the cost of
// the slow path of the correctly rounded functions where it computes in the
// program's own 256-bit numbers (arguments of 64 significant bits, as the
// slow path passes them, drawn once and walked through in turn).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "core/math/wide_float.h"

namespace {

using wide::Float;

// 256 values m 2^(e - 63) with a random 63-bit m and e uniform in [low, high]
std::vector<Float> arguments(int low, int high, bool signs) {
    std::mt19937_64 random(17);
    std::uniform_int_distribution<int> exponent(low, high);
    std::vector<Float> xs(256);
    for (Float& x : xs) {
        // The integer has bit 62 set and bit 63 clear, so it lies in [2^62, 2^63), is positive as
        // an int64 and has 63 significant bits; with scaled(e - 62) its leading bit moves from
        // place 62 to place e.
        x = Float::fromInt(static_cast<std::int64_t>((random() >> 1) | (std::uint64_t{1} << 62)))
                .scaled(exponent(random) - 62);
        if (signs && (random() & 1)) x = -x;
    }
    return xs;
}

void unary(benchmark::State& state, Float (*f)(const Float&), int low, int high, bool signs) {
    const std::vector<Float> xs = arguments(low, high, signs);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(f(xs[i]));
        // There are 256 values, a power of two, so the mask cycles through them in order.
        i = (i + 1) & 255;
    }
}

template <typename Operation>
void binary(benchmark::State& state, Operation op) {
    // Both calls use seed 17 and the same range, so ys starts as a copy of xs and each pair
    // becomes (x, sqrt|x|); fabs keeps sqrt's argument nonnegative.
    const std::vector<Float> xs = arguments(-4, 4, true);
    std::vector<Float> ys = arguments(-4, 4, true);
    for (Float& y : ys) y = wide::sqrt(wide::fabs(y));  // 256 significant bits
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(op(xs[i], ys[i]));
        i = (i + 1) & 255;
    }
}

void BM_WideAdd(benchmark::State& state) {
    binary(state, [](const Float& a, const Float& b) { return a + b; });
}
void BM_WideMultiply(benchmark::State& state) {
    binary(state, [](const Float& a, const Float& b) { return a * b; });
}
void BM_WideDivide(benchmark::State& state) {
    binary(state, [](const Float& a, const Float& b) { return a / b; });
}
void BM_WidePow(benchmark::State& state) {
    binary(state,
           [](const Float& a, const Float& b) { return wide::pow(wide::fabs(a), b * Float::fromInt(7)); });
}
void BM_WideFromDecimal(benchmark::State& state) {
    // The same decimal text is used on every iteration, so unlike the other cases this one does
    // not vary its input.
    for (auto _ : state) benchmark::DoNotOptimize(Float::fromDecimal("1.2345678901234567890123e-300"));
}
void BM_WideToExtended(benchmark::State& state) {
    // Exponents -16000 to 16000 with both signs exercise the conversion across nearly all of the
    // extended range.
    const std::vector<Float> xs = arguments(-16000, 16000, true);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(xs[i].toExtended());
        i = (i + 1) & 255;
    }
}

}  // namespace

BENCHMARK(BM_WideAdd);
BENCHMARK(BM_WideMultiply);
BENCHMARK(BM_WideDivide);
// sqrt, ln and log10 get positive arguments only, since signs is false.
BENCHMARK_CAPTURE(unary, wide_sqrt, wide::sqrt, -16000, 16000, false);
BENCHMARK(BM_WideFromDecimal);
BENCHMARK(BM_WideToExtended);
BENCHMARK_CAPTURE(unary, wide_exp, wide::exp, -8, 13, true);
BENCHMARK_CAPTURE(unary, wide_ln, wide::ln, -16000, 16000, false);
// Exponents 0 and 1 only, which keeps the arguments near 1.
BENCHMARK_CAPTURE(unary, wide_ln_near_1, wide::ln, 0, 1, false);
BENCHMARK_CAPTURE(unary, wide_log10, wide::log10, -16000, 16000, false);
BENCHMARK_CAPTURE(unary, wide_sin_small, wide::sin, -4, 2, true);
BENCHMARK_CAPTURE(unary, wide_sin_huge, wide::sin, 64, 16000, true);
BENCHMARK_CAPTURE(unary, wide_cos, wide::cos, -4, 20, true);
BENCHMARK_CAPTURE(unary, wide_tan, wide::tan, -4, 4, true);
BENCHMARK_CAPTURE(unary, wide_atan, wide::atan, -30, 30, true);
BENCHMARK_CAPTURE(unary, wide_asin, wide::asin, -30, 0, true);
BENCHMARK_CAPTURE(unary, wide_acos, wide::acos, -30, 0, true);
BENCHMARK_CAPTURE(unary, wide_sinh, wide::sinh, -8, 8, true);
BENCHMARK_CAPTURE(unary, wide_cosh, wide::cosh, -8, 8, true);
BENCHMARK_CAPTURE(unary, wide_tanh, wide::tanh, -8, 5, true);
BENCHMARK(BM_WidePow);
