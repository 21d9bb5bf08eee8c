#include "solve/text_view.h"

#include <cmath>

#include "core/roots/method.h"
#include "platform/exception_report.h"
#include "platform/number_text.h"
#include "solve/iteration_text.h"
#include "solve/solve_command.h"

const char* RowName(ResultRow row) { return roots::methods()[MethodOfRow(row)].key; }

TextView::TextView(const TextViewOptions& options, std::FILE* out) : options_(options), out_(out) {}

char TextView::decimalSeparator() const { return options_.separator; }
std::string TextView::intervalStartText() { return options_.a; }
std::string TextView::intervalEndText() { return options_.b; }
std::string TextView::toleranceText() { return options_.eps; }
int TextView::functionIndex() { return options_.functionIndex; }
IterationRecord* TextView::iterationRecord() { return options_.trace ? &record_ : nullptr; }

// As the spin box reads its text, but without change events: a text that
// is not an integer reads as 0 and nothing runs again.
std::int32_t TextView::readP() { return numtext::textToInt32(options_.p).value_or(0); }

namespace {

// A NaN prints as "nan" whatever its sign bit, which the C library would
// show as "-nan" in one build and "nan" in another.
std::string numberField(double v) {
    if (std::isnan(v)) return "nan";
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", v);
    return text;
}

}  // namespace

void TextView::addSample(double x, double y) {
    samples_.emplace_back(x, y);
    if (options_.samples)
        std::fprintf(out_, "sample\t%s\t%s\n", numberField(x).c_str(), numberField(y).c_str());
}

// The command writes a row as root, residual, iterations; the line is
// printed once the row is complete.
void TextView::setResultText(ResultRow row, ResultColumn column, const std::string& text) {
    switch (column) {
        case ResultColumn::Root:
            root_ = text;
            break;
        case ResultColumn::Residual:
            residual_ = text;
            break;
        case ResultColumn::Iterations:
            std::fprintf(out_, "%s\t%s\t%s\t%s\n", RowName(row), root_.c_str(), text.c_str(),
                         residual_.c_str());
            printTrace(MethodOfRow(row));
            break;
    }
}

// The window's message speaks of its fields ("okienka"); a command line has
// options, so the first option whose text is not a number is named, with
// the separator it is read with.
void TextView::showInputError(const std::string& text) {
    inputRejected_ = true;
    const std::pair<const char*, const std::string*> fields[] = {
        {"--a", &options_.a}, {"--b", &options_.b}, {"--eps", &options_.eps}};
    for (const auto& [option, value] : fields) {
        try {
            numtext::textToFloat(*value, options_.separator);
        } catch (...) {
            std::fprintf(out_, "error\t%s: niepoprawna liczba \"%s\" (separator dziesiętny \"%c\")\n", option,
                         value->c_str(), options_.separator);
            return;
        }
    }
    std::fprintf(out_, "error\t%s\n", text.c_str());
}

// The method's iterations with the columns of the window's tables.
void TextView::printTrace(std::size_t method) {
    if (!options_.trace) return;
    for (const roots::IterationStep& step : record_.steps(method)) {
        std::string line = std::string("trace\t") + roots::methods()[method].key;
        for (const itertext::Column column : itertext::columns(method))
            line += '\t' + itertext::cellText(step, column, options_.separator);
        std::fprintf(out_, "%s\n", line.c_str());
    }
}

void TextView::showFault(const std::string& message) {
    // The method that failed wrote no row: its iterations up to the fault.
    if (const auto method = record_.faultMethod()) printTrace(*method);
    std::fprintf(out_, "error\t%s\n", ExceptionReportText(message).c_str());
}
