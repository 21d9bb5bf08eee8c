// The comparison: every method on the start-up problem typed, as the
// window's run does it (the methods, the orders, the 256-bit reference
// roots), at eps = 0.0001 and at eps = 0 (every method to the cap of 10000);
// and the same run through the window, from the request to the results
// shown and painted. Qt's offscreen platform.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>

#include "bench/bench_application.h"
#include "core/expr/parser.h"
#include "solve/comparison.h"
#include "ui/compare/comparison_window.h"

namespace {

std::vector<const roots::Method*> allMethods() {
    std::vector<const roots::Method*> all;
    for (const roots::Method& m : roots::methods()) all.push_back(&m);
    return all;
}

// range(0) = 1 for eps = 0
void BM_Comparison_Run(benchmark::State& state) {
    const double eps = state.range(0) ? 0.0 : 0.0001;
    const compare::ComparisonProblem problem{
        std::make_shared<const expr::Program>(expr::compile("cos(p*x)+exp(-x)")), 1, 1, 4, eps, 10000};
    const auto methods = allMethods();
    for (auto _ : state) benchmark::DoNotOptimize(compare::runComparison(problem, methods).rows.size());
    state.SetLabel(state.range(0) ? "all methods, eps = 0" : "all methods, start-up problem");
}

void BM_ComparisonWindow_Run(benchmark::State& state) {
    QApplication& app = BenchApplication();
    ComparisonWindow window(',');
    window.setProblem(QStringLiteral("cos(p*x)+exp(-x)"), QStringLiteral("1"), QStringLiteral("1"),
                      QStringLiteral("4"), state.range(0) ? QStringLiteral("0") : QStringLiteral("0,0001"));
    window.show();
    app.processEvents();
    for (auto _ : state) {
        window.run();
        if (!window.waitForRun(60000)) state.SkipWithError("the run did not end");
        app.processEvents();  // the repaint of the table and the plot
    }
    state.SetLabel(state.range(0) ? "all methods, eps = 0, painted"
                                  : "all methods, start-up problem, painted");
}

}  // namespace

BENCHMARK(BM_Comparison_Run)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ComparisonWindow_Run)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
