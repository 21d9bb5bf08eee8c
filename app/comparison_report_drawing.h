#pragma once
// The handout of `rownania-cli --method ... --report FILE.pdf`, drawn by
// rownania-plot: it runs the comparison of the chosen methods on the same
// option texts, as rownania-cli --table does, and writes the comparison
// window's PDF handout.
//   rownania-plot --comparison-report FILE SEPARATOR FUNCTION P A B EPS METHODS [--worksheet]
// FUNCTION is a built-in function's number or a typed function's text;
// METHODS the method keys separated by commas.

// Draws the handout and returns the exit code (0, or one of the plot
// step's codes, with the reason on stderr). Needs a QApplication.
int DrawComparisonReport(int argc, char** argv);
