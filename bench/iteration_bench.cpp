// The iteration window: opening it on three capped runs, and what it adds
// to a command while it is shown. Qt's offscreen platform; each iteration
// lets the event loop paint, so the windows' painting is counted.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QLineSeries>

#include "bench/bench_application.h"
#include "core/roots/problem_state.h"
#include "ui/formularz.h"
#include "ui/iterations/install_iteration_window.h"
#include "ui/iterations/iteration_report.h"
#include "ui/iterations/iteration_window.h"

namespace {

// eps = 0: all three methods to 10,000 steps.
void BM_IterationWindow_OpenOnCappedRuns(benchmark::State& state) {
    QApplication& app = BenchApplication();
    TFormularz window(',');
    IterationWindowHook* hook = installIterationWindow(window);
    window.show();
    window.LE3->setText(QStringLiteral("0"));
    window.BitBtn1Click(nullptr);
    app.processEvents();
    for (auto _ : state) {
        IterationWindow shown(hook->record(), ',');
        shown.open();
        app.processEvents();  // the first paint of tables and plots
        benchmark::DoNotOptimize(shown.table(0)->model()->rowCount());
    }
}

// One command in the shown main window, the iteration window shown
// (range(1) = 1) or closed (0); range(0) = 1 for eps = 0; range(2) = 1 with
// the repaints of both windows counted, 0 for the command alone.
void BM_Command_IterationWindow(benchmark::State& state) {
    QApplication& app = BenchApplication();
    problem = ProblemState{};
    TFormularz window(',');
    IterationWindowHook* hook = installIterationWindow(window);
    window.show();
    if (state.range(0)) window.LE3->setText(QStringLiteral("0"));
    if (state.range(1)) hook->open();
    app.processEvents();
    const bool withPainting = state.range(2) != 0;
    for (auto _ : state) {
        window.BitBtn1Click(nullptr);
        // The repaints the command asked for; without them, the command's
        // own work (the refill of the record and of the tables' models).
        if (!withPainting) state.PauseTiming();
        app.processEvents();
        if (!withPainting) state.ResumeTiming();
    }
    state.SetLabel(std::string(state.range(0) ? "eps = 0" : "start-up") +
                   (state.range(1) ? ", window shown" : ", window closed") +
                   (withPainting ? ", painting included" : ", command alone"));
}

// The PDF report of three capped runs (eps = 0), laid out and written to
// memory: tables shortened, both plots and three step pictures drawn.
void BM_Report_CappedRuns(benchmark::State& state) {
    QApplication& app = BenchApplication();
    problem = ProblemState{};
    TFormularz window(',');
    IterationWindowHook* hook = installIterationWindow(window);
    window.LE3->setText(QStringLiteral("0"));
    window.BitBtn1Click(nullptr);
    app.processEvents();
    ReportContent content;
    content.samples = window.Series1->points();
    for (auto _ : state) benchmark::DoNotOptimize(iterationReportPdf(hook->record(), ',', content).size());
}

}  // namespace

BENCHMARK(BM_Report_CappedRuns)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IterationWindow_OpenOnCappedRuns)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Command_IterationWindow)->ArgsProduct({{0, 1}, {0, 1}, {0, 1}})->Unit(benchmark::kMillisecond);
