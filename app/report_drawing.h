#pragma once
// The handout of `rownania-cli --report FILE.pdf`, drawn by rownania-plot
// (which links Qt, so that rownania-cli does not): it runs the same solve
// command on the same option texts and writes the window's PDF report.
//   rownania-plot --report FILE SEPARATOR FUNCTION P A B EPS
// FUNCTION is 1 to 4 or a typed function's text (core/expr); P, A, B and
// EPS are the texts the command reads.

// Draws the report and returns the exit code (0, or one of the plot
// step's codes, with the reason on stderr). Needs a QApplication.
int DrawReport(int argc, char** argv);
