// One whole solve command (check, plot, three rows and their texts) through
// a view that keeps nothing.
#include <benchmark/benchmark.h>

#include "core/roots/problem_state.h"
#include "solve/solve_command.h"

namespace {

// Answers every input with fixed texts (interval 1 to 4, p = 1, the first function, a comma as
// separator) and drops every output, passing values only to DoNotOptimize so that their
// computation is kept.
class NullView : public SolveView {
public:
    std::string eps;
    explicit NullView(std::string tolerance) : eps(std::move(tolerance)) {}
    char decimalSeparator() const override { return ','; }
    std::string intervalStartText() override { return "1"; }
    std::string intervalEndText() override { return "4"; }
    std::string toleranceText() override { return eps; }
    std::int32_t readP() override { return 1; }
    int functionIndex() override { return 0; }
    void clearSeries() override {}
    void addSample(double x, double y) override { benchmark::DoNotOptimize(x + y); }
    void repaintSeries() override {}
    void setResultText(ResultRow, ResultColumn, const std::string& text) override {
        benchmark::DoNotOptimize(text.data());
    }
    void showInputError(const std::string&) override {}
    void focusIntervalStart() override {}
};

void wholeCommand(benchmark::State& state, const char* eps) {
    // problem is shared global state; f1 is set before the timed loop, so each command solves the
    // same function.
    problem.f = f1;
    NullView view(eps);
    for (auto _ : state) RunSolveCommand(view);
}

// The tolerance texts use a comma to match decimalSeparator.
void BM_SolveCommand_StartUp(benchmark::State& state) { wholeCommand(state, "0,0001"); }
void BM_SolveCommand_CapWorstCase(benchmark::State& state) { wholeCommand(state, "0"); }

}  // namespace

BENCHMARK(BM_SolveCommand_StartUp)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SolveCommand_CapWorstCase)->Unit(benchmark::kMillisecond);
