#pragma once
// Comparing methods: every chosen method of the table run on one typed
// function, each row with what it found, what it cost, the order of
// convergence its steps show and the digits it has right. A method's fault
// or failure ends its own row only. Plain C++, no Qt: the comparison window
// and rownania-cli --table both show it.
#include <atomic>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/expr/program.h"
#include "core/roots/iteration_step.h"
#include "core/roots/method.h"

namespace compare {

struct ComparisonProblem {
    std::shared_ptr<const expr::Program> program;
    std::int32_t p = 1;
    double a = 1, b = 4;  // put in order by the run, as the main window does
    double eps = 0.0001;
    std::int32_t nmax = 10000;
};

enum class RowEnd {
    Converged,      // |f(x)| <= |eps| before the cap
    CapReached,     // the count reached the cap: no root, as the main window says
    ZeroSlope,      // "pochodna równa zero"
    NoSignChange,   // a bracketing method without a sign change on [a, b]
    NoDerivatives,  // cannot happen for a typed function
    Fault,          // an arithmetic fault: `fault` holds its text
};

struct MethodRow {
    const roots::Method* method = nullptr;
    roots::Outcome outcome;
    RowEnd end = RowEnd::Converged;
    std::string fault;
    std::vector<IterationStep> steps;
    std::optional<double> order;   // the order-of-convergence estimate
    std::optional<double> digits;  // correct digits against the reference root
    int reports = 0;               // the math library's reports during the run ("exp: OVERFLOW error")

    // f at the last point, where there is one.
    std::optional<long double> lastValue() const {
        if (steps.empty()) return std::nullopt;
        return steps.back().fx;
    }
};

struct Comparison {
    ComparisonProblem problem;  // a and b in order
    std::vector<MethodRow> rows;
};

// Thrown out of runComparison when the cancel flag is seen set.
class Cancelled : public std::exception {
public:
    const char* what() const noexcept override { return "cancelled"; }
};

// The typed function as the methods take it: its checked values and its
// exact derivatives.
roots::Function typedFunction(std::shared_ptr<const expr::Program> program);

// Runs the methods in the order given. `cancel` is looked at between points
// and between methods; when it is set the run ends with Cancelled. The math
// library's reports made during the run are counted per row, never shown.
Comparison runComparison(const ComparisonProblem& problem, const std::vector<const roots::Method*>& methods,
                         const std::atomic<bool>* cancel = nullptr);

// ---- texts ------------------------------------------------------------------

// "Metoda", "Miejsce zerowe", "f(x)", "Iteracje", "Wartości f", "Rząd zbieżności",
// "Poprawne cyfry"
const std::vector<std::string>& columnTitles();

// The seven cells of a row: the root and f there as the main window writes
// them (15 significant digits; 7 decimals); in place of the root what
// happened when there is none ("brak zbieżności po 10000 iteracjach",
// "pochodna równa zero", "brak zmiany znaku na [a, b]", a fault's text); the
// order with two decimals and the digits with one; "—" where there is no
// value.
std::vector<std::string> rowTexts(const MethodRow& row, std::int32_t nmax, char decimalSeparator);

// What happened, in words; empty for a converged row.
std::string endText(const MethodRow& row, std::int32_t nmax);

// One cell of a method's iteration trace, as the iteration tables write it.
std::string stepCellText(const IterationStep& step, roots::TraceColumn column, char decimalSeparator);
// "n", "x_n", "f(x_n)", "a_n", "b_n", "d_n"
const char* stepColumnTitle(roots::TraceColumn column);

// The table as tab-separated text, the column titles first, each line ended
// by "\n": the window's copy and rownania-cli --table.
std::string tabSeparated(const Comparison& comparison, char decimalSeparator);

// The table and every method's iterations in one CSV text: the table with
// its titles, an empty line, then one line per step (metoda, n, x_n, f(x_n),
// a_n, b_n, d_n, the cells a method does not have left empty). Fields are
// separated by ";" when the decimal separator is a comma, by "," otherwise,
// and quoted where they hold the separator; lines end in "\r\n".
std::string csv(const Comparison& comparison, char decimalSeparator);

}  // namespace compare
