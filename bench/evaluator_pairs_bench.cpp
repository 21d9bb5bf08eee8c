// The typed evaluator per call beside what a user could pick instead: the
// muParser library (double precision, its own byte code) and the same
// function written out by hand in long double with the C library's expl and
// cosl. Each pair evaluates one text at arguments that move a little every
// call, so that nothing is computed once and reused.
#include <benchmark/benchmark.h>
#include <muParser.h>

#include <cmath>

#include "core/expr/derivative.h"
#include "core/expr/parser.h"
#include "core/expr/program.h"

namespace {

constexpr const char* kCubic = "x^3-2*x-5";
// Twenty arithmetic operators, no function.
constexpr const char* kArithmetic = "(x+1)*(x-2)/(x+3)-(x-4)*(x+5)/(x-6)+(x+7)*(x-8)/(x+9)-x*x+1";
constexpr const char* kCosExp = "cos(p*x)+exp(-x)";

void typed(benchmark::State& state, const char* text, double start) {
    const expr::Program program = expr::compile(text);
    double x = start;
    for (auto _ : state) {
        benchmark::DoNotOptimize(program.evaluate(x, 1));
        x += 1e-9;
    }
}

void muparser(benchmark::State& state, const char* text, double start) {
    double x = start;
    double p = 1;
    mu::Parser parser;
    parser.DefineVar("x", &x);
    parser.DefineVar("p", &p);
    parser.SetExpr(text);
    for (auto _ : state) {
        benchmark::DoNotOptimize(parser.Eval());
        x += 1e-9;
    }
}

template <typename F>
void handWritten(benchmark::State& state, F f, double start) {
    double x = start;
    int p = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(p);
        benchmark::DoNotOptimize(f(x, p));
        x += 1e-9;
    }
}

long double cubic(long double x, int) { return x * x * x - 2 * x - 5; }
long double arithmetic(long double x, int) {
    return (x + 1) * (x - 2) / (x + 3) - (x - 4) * (x + 5) / (x - 6) + (x + 7) * (x - 8) / (x + 9) - x * x +
           1;
}
long double cosExp(long double x, int p) { return cosl(p * x) + expl(-x); }

void BM_Pair_Cubic_Typed(benchmark::State& state) { typed(state, kCubic, 2.0); }
void BM_Pair_Cubic_MuParser(benchmark::State& state) { muparser(state, kCubic, 2.0); }
void BM_Pair_Cubic_HandWritten(benchmark::State& state) { handWritten(state, cubic, 2.0); }

void BM_Pair_Arithmetic_Typed(benchmark::State& state) { typed(state, kArithmetic, 2.5); }
void BM_Pair_Arithmetic_MuParser(benchmark::State& state) { muparser(state, kArithmetic, 2.5); }
void BM_Pair_Arithmetic_HandWritten(benchmark::State& state) { handWritten(state, arithmetic, 2.5); }

void BM_Pair_CosExp_Typed(benchmark::State& state) { typed(state, kCosExp, 1.0); }
void BM_Pair_CosExp_MuParser(benchmark::State& state) { muparser(state, kCosExp, 1.0); }
void BM_Pair_CosExp_HandWritten(benchmark::State& state) { handWritten(state, cosExp, 1.0); }

// f, f' and f'' together, against the plain value above.
void BM_Pair_CosExp_TypedJet(benchmark::State& state) {
    const expr::Program program = expr::compile(kCosExp);
    double x = 1.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(expr::evaluateWithDerivatives(program, x, 1));
        x += 1e-9;
    }
}

}  // namespace

BENCHMARK(BM_Pair_Cubic_Typed);
BENCHMARK(BM_Pair_Cubic_MuParser);
BENCHMARK(BM_Pair_Cubic_HandWritten);
BENCHMARK(BM_Pair_Arithmetic_Typed);
BENCHMARK(BM_Pair_Arithmetic_MuParser);
BENCHMARK(BM_Pair_Arithmetic_HandWritten);
BENCHMARK(BM_Pair_CosExp_Typed);
BENCHMARK(BM_Pair_CosExp_MuParser);
BENCHMARK(BM_Pair_CosExp_HandWritten);
BENCHMARK(BM_Pair_CosExp_TypedJet);
