// The portable extended type per operation, beside the x87 unit's own, on
// operands of every magnitude around 1 (the numbers a solve command meets):
// each benchmark runs through a table of 4096 pairs so that the branches
// see varied data.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "core/math/soft_extended.h"

namespace {

constexpr std::size_t kPairs = 4096;

template <typename T>
std::vector<T> operands(std::uint64_t seed) {
    std::mt19937_64 random(seed);
    std::uniform_real_distribution<double> mantissa(1.0, 2.0);
    std::uniform_int_distribution<int> exponent(-40, 40);
    std::vector<T> v;
    for (std::size_t i = 0; i < kPairs; ++i) {
        const double d = std::ldexp(mantissa(random), exponent(random)) * (random() & 1 ? -1 : 1);
        // a full 64-bit mantissa: a double times an odd factor of 64 bits
        v.push_back(T(d) * T(3.0) / T(7.0));
    }
    return v;
}

template <typename T, typename Op>
void binary(benchmark::State& state, Op op) {
    const std::vector<T> a = operands<T>(1), b = operands<T>(2);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(op(a[i], b[i]));
        i = (i + 1) & (kPairs - 1);
    }
}

template <typename T>
void add(benchmark::State& state) {
    binary<T>(state, [](T x, T y) { return x + y; });
}
template <typename T>
void sub(benchmark::State& state) {
    binary<T>(state, [](T x, T y) { return x - y; });
}
template <typename T>
void mul(benchmark::State& state) {
    binary<T>(state, [](T x, T y) { return x * y; });
}
template <typename T>
void div(benchmark::State& state) {
    binary<T>(state, [](T x, T y) { return x / y; });
}
template <typename T>
void less(benchmark::State& state) {
    binary<T>(state, [](T x, T y) { return x < y; });
}

template <typename T>
void toDouble(benchmark::State& state) {
    const std::vector<T> a = operands<T>(3);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(static_cast<double>(a[i]));
        i = (i + 1) & (kPairs - 1);
    }
}

template <typename T>
void fromDouble(benchmark::State& state) {
    std::vector<double> a;
    for (const T& v : operands<T>(4)) a.push_back(static_cast<double>(v));
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(T(a[i]));
        i = (i + 1) & (kPairs - 1);
    }
}

BENCHMARK(add<SoftExtended>);
BENCHMARK(add<long double>);
BENCHMARK(sub<SoftExtended>);
BENCHMARK(sub<long double>);
BENCHMARK(mul<SoftExtended>);
BENCHMARK(mul<long double>);
BENCHMARK(div<SoftExtended>);
BENCHMARK(div<long double>);
BENCHMARK(less<SoftExtended>);
BENCHMARK(less<long double>);
BENCHMARK(toDouble<SoftExtended>);
BENCHMARK(toDouble<long double>);
BENCHMARK(fromDouble<SoftExtended>);
BENCHMARK(fromDouble<long double>);

}  // namespace
