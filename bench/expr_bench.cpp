// Typed functions against the built-in one they spell out: the start-up
// problem at eps = 0 (every method to the cap of 10000 iterations, Newton
// and false position twice, as the solve command runs them) with f1 and
// with the typed "cos(p*x)+exp(-x)", then one evaluation of each, and of
// the same text through the derivative evaluator.
#include <benchmark/benchmark.h>

#include "core/expr/current_expression.h"
#include "core/expr/derivative.h"
#include "core/expr/parser.h"
#include "core/roots/problem_state.h"
#include "core/roots/root_finders.h"
#include "core/roots/test_functions.h"

namespace {

void capWorstCase(benchmark::State& state, TestFunction f) {
    problem.p = 1;
    for (auto _ : state) {
        double x;
        std::int32_t n;
        Bisection(f, 1, 4, 0, x, n);
        benchmark::DoNotOptimize(x);
        for (int run = 0; run < 2; ++run) {
            benchmark::DoNotOptimize(Newton(f, 1, 4, 0));
            benchmark::DoNotOptimize(RegulaFalsi(f, 1, 4, 0));
        }
    }
}

void BM_Typed_CapWorstCase_BuiltInF1(benchmark::State& state) { capWorstCase(state, f1); }

void BM_Typed_CapWorstCase_TypedF1(benchmark::State& state) {
    const expr::Program program = expr::compile("cos(p*x)+exp(-x)");
    const expr::CurrentExpression current(program);
    capWorstCase(state, expr::CurrentExpression::function());
}

void perCall(benchmark::State& state, TestFunction f) {
    double x = 1.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(f(x, 1));
        x += 1e-9;
    }
}

void BM_Typed_Call_BuiltInF1(benchmark::State& state) { perCall(state, f1); }

void BM_Typed_Call_TypedF1(benchmark::State& state) {
    const expr::Program program = expr::compile("cos(p*x)+exp(-x)");
    const expr::CurrentExpression current(program);
    perCall(state, expr::CurrentExpression::function());
}

void BM_Typed_Call_TypedF1WithDerivatives(benchmark::State& state) {
    const expr::Program program = expr::compile("cos(p*x)+exp(-x)");
    double x = 1.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(expr::evaluateWithDerivatives(program, x, 1));
        x += 1e-9;
    }
}

void BM_Typed_Compile(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(expr::compile("cos(p*x)+exp(-x)"));
}

}  // namespace

BENCHMARK(BM_Typed_CapWorstCase_BuiltInF1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Typed_CapWorstCase_TypedF1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Typed_Call_BuiltInF1);
BENCHMARK(BM_Typed_Call_TypedF1);
BENCHMARK(BM_Typed_Call_TypedF1WithDerivatives);
BENCHMARK(BM_Typed_Compile);
