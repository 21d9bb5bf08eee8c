#pragma once
// Comparing methods: every chosen method of the table run on one typed
// function, each row with what it found, what it cost, the order of
// convergence its steps show and the digits it has right. A method's fault
// or failure ends its own row only. Plain C++, no Qt: the comparison window
// and rownania-cli --table both show it.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/expr/program.h"
#include "core/math/extended.h"
#include "core/roots/convergence_order.h"
#include "core/roots/iteration_step.h"
#include "core/roots/method.h"
#include "core/roots/problem.h"

namespace compare {

struct ComparisonProblem {
    std::shared_ptr<const expr::Program> program;
    std::int32_t p = 1;
    double a = 1, b = 4;  // put in order by the run, as the main window does
    double eps = 0.0001;
    std::int32_t nmax = 10000;
    // Every step of every method, for what shows them (the steps page, the
    // plots, the CSV, the handout, --trace); without them a row holds its
    // last step alone, and its points only while its order is fitted.
    bool keepSteps = true;
    roots::StoppingRule rule = roots::StoppingRule::F;
    // The open methods' starts (the middle, and a and b, when not given),
    // Newton's relative step h and its absolute step at x = 0.
    std::optional<double> x0 = std::nullopt;
    std::optional<double> x1 = std::nullopt;
    double h = roots::kRelativeStep;
    bool absoluteStepAtZero = false;
};

// The problem as a method takes it: the typed function, a and b as given.
roots::Problem methodProblem(const ComparisonProblem& problem);

enum class RowEnd {
    Converged,      // the stopping rule held before the cap
    CapReached,     // the count reached the cap: no root, as the main window says
    ZeroSlope,      // "pochodna równa zero"
    NoSignChange,   // a bracketing method without a sign change on [a, b]
    NoDerivatives,  // cannot happen for a typed function
    Fault,          // an arithmetic fault: `fault` holds its text
};

// What the comparison says of a run, one set for every method:
// "zbieżna", "dokładność maszynowa", "brak zbieżności", "brak zmiany znaku na
// [a, b]", "poza [a, b]", "biegun", "błąd obliczeń: ...".
enum class Status {
    Converged,         // the stopping rule held at a point in [a, b]
    MachinePrecision,  // the cap or a zero slope, with the error at the rounding level of doubles
    NoConvergence,
    NoSignChange,  // a bracketing method, f(a) and f(b) of one sign
    Outside,       // the last point left [a, b] (converged, or at the rounding level, there)
    Pole,          // the bracket shrank onto a sign change where |f| grows
    Fault,         // an arithmetic fault
};

struct MethodRow {
    const roots::Method* method = nullptr;
    // The rule the method ran under: an open method runs the step rule
    // where the bracket rule was asked for.
    roots::StoppingRule rule = roots::StoppingRule::F;
    roots::Outcome outcome;
    RowEnd end = RowEnd::Converged;
    std::string fault;                         // the fault's text as the main window shows it
    std::string faultWords;                    // the fault in Polish words: "dzielenie przez zero"
    std::vector<roots::IterationStep> steps;   // every step, where the problem keeps them
    std::optional<roots::IterationStep> last;  // the last step told, kept or not
    std::optional<double> order;               // the order of convergence fitted to the errors
    std::optional<double> digits;              // correct digits against the reference root
    int reports = 0;  // the math library's reports during the run ("exp: OVERFLOW error")

    Status status = Status::Converged;
    // The 256-bit root next to the last point, rounded to the extended format.
    std::optional<Extended> reference;
    bool absoluteDigits = false;      // digits of |x - x*| alone: x* is 0
    int multiplicity = 0;             // of the reference root; 0 unknown
    bool referenceTooCostly = false;  // its search would have cost more than its budget
    roots::OrderFit fit;              // the order, with the rate and the range it comes from
    std::string orderReason;          // why the order is "—"
    std::string digitsReason;         // why the digits are "—"

    // Whether the row shows its last point as a root: a converged run, one
    // at the rounding level, or one that got there outside [a, b].
    bool showsPoint() const;

    // f at the last point, where there is one.
    std::optional<Extended> lastValue() const {
        if (!last) return std::nullopt;
        return last->fx;
    }
};

struct Comparison {
    ComparisonProblem problem;  // a and b in order
    std::vector<MethodRow> rows;
};

// Thrown out of runComparison when the cancel flag is seen set: between
// points, between methods and inside the reference roots' evaluations.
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

// "Metoda", "Stan", "Miejsce zerowe", "f(x)", "Iteracje", "Wartości f",
// "Rząd zbieżności", "Indeks efektywności", "Poprawne cyfry"
const std::vector<std::string>& columnTitles();

// The positions of the cells in rowTexts and rowTooltips.
enum TableColumn : std::size_t {
    kMethodColumn,
    kStatusColumn,
    kRootColumn,
    kValueColumn,
    kIterationsColumn,
    kEvaluationsColumn,
    kOrderColumn,
    kEfficiencyColumn,
    kDigitsColumn,
};

// The cells of a row: the status; the root with 17 significant digits and f
// there in the iteration tables' scientific form, where the row shows its
// point; the order with two decimals, or "liniowa, C ≈ 0,50" for an order
// within 0.1 of 1; the efficiency index order^(1/m), m the values of f per
// step; the digits with one decimal, "(bezwzgl.)" after digits of a root at
// 0; "—" where there is no value.
std::vector<std::string> rowTexts(const MethodRow& row, std::int32_t nmax, char decimalSeparator);

// Beside each cell of rowTexts, what it rests on or why it is "—"; empty
// where there is nothing to add.
std::vector<std::string> rowTooltips(const MethodRow& row, std::int32_t nmax, char decimalSeparator);

// "zbieżna", "poza [a, b]", "błąd obliczeń: dzielenie przez zero", ...
std::string statusText(const MethodRow& row);

// What happened, as rownania-cli's method rows say it; empty for a
// converged row.
std::string endText(const MethodRow& row, std::int32_t nmax);

// One cell of a method's iteration trace, as the iteration tables write it.
std::string stepCellText(const roots::IterationStep& step, roots::TraceColumn column, char decimalSeparator);
// "n", "x_n", "f(x_n)", "a_n", "b_n", "d_n"
const char* stepColumnTitle(roots::TraceColumn column);

// The table as tab-separated text, the column titles first, each line ended
// by "\n": the window's copy and rownania-cli --table.
std::string tabSeparated(const Comparison& comparison, char decimalSeparator);

// The problem's stopping rule, cap, starts and Newton's step as comment
// lines ("# kryterium stopu: |f(x_n)| ≤ eps"), as the CSV gives them after
// the function, p, a, b and eps; nothing when all are the program's own
// (|f(x_n)| ≤ eps, 10000, the middle and a, b, h = 0,01), so that such a
// CSV reads as it always has.
std::string problemSettingsComments(const ComparisonProblem& problem, char decimalSeparator);

// The table and every method's iterations in one CSV text: the problem as
// comment lines (as the iteration CSV starts), the table with its titles,
// an empty line, then one line per step (metoda, n, x_n, f(x_n),
// a_n, b_n, d_n, the cells a method does not have left empty). Fields are
// separated by ";" when the decimal separator is a comma, by "," otherwise,
// and quoted where they hold the separator; lines end in "\r\n".
std::string csv(const Comparison& comparison, char decimalSeparator);

// One CSV field: quoted (with doubled quotes) when it holds the field
// separator or a quote, as it is otherwise.
std::string csvField(const std::string& text, char field);

}  // namespace compare
