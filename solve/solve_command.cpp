#include "solve/solve_command.h"

#include <cmath>
#include <cstdint>
#include <exception>
#include <utility>

#include "core/math/checked_arith.h"
#include "core/roots/built_in_functions.h"
#include "core/roots/problem_state.h"
#include "core/roots/root_finders.h"
#include "platform/exception_report.h"
#include "platform/number_text.h"
#include "solve/iteration_record.h"

namespace {

const char* const kInputError = "Podaj liczby w okienkach ";
const char* const kRootPrefix = "Miejsce zerowe = ";
const char* const kCountPrefix = "Liczba iteracji = ";
const char* const kNoRoot = "Nie znaleziono miejsca zerowego !";
const char* const kNoResidual = "-------------";
const char* const kCapPrefix = "Liczba iteracji n > ";

double readNumber(const std::string& text, char separator) {
    return ext::toDouble(numtext::textToFloat(text, separator));
}

// a, b and eps are stored one by one, so a value too large for a double
// leaves its own field and the later ones as they were.
void readProblem(SolveView& view) {
    const char separator = view.decimalSeparator();
    problem.a = readNumber(view.intervalStartText(), separator);
    problem.b = readNumber(view.intervalEndText(), separator);
    problem.eps = readNumber(view.toleranceText(), separator);
    // May run the whole command once more, inside this call (see SolveView).
    problem.p = view.readP();
}

// Puts the interval in order and gives the sampling step of the plot.
double orderIntervalAndStep() {
    if (problem.a > problem.b) std::swap(problem.a, problem.b);
    return ext::toDouble(
        ext::mul(ext::sub(problem.b, problem.a), ext::fromBits({0xa3d70a3d70a3d70a, 0x3ff8}) /* 0.01 */));
}

// Fields in the order root, residual, iterations.
void writeRow(SolveView& view, ResultRow row, double root, std::int32_t n) {
    if (n == problem.nmax) {
        view.setResultText(row, ResultColumn::Root, kNoRoot);
        view.setResultText(row, ResultColumn::Residual, kNoResidual);
        view.setResultText(row, ResultColumn::Iterations, kCapPrefix + std::to_string(problem.nmax));
        return;
    }
    const char separator = view.decimalSeparator();
    view.setResultText(row, ResultColumn::Root, kRootPrefix + numtext::rootText(root, separator));
    view.setResultText(row, ResultColumn::Residual,
                       numtext::residualText(problem.f(root, problem.p), separator));
    view.setResultText(row, ResultColumn::Iterations, kCountPrefix + std::to_string(n));
}

// The observer of a method's first run: its steps go into the view's record.
roots::IterationObserver observerFor(SolveView& view, ResultRow row) {
    IterationRecord* const record = view.iterationRecord();
    if (!record) return {};
    const std::size_t method = MethodOfRow(row);
    record->startMethod(method);
    return [record, method](const roots::IterationStep& step) { record->add(method, step); };
}

using VectorMethod = RootResult (*)(TestFunction, double, double, double, const roots::IterationObserver&);

// Newton and false position run twice with the same arguments: the root is
// taken from the first run and the count from the second.
void runVectorRow(SolveView& view, ResultRow row, VectorMethod method) {
    const double a = problem.a, b = problem.b, eps = problem.eps;
    const double root = method(problem.f, a, b, eps, observerFor(view, row)).at(0);
    problem.n = static_cast<std::int32_t>(std::floor(method(problem.f, a, b, eps, {}).at(1)));
    writeRow(view, row, root, problem.n);
}

}  // namespace

bool InputsInvalid(SolveView& view) {
    const char separator = view.decimalSeparator();
    try {
        numtext::textToFloat(view.intervalStartText(), separator);
        numtext::textToFloat(view.intervalEndText(), separator);
        numtext::textToFloat(view.toleranceText(), separator);
        return false;
    } catch (const std::exception&) {
        view.showInputError(kInputError);
        view.focusIntervalStart();
        return true;
    }
}

void PlotFunction(SolveView& view, TestFunction f, int p, double a, double b, double step) {
    double x = a;
    while (x <= b) {
        view.addSample(x, ext::toDouble(f(x, p)));
        const double next = ext::toDouble(ext::add(x, step));
        // A zero step, or one too small to move x, would sample x for ever:
        // that point is plotted once.
        if (!(next > x)) break;
        x = next;
    }
}

namespace {

void solve(SolveView& view) {
    readProblem(view);
    view.clearSeries();
    const double step = orderIntervalAndStep();

    const auto functions = roots::builtInFunctions();
    const int index = view.functionIndex();
    if (index >= 0 && static_cast<std::size_t>(index) < functions.size())
        problem.f = functions[static_cast<std::size_t>(index)].plain();
    if (IterationRecord* const record = view.iterationRecord()) {
        const roots::Function* const builtIn = roots::findBuiltInFunction(problem.f);
        record->setProblem({builtIn ? *builtIn : roots::Function(problem.f), problem.p, problem.a, problem.b,
                            problem.eps, problem.nmax});
    }

    PlotFunction(view, problem.f, problem.p, problem.a, problem.b, step);
    view.repaintSeries();

    double root = 0;
    Bisection(problem.f, problem.a, problem.b, problem.eps, root, problem.n,
              observerFor(view, ResultRow::Bisection));
    writeRow(view, ResultRow::Bisection, root, problem.n);
    runVectorRow(view, ResultRow::Newton, Newton);
    runVectorRow(view, ResultRow::RegulaFalsi, RegulaFalsi);
}

}  // namespace

void RunSolveCommand(SolveView& view) {
    if (InputsInvalid(view)) return;

    IterationRecord* const record = view.iterationRecord();
    if (!record) return solve(view);
    record->beginCommand();
    try {
        solve(view);
    } catch (const std::exception& e) {
        record->fail(ExceptionReportText(e.what()));
        throw;
    } catch (...) {
        record->fail(ExceptionReportText(""));
        throw;
    }
}

void LoadStartUpProblem(SolveView& view) {
    if (!InputsInvalid(view)) readProblem(view);
    problem.step = orderIntervalAndStep();
    PlotFunction(view, problem.f, problem.p, problem.a, problem.b, problem.step);
}
