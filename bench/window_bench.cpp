// One solve command in the real, shown window, with the chart's series and
// axes, on Qt's offscreen platform (painting is left to the event loop).
#include <benchmark/benchmark.h>

#include <QApplication>

#include "formularz.h"

namespace {

QApplication& application() {
    static int argc = 1;
    static char name[] = "rownania-bench";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

void BM_WindowCommand_StartUp(benchmark::State& state) {
    QApplication& app = application();
    TFormularz window(',');
    window.show();
    app.processEvents();
    for (auto _ : state) window.BitBtn1Click(nullptr);
}

}  // namespace

BENCHMARK(BM_WindowCommand_StartUp)->Unit(benchmark::kMillisecond);
