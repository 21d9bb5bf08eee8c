#pragma once
// The plot of the companion program: drawn by a second program,
// rownania-plot, so that a run without --plot loads no Qt and no chart
// library. The samples go to it through a pipe; it writes the file.
#include <string>
#include <vector>

struct PlotSample {
    double x, y;
};

struct PlotRequest {
    std::string fileName;  // the format follows its extension
    char separator = ',';  // of the axis labels
    double a = 0, b = 0;   // the interval, for the axes when no sample can be drawn
    std::vector<PlotSample> samples;
};

// Exit codes of the plot step (sysexits.h).
inline constexpr int kExitPlotUnavailable = 69;  // no plotting program, or it cannot start
inline constexpr int kExitPlotFailed = 70;       // the plotting program failed
inline constexpr int kExitPlotCannotWrite = 73;  // the file cannot be written

// Where rownania-plot is (FindHelperProgram): beside this program's own
// file, in the helper folder seen from it when no other user can change
// that folder, or in the configured prefix's. Empty when it is in none.
std::string FindPlotProgram();

// Runs `program` (argument vector, no shell) with the request and waits for
// it: 0 when the file is written, else one of the codes above, or
// kExitOutOfMemory (out_of_memory.h) when the helper ran out of memory,
// with the reason on stderr.
int RunPlotProgram(const std::string& program, const PlotRequest& request);

// The handout of --report: rownania-plot runs the same command on the same
// option texts and writes the PDF.
struct ReportRequest {
    std::string fileName;
    char separator = ',';
    std::string function = "1";  // 1 to 4, or a typed function's text
    std::string p, a, b, eps;
    bool worksheet = false;  // the student's version: roots and values left blank
    // The keys of the compared methods, separated by commas: the comparison's
    // handout; empty for the report of the window's three methods.
    std::string methods;
    // The comparison's settings as rownania-cli was given them ("--stop",
    // "x", "--absolute-h", ...), passed on after the methods.
    std::vector<std::string> settings = {};
};

// Runs `program --report ...` and waits for it; exit codes as above.
int RunReportProgram(const std::string& program, const ReportRequest& request);
