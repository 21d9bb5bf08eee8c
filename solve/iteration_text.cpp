#include "solve/iteration_text.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <set>
#include <utility>

#include "platform/number_text.h"
#include "solve/iteration_notes.h"

namespace itertext {

namespace {

const ResultRow kMethods[] = {ResultRow::Bisection, ResultRow::Newton, ResultRow::RegulaFalsi};

}  // namespace

const std::vector<Column>& columns(ResultRow method) {
    static const std::vector<Column> bracketing = {Column::N, Column::X, Column::Fx, Column::A, Column::B};
    static const std::vector<Column> newton = {Column::N, Column::X, Column::Fx, Column::D};
    return method == ResultRow::Newton ? newton : bracketing;
}

const char* columnTitle(Column column) {
    switch (column) {
        case Column::N:
            return "n";
        case Column::X:
            return "x_n";
        case Column::Fx:
            return "f(x_n)";
        case Column::A:
            return "a_n";
        case Column::B:
            return "b_n";
        case Column::D:
            return "d_n";
    }
    return "";
}

std::string scientificText(long double value, char decimalSeparator) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
    char buffer[64];
    // to_chars reads no locale: the point is always '.', the exponent 'e'.
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 5);
    std::string text(buffer, result.ptr);
    for (char& c : text) {
        if (c == '.') c = decimalSeparator;
        if (c == 'e') c = 'E';
    }
    return text;
}

std::string cellText(const IterationStep& step, Column column, char decimalSeparator) {
    switch (column) {
        case Column::N:
            return std::to_string(step.n);
        case Column::X:
            return numtext::rootText(step.x, decimalSeparator);
        case Column::Fx:
            return scientificText(step.fx, decimalSeparator);
        case Column::A:
            return numtext::rootText(step.a, decimalSeparator);
        case Column::B:
            return numtext::rootText(step.b, decimalSeparator);
        case Column::D:
            return scientificText(step.d, decimalSeparator);
    }
    return {};
}

std::vector<std::string> WidestCellTexts(const std::vector<IterationStep>& steps, Column column,
                                         char decimalSeparator) {
    std::vector<std::string> texts;
    if (steps.size() <= 1000) {
        for (const IterationStep& step : steps) texts.push_back(cellText(step, column, decimalSeparator));
        if (steps.empty()) texts.push_back(column == Column::N ? "10000" : "-1,74615478515625");
        return texts;
    }
    if (column == Column::N) {
        texts.push_back(std::to_string(steps.back().n));
        return texts;
    }
    const auto valueOf = [column](const IterationStep& s) -> long double {
        switch (column) {
            case Column::X:
                return s.x;
            case Column::A:
                return s.a;
            case Column::B:
                return s.b;
            case Column::Fx:
                return s.fx;
            default:
                return s.d;
        }
    };
    const bool scientific = column == Column::Fx || column == Column::D;
    std::set<std::pair<bool, int>> seen;  // sign and decade
    for (const IterationStep& step : steps) {
        const long double v = valueOf(step);
        const int decade =
            v == 0 || !std::isfinite(v) ? INT_MIN : static_cast<int>(std::floor(std::log10(std::fabs(v))));
        // Near the ends of the double range a template would not be a double
        // of that decade: each such row's own text serves.
        const bool extreme = !scientific && decade != INT_MIN && (decade > 300 || decade < -300);
        if (!extreme && !seen.insert({std::signbit(v), decade}).second) continue;
        if (scientific || decade == INT_MIN || extreme) {
            texts.push_back(cellText(step, column, decimalSeparator));
        } else {
            // The longest text of that sign and decade: all 15 digits.
            const double full =
                (std::signbit(v) ? -8.88888888888888 : 8.88888888888888) * std::pow(10.0, decade);
            texts.push_back(numtext::rootText(full, decimalSeparator));
        }
    }
    return texts;
}

const char* methodTitle(ResultRow method) {
    switch (method) {
        case ResultRow::Bisection:
            return "Bisekcja";
        case ResultRow::Newton:
            return "Newton";
        case ResultRow::RegulaFalsi:
            return "Regula falsi";
    }
    return "";
}

std::string tabSeparated(const IterationRecord& record, ResultRow method, const std::vector<int>& rows,
                         char decimalSeparator) {
    const std::vector<Column>& cols = columns(method);
    const std::vector<IterationStep>& steps = record.steps(method);
    std::string text;
    for (std::size_t i = 0; i < cols.size(); ++i) {
        if (i) text += '\t';
        text += columnTitle(cols[i]);
    }
    text += '\n';
    for (const int row : rows) {
        if (row < 0 || static_cast<std::size_t>(row) >= steps.size()) continue;
        for (std::size_t i = 0; i < cols.size(); ++i) {
            if (i) text += '\t';
            text += cellText(steps[static_cast<std::size_t>(row)], cols[i], decimalSeparator);
        }
        text += '\n';
    }
    return text;
}

std::string csv(const IterationRecord& record, char decimalSeparator) {
    const char field = decimalSeparator == ',' ? ';' : ',';
    const Column all[] = {Column::N, Column::X, Column::Fx, Column::A, Column::B, Column::D};
    const char* const names[] = {"bisekcja", "newton", "regula-falsi"};
    // The problem first, as comment lines that spreadsheet imports and
    // scripts can skip: the function, p, the interval and eps.
    std::string text;
    if (record.hasProblem()) {
        text += std::string("# funkcja: ") + FunctionCaption(record.f()) + "\r\n";
        text += "# p = " + std::to_string(record.p()) + "\r\n";
        text += "# a = " + numtext::rootText(record.a(), decimalSeparator) + "\r\n";
        text += "# b = " + numtext::rootText(record.b(), decimalSeparator) + "\r\n";
        text += "# eps = " + numtext::rootText(record.eps(), decimalSeparator) + "\r\n";
    }
    text += "metoda";
    for (const Column column : all) (text += field) += columnTitle(column);
    text += "\r\n";
    for (const ResultRow method : kMethods) {
        const std::vector<Column>& cols = columns(method);
        for (const IterationStep& step : record.steps(method)) {
            text += names[static_cast<int>(method)];
            for (const Column column : all) {
                text += field;
                for (const Column shown : cols)
                    if (shown == column) text += cellText(step, column, decimalSeparator);
            }
            text += "\r\n";
        }
    }
    return text;
}

}  // namespace itertext
