/*
 * Writes the solve command's results as tab-separated lines to a FILE, in place of the window, and
 * reads its inputs from the options as they were typed. Each sample is kept and, when the options
 * ask for it, printed at once. A result row is printed when its iterations column arrives,
 * followed by the trace lines gathered for it since the previous row. A fault first prints the
 * gathered trace and then its error line.
 */
#include "text_view.h"

#include "exception_report.h"
#include "number_text.h"
#include "solve_command.h"

const char* RowName(ResultRow row) {
    switch (row) {
    case ResultRow::Bisection: return "bisection";
    case ResultRow::Newton: return "newton";
    case ResultRow::RegulaFalsi: return "regula-falsi";
    }
    return "";
}

TextView::TextView(const TextViewOptions& options, std::FILE* out) : options_(options), out_(out) {}

char TextView::decimalSeparator() const { return options_.separator; }
std::string TextView::intervalStartText() { return options_.a; }
std::string TextView::intervalEndText() { return options_.b; }
std::string TextView::toleranceText() { return options_.eps; }
int TextView::functionIndex() { return options_.functionIndex; }
bool TextView::tracesIterations() const { return options_.trace; }

// As the spin box reads its text, but without change events: a text that
// is not an integer reads as 0 and nothing runs again.
std::int32_t TextView::readP() { return numtext::textToInt32(options_.p).value_or(0); }

void TextView::addSample(double x, double y) {
    samples_.emplace_back(x, y);
    if (options_.samples) std::fprintf(out_, "sample\t%.17g\t%.17g\n", x, y);
}

// The command writes a row as root, residual, iterations; the line is
// printed once the row is complete.
void TextView::setResultText(ResultRow row, ResultColumn column, const std::string& text) {
    switch (column) {
    case ResultColumn::Root: root_ = text; break;
    case ResultColumn::Residual: residual_ = text; break;
    case ResultColumn::Iterations:
        // The columns are printed as row, root, iterations, residual, which is not the order in
        // which they arrive.
        std::fprintf(out_, "%s\t%s\t%s\t%s\n", RowName(row), root_.c_str(), text.c_str(), residual_.c_str());
        flushTrace();
        break;
    }
}

void TextView::showInputError(const std::string& text) {
    // The flag records that the command stopped at a bad number; here the error is only printed,
    // with no dialog.
    inputRejected_ = true;
    std::fprintf(out_, "error\t%s\n", text.c_str());
}

void TextView::traceIteration(ResultRow row, std::int32_t n, double x, long double fx) {
    // Trace lines wait in pendingTrace_ so that they follow their row's result line; snprintf cuts
    // a longer line at 127 characters.
    char line[128];
    std::snprintf(line, sizeof line, "trace\t%s\t%d\t%.17g\t%.17Lg\n", RowName(row), n, x, fx);
    pendingTrace_.push_back(line);
}

void TextView::flushTrace() {
    for (const std::string& line : pendingTrace_) std::fputs(line.c_str(), out_);
    pendingTrace_.clear();
}

void TextView::showFault(const std::string& message) {
    flushTrace();
    std::fprintf(out_, "error\t%s\n", ExceptionReportText(message).c_str());
}
