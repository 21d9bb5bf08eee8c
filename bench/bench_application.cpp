#include "bench/bench_application.h"

namespace {

// A plain pointer: nothing of it is left for the exit handlers.
QApplication* application = nullptr;

}  // namespace

QApplication& BenchApplication() {
    static int argc = 1;
    static char name[] = "rownania-bench";
    static char* argv[] = {name, nullptr};
    if (!application) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        application = new QApplication(argc, argv);
    }
    return *application;
}

void EndBenchApplication() {
    delete application;
    application = nullptr;
}
