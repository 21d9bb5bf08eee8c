// One solve command in the real, shown window, with the chart's series and
// axes, on Qt's offscreen platform (painting is left to the event loop).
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

}  // namespace

BENCHMARK(BM_WindowCommand_StartUp)->Unit(benchmark::kMillisecond);
