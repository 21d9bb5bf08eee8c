// The numeric work of one solve command. The worst case is eps = 0 on the
// start-up problem: every method runs to the cap of 10000 iterations, and
// Newton and false position run twice, as the command runs them.
#include <benchmark/benchmark.h>

#include "problem_state.h"
#include "root_finders.h"
#include "test_functions.h"

namespace {

void threeMethods(benchmark::State& state, double eps) {
    problem.p = 1;
    for (auto _ : state) {
        double x;
        std::int32_t n;
        Bisection(f1, 1, 4, eps, x, n);
        benchmark::DoNotOptimize(x);
        for (int run = 0; run < 2; ++run) {
            benchmark::DoNotOptimize(Newton(f1, 1, 4, eps));
            benchmark::DoNotOptimize(RegulaFalsi(f1, 1, 4, eps));
        }
    }
}

void BM_ThreeMethods_StartUp(benchmark::State& state) { threeMethods(state, 0.0001); }
void BM_ThreeMethods_CapWorstCase(benchmark::State& state) { threeMethods(state, 0); }

void BM_F1(benchmark::State& state) {
    double x = 1.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(f1(x, 1));
        x += 1e-9;
    }
}

}  // namespace

BENCHMARK(BM_ThreeMethods_StartUp)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ThreeMethods_CapWorstCase)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_F1);
