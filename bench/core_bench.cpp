// The numeric work of one solve command. The worst case is eps = 0 on the
// start-up problem: every method runs to the cap of 10000 iterations, and
// Newton and false position run twice, as the command runs them.
//
// The worst case runs three times: with the program's correctly rounded exp
// and cos, with the earlier x87 ones and with the C library's expl and cosl
// in the same f1; then each exp and cos alone, per call, on a few argument
// ranges.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "bench/old_x87_math.h"
#include "core/math/checked_arith.h"
#include "core/math/math_library.h"
#include "core/roots/problem_state.h"
#include "core/roots/root_finders.h"
#include "core/roots/test_functions.h"

namespace {

void threeMethods(benchmark::State& state, TestFunction f, double eps) {
    problem.p = 1;
    for (auto _ : state) {
        double x;
        std::int32_t n;
        Bisection(f, 1, 4, eps, x, n);
        benchmark::DoNotOptimize(x);
        for (int run = 0; run < 2; ++run) {
            benchmark::DoNotOptimize(Newton(f, 1, 4, eps));
            benchmark::DoNotOptimize(RegulaFalsi(f, 1, 4, eps));
        }
    }
}

// f1 as in test_functions.cpp with other exp and cos
long double f1OldX87(double x, int p) {
    const double px = ext::toDouble(ext::mul(p, x));
    return ext::add(old_x87::cos(px), old_x87::exp(-x));
}
long double f1CLibrary(double x, int p) {
    const double px = ext::toDouble(ext::mul(p, x));
    return ext::add(std::cos(static_cast<long double>(px)), std::exp(static_cast<long double>(-x)));
}

void BM_ThreeMethods_StartUp(benchmark::State& state) { threeMethods(state, f1, 0.0001); }
void BM_ThreeMethods_CapWorstCase(benchmark::State& state) { threeMethods(state, f1, 0); }
void BM_ThreeMethods_CapWorstCase_OldX87(benchmark::State& state) { threeMethods(state, f1OldX87, 0); }
void BM_ThreeMethods_CapWorstCase_CLibrary(benchmark::State& state) { threeMethods(state, f1CLibrary, 0); }

void BM_F1(benchmark::State& state) {
    double x = 1.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(f1(x, 1));
        x += 1e-9;
    }
}

// 4096 arguments drawn once, walked through in turn
std::vector<double> arguments(double low, double high) {
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> pick(low, high);
    std::vector<double> xs(4096);
    for (double& x : xs) x = pick(random);
    return xs;
}

void perCall(benchmark::State& state, long double (*f)(double), double low, double high) {
    const std::vector<double> xs = arguments(low, high);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(f(xs[i]));
        i = (i + 1) & 4095;
    }
}

long double newExp(double x) { return mathlib::exp(x); }
long double newCos(double x) { return mathlib::cos(x); }
long double oldExp(double x) { return old_x87::exp(x); }
long double oldCos(double x) { return old_x87::cos(x); }
long double cLibraryExp(double x) { return std::exp(static_cast<long double>(x)); }
long double cLibraryCos(double x) { return std::cos(static_cast<long double>(x)); }

}  // namespace

BENCHMARK(BM_ThreeMethods_StartUp)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ThreeMethods_CapWorstCase)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ThreeMethods_CapWorstCase_OldX87)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ThreeMethods_CapWorstCase_CLibrary)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_F1);

BENCHMARK_CAPTURE(perCall, new_exp_1_4, newExp, 1.0, 4.0);
BENCHMARK_CAPTURE(perCall, old_x87_exp_1_4, oldExp, 1.0, 4.0);
BENCHMARK_CAPTURE(perCall, expl_1_4, cLibraryExp, 1.0, 4.0);
// exp(-x) for x in [1, 4], the arguments f1 and f2 give it
BENCHMARK_CAPTURE(perCall, new_exp_m4_m1, newExp, -4.0, -1.0);
BENCHMARK_CAPTURE(perCall, old_x87_exp_m4_m1, oldExp, -4.0, -1.0);
BENCHMARK_CAPTURE(perCall, expl_m4_m1, cLibraryExp, -4.0, -1.0);
BENCHMARK_CAPTURE(perCall, new_exp_700, newExp, -700.0, 700.0);
BENCHMARK_CAPTURE(perCall, old_x87_exp_700, oldExp, -700.0, 700.0);
BENCHMARK_CAPTURE(perCall, expl_700, cLibraryExp, -700.0, 700.0);
BENCHMARK_CAPTURE(perCall, new_cos_1_4, newCos, 1.0, 4.0);
BENCHMARK_CAPTURE(perCall, old_x87_cos_1_4, oldCos, 1.0, 4.0);
BENCHMARK_CAPTURE(perCall, cosl_1_4, cLibraryCos, 1.0, 4.0);
BENCHMARK_CAPTURE(perCall, new_cos_1e6, newCos, -1e6, 1e6);
BENCHMARK_CAPTURE(perCall, old_x87_cos_1e6, oldCos, -1e6, 1e6);
BENCHMARK_CAPTURE(perCall, cosl_1e6, cLibraryCos, -1e6, 1e6);
BENCHMARK_CAPTURE(perCall, new_cos_2p53, newCos, -9e15, 9e15);
BENCHMARK_CAPTURE(perCall, old_x87_cos_2p53, oldCos, -9e15, 9e15);
BENCHMARK_CAPTURE(perCall, cosl_2p53, cLibraryCos, -9e15, 9e15);
