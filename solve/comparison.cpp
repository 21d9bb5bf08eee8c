#include "solve/comparison.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "core/expr/derivative.h"
#include "core/expr/reference_root.h"
#include "core/math/arithmetic_fault.h"
#include "core/math/math_library.h"
#include "core/roots/convergence_order.h"
#include "platform/number_text.h"
#include "solve/iteration_text.h"

namespace compare {

namespace {

const char* const kNone = "—";

bool cancelled(const std::atomic<bool>* cancel) { return cancel && cancel->load(std::memory_order_relaxed); }

RowEnd endOf(const roots::Outcome& outcome, std::int32_t nmax) {
    switch (outcome.stop) {
        case roots::Stop::Rule:
            break;
        case roots::Stop::ZeroSlope:
            return RowEnd::ZeroSlope;
        case roots::Stop::NoSignChange:
            return RowEnd::NoSignChange;
        case roots::Stop::NoDerivatives:
            return RowEnd::NoDerivatives;
    }
    return outcome.n == nmax ? RowEnd::CapReached : RowEnd::Converged;
}

MethodRow runOne(const roots::Method& method, const roots::Problem& problem,
                 const std::atomic<bool>* cancel) {
    MethodRow row;
    row.method = &method;
    row.steps.reserve(static_cast<std::size_t>(std::min<std::int32_t>(std::max(problem.nmax, 1), 10000)));
    const IterationObserver observe = [&](const IterationStep& step) {
        if (cancelled(cancel)) throw Cancelled();
        row.steps.push_back(step);
    };
    mathlib::ThreadReportCounter reports;
    try {
        method.runInto(problem, observe, row.outcome);
        row.end = endOf(row.outcome, problem.nmax);
    } catch (const ArithmeticFault& fault) {
        row.end = RowEnd::Fault;
        row.fault = fault.what();
    }
    row.reports = reports.count();

    std::vector<double> points;
    points.reserve(row.steps.size() + 1);
    if (row.outcome.start) points.push_back(*row.outcome.start);
    for (const IterationStep& step : row.steps) points.push_back(step.x);
    // a row that ended in trouble shows no order: its last steps say nothing
    if (row.end == RowEnd::Converged || row.end == RowEnd::CapReached)
        row.order = roots::convergenceOrder(points);
    return row;
}

std::string fixed(double value, int decimals, char separator) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    std::string s = text;
    for (char& c : s)
        if (c == '.') c = separator;
    if (s == "-0" || s.rfind("-0" + std::string(1, separator), 0) == 0) {
        // no minus on a value that rounds to zero
        bool zero = true;
        for (char c : s.substr(1))
            if (c >= '1' && c <= '9') zero = false;
        if (zero) s.erase(0, 1);
    }
    return s;
}

itertext::Column textColumn(roots::TraceColumn column) {
    switch (column) {
        case roots::TraceColumn::N:
            return itertext::Column::N;
        case roots::TraceColumn::X:
            return itertext::Column::X;
        case roots::TraceColumn::Fx:
            return itertext::Column::Fx;
        case roots::TraceColumn::A:
            return itertext::Column::A;
        case roots::TraceColumn::B:
            return itertext::Column::B;
        case roots::TraceColumn::D:
            break;
    }
    return itertext::Column::D;
}

std::string csvField(const std::string& text, char field) {
    if (text.find(field) == std::string::npos && text.find('"') == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

}  // namespace

roots::Function typedFunction(std::shared_ptr<const expr::Program> program) {
    roots::Function f(
        program->text(), program->text(),
        roots::Function::General([program](double x, std::int32_t p) { return program->evaluate(x, p); }));
    f.setDerivatives([program](double x, std::int32_t p) {
        const expr::Jet j = expr::evaluateWithDerivatives(*program, x, p);
        return roots::Jet{j.value, j.first, j.second};
    });
    return f;
}

Comparison runComparison(const ComparisonProblem& problem, const std::vector<const roots::Method*>& methods,
                         const std::atomic<bool>* cancel) {
    Comparison result;
    result.problem = problem;
    if (result.problem.a > result.problem.b) std::swap(result.problem.a, result.problem.b);
    const ComparisonProblem& ordered = result.problem;
    const roots::Problem value{
        typedFunction(ordered.program), ordered.p, ordered.a, ordered.b, ordered.eps, ordered.nmax};
    for (const roots::Method* method : methods) {
        if (cancelled(cancel)) throw Cancelled();
        result.rows.push_back(runOne(*method, value, cancel));
    }
    // The reference roots, at 256 bits, next to every result that may be one.
    for (MethodRow& row : result.rows) {
        if (cancelled(cancel)) throw Cancelled();
        if (row.end != RowEnd::Converged && row.end != RowEnd::CapReached) continue;
        mathlib::ThreadReportCounter quiet;
        row.digits = expr::correctDigitsNear(*ordered.program, ordered.p, row.outcome.x);
    }
    return result;
}

const std::vector<std::string>& columnTitles() {
    static const std::vector<std::string> titles = {
        "Metoda", "Miejsce zerowe", "f(x)", "Iteracje", "Wartości f", "Rząd zbieżności", "Poprawne cyfry"};
    return titles;
}

std::string endText(const MethodRow& row, std::int32_t nmax) {
    switch (row.end) {
        case RowEnd::Converged:
            return "";
        case RowEnd::CapReached:
            return "brak zbieżności po " + std::to_string(nmax) + " iteracjach";
        case RowEnd::ZeroSlope:
            return "pochodna równa zero";
        case RowEnd::NoSignChange:
            return "brak zmiany znaku na [a, b]";
        case RowEnd::NoDerivatives:
            return "brak pochodnych funkcji";
        case RowEnd::Fault:
            return row.fault;
    }
    return "";
}

std::vector<std::string> rowTexts(const MethodRow& row, std::int32_t nmax, char decimalSeparator) {
    std::vector<std::string> cells;
    cells.push_back(row.method->titleBesideOthers());
    if (row.end == RowEnd::Converged) {
        cells.push_back(numtext::rootText(row.outcome.x, decimalSeparator));
        cells.push_back(numtext::residualText(*row.lastValue(), decimalSeparator));
    } else {
        cells.push_back(endText(row, nmax));
        cells.push_back(kNone);
    }
    cells.push_back(std::to_string(row.outcome.n));
    cells.push_back(std::to_string(row.outcome.evaluations));
    cells.push_back(row.order ? fixed(*row.order, 2, decimalSeparator) : kNone);
    cells.push_back(row.digits ? fixed(*row.digits, 1, decimalSeparator) : kNone);
    return cells;
}

std::string stepCellText(const IterationStep& step, roots::TraceColumn column, char decimalSeparator) {
    return itertext::cellText(step, textColumn(column), decimalSeparator);
}

const char* stepColumnTitle(roots::TraceColumn column) { return itertext::columnTitle(textColumn(column)); }

std::string tabSeparated(const Comparison& comparison, char decimalSeparator) {
    std::string text;
    auto line = [&](const std::vector<std::string>& cells) {
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (i) text += '\t';
            text += cells[i];
        }
        text += '\n';
    };
    line(columnTitles());
    for (const MethodRow& row : comparison.rows)
        line(rowTexts(row, comparison.problem.nmax, decimalSeparator));
    return text;
}

std::string csv(const Comparison& comparison, char decimalSeparator) {
    const char field = decimalSeparator == ',' ? ';' : ',';
    std::string text;
    auto line = [&](const std::vector<std::string>& cells) {
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (i) text += field;
            text += csvField(cells[i], field);
        }
        text += "\r\n";
    };
    line(columnTitles());
    for (const MethodRow& row : comparison.rows)
        line(rowTexts(row, comparison.problem.nmax, decimalSeparator));
    text += "\r\n";
    const roots::TraceColumn all[] = {roots::TraceColumn::N, roots::TraceColumn::X, roots::TraceColumn::Fx,
                                      roots::TraceColumn::A, roots::TraceColumn::B, roots::TraceColumn::D};
    std::vector<std::string> titles = {"metoda"};
    for (const roots::TraceColumn column : all) titles.push_back(stepColumnTitle(column));
    line(titles);
    for (const MethodRow& row : comparison.rows) {
        for (const IterationStep& step : row.steps) {
            std::vector<std::string> cells = {row.method->fileName};
            for (const roots::TraceColumn column : all) {
                bool shown = false;
                for (const roots::TraceColumn c : row.method->columns) shown = shown || c == column;
                cells.push_back(shown ? stepCellText(step, column, decimalSeparator) : "");
            }
            line(cells);
        }
    }
    return text;
}

}  // namespace compare
