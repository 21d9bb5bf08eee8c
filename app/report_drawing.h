#pragma once
// The handout of `rownania-cli --report FILE.pdf`, drawn by rownania-plot
// (which links Qt, so that rownania-cli does not): it runs the same solve
// command on the same option texts and writes the window's PDF report.
//   rownania-plot --report FILE SEPARATOR FUNCTION P A B EPS
// FUNCTION is a built-in's number or a typed function's text (core/expr);
// P, A, B and EPS are the texts the command reads.
#include <functional>
#include <string>

// Draws the report and returns the exit code (0, or one of the plot
// step's codes, with the reason on stderr). Needs a QApplication.
int DrawReport(int argc, char** argv);

// Shared by both handouts' drawing: the reason on stderr, then the code.
int ReportFailure(int code, const std::string& what);

// Runs `write`, which draws a handout and saves it as fileName, and turns
// what it throws into the plot step's exit code: a file that cannot be
// written, or a drawing that failed. Memory that ran out goes on to the
// program's boundary.
int WriteReportReporting(const std::string& fileName, const std::function<void()>& write);
