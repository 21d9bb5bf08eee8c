#pragma once
// The one QApplication of the window benchmarks, on Qt's offscreen platform
// unless another one is asked for. It is made at the first window benchmark
// and ends in EndBenchApplication, which the benchmarks' main calls before
// it returns: an application left to the exit handlers would end after
// Qt's own globals that its last objects still use (the list of input
// devices, which the first mouse-enter event fills), and crash there.
#include <QApplication>

QApplication& BenchApplication();

// Deletes the application, if one was made.
void EndBenchApplication();
