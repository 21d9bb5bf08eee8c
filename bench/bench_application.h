#pragma once
// The one QApplication of the window benchmarks, on Qt's offscreen platform
// unless another one is asked for.
#include <QApplication>

inline QApplication& BenchApplication() {
    static int argc = 1;
    static char name[] = "rownania-bench";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}
