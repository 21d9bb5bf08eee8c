// One solve command in the real, shown window, with the chart's series and
// axes, on Qt's offscreen platform: the command alone (painting left to the
// event loop), and with the event loop's repaints.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "bench/bench_application.h"
#include "ui/formularz.h"

namespace {

void BM_WindowCommand_StartUp(benchmark::State& state) {
    QApplication& app = BenchApplication();
    TFormularz window(',');
    window.show();
    app.processEvents();
    for (auto _ : state) window.BitBtn1Click(nullptr);
}

// The same with the repaints the command asks for, as the user sees it.
void BM_WindowCommand_StartUp_Repainted(benchmark::State& state) {
    QApplication& app = BenchApplication();
    TFormularz window(',');
    window.show();
    app.processEvents();
    for (auto _ : state) {
        window.BitBtn1Click(nullptr);
        app.processEvents();
    }
}

}  // namespace

BENCHMARK(BM_WindowCommand_StartUp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowCommand_StartUp_Repainted)->Unit(benchmark::kMillisecond);
