// The solve command driven through a view that records what it is told.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/math/arithmetic_fault.h"
#include "core/math/math_library.h"
#include "core/roots/problem_state.h"
#include "platform/number_text.h"
#include "solve/iteration_record.h"
#include "solve/solve_command.h"
#include "tests/fault_of.h"
#include "tests/recording_view.h"

namespace {

using Kind = ArithmeticFault::Kind;

class SolveCommand : public ::testing::Test {
protected:
    // Each test starts from a fresh ProblemState with f1. Tests read the shared problem after a
    // run, and some change it (the p, the function, the sentinels), so without this reset one
    // test's state would leak into the next.
    void SetUp() override {
        problem = ProblemState{};
        problem.f = f1;
    }
};

// Lists the events of a default run: the series is cleared and repainted, then each row gives its
// root, residual and iteration count, in the order bisection (14), Newton (3), regula falsi (5).
// Only commas are swapped for the separator, so the iteration lines are the same either way.
std::vector<std::string> startUpRows(char sep) {
    auto s = [sep](std::string t) {
        for (char& c : t)
            if (c == ',') c = sep;
        return t;
    };
    return {"clear",
            "repaint",
            s("Miejsce zerowe = 1,74615478515625"),
            s("-0,0000177"),
            "Liczba iteracji = 14",
            s("Miejsce zerowe = 1,74611574088437"),
            s("0,0000276"),
            "Liczba iteracji = 3",
            s("Miejsce zerowe = 1,74616169570694"),
            s("-0,0000257"),
            "Liczba iteracji = 5"};
}

TEST_F(SolveCommand, StartUpValuesWithEitherSeparator) {
    for (char sep : {',', '.'}) {
        SCOPED_TRACE(sep);
        RecordingView view;
        view.separator = sep;
        // The tolerance text is written with the same separator as the view, so both passes read
        // 0.0001.
        view.eps = sep == ',' ? "0,0001" : "0.0001";
        RunSolveCommand(view);
        EXPECT_EQ(view.events, startUpRows(sep));
        // The step is (4 - 1) / 100 = 0.03. Summed 100 times from 1, it reaches 3.999999999999988,
        // which is still below b, so that sample is drawn and b itself is not.
        ASSERT_EQ(view.samples.size(), 101u);
        EXPECT_EQ(view.samples.front().x, 1.0);
        EXPECT_DOUBLE_EQ(view.samples.back().x, 3.999999999999988);
        EXPECT_LT(view.samples.back().x, 4.0);
        EXPECT_DOUBLE_EQ(view.samples.front().y, 1.0 * std::cos(1.0) + std::exp(-1.0));
        // The stored n is 5, the same as the last row's iteration count.
        EXPECT_EQ(problem.n, 5);
        EXPECT_EQ(problem.a, 1.0);
        EXPECT_EQ(problem.b, 4.0);
        EXPECT_EQ(problem.eps, 0.0001);
        EXPECT_EQ(problem.p, 1);
    }
}

TEST_F(SolveCommand, SamplesNeverPassB) {
    struct Case {
        std::string a, b;
        std::size_t count;
        double last;
    };
    // [0, 1]: the 100th sum of the step lies just above 1, so 1 is not sampled
    for (const Case& c : {Case{"0", "1", 100, 0.9900000000000007}, Case{"1", "4", 101, 3.999999999999988}}) {
        RecordingView view;
        view.a = c.a;
        view.b = c.b;
        RunSolveCommand(view);
        ASSERT_EQ(view.samples.size(), c.count) << c.a << ".." << c.b;
        EXPECT_DOUBLE_EQ(view.samples.back().x, c.last);
        // The samples must rise strictly, with no repeated x.
        for (std::size_t i = 1; i < view.samples.size(); ++i)
            EXPECT_GT(view.samples[i].x, view.samples[i - 1].x);
    }
}

// Ends given in reverse are stored swapped, so the plot, the rows and the stored a and b match the
// ordered run.
TEST_F(SolveCommand, ReversedIntervalGivesTheSameResults) {
    RecordingView ordered, reversed;
    reversed.a = "4";
    reversed.b = "1";
    RunSolveCommand(ordered);
    RunSolveCommand(reversed);
    EXPECT_EQ(reversed.events, ordered.events);
    ASSERT_EQ(reversed.samples.size(), ordered.samples.size());
    for (std::size_t i = 0; i < ordered.samples.size(); ++i)
        EXPECT_EQ(reversed.samples[i].x, ordered.samples[i].x);
    EXPECT_EQ(problem.a, 1.0);
    EXPECT_EQ(problem.b, 4.0);
}

TEST_F(SolveCommand, BadNumberTextShowsOneBoxAndChangesNothing) {
    struct Case {
        std::string a, b, eps;
    };
    // Texts that are rejected: an empty field, blanks only, letters, a lone minus, a space inside
    // the digits, and "1.5" while the view's separator is the default comma.
    const Case cases[] = {{"", "4", "0,0001"},   {"1", "abc", "0,0001"}, {"1", "4", ""},
                          {"x", "y", "z"},       {"1.5", "4", "0,0001"}, {"1", "1 000", "0,0001"},
                          {"  ", "4", "0,0001"}, {"1", "4", "-"}};
    for (const Case& c : cases) {
        RecordingView view;
        view.a = c.a;
        view.b = c.b;
        view.eps = c.eps;
        // a, n and the Newton root field hold sentinel values. A rejected field must leave all
        // three as they are, and the command must only show the message box and move the focus.
        problem.a = 7;
        problem.n = 42;
        view.fields[{ResultRow::Newton, ResultColumn::Root}] = "Edit1";
        RunSolveCommand(view);
        EXPECT_EQ(view.events, (std::vector<std::string>{"box:Podaj liczby w okienkach ", "focus LE1"}))
            << c.a << '|' << c.b << '|' << c.eps;
        EXPECT_EQ(view.field(ResultRow::Newton, ResultColumn::Root), "Edit1");
        EXPECT_EQ(problem.a, 7.0);
        EXPECT_EQ(problem.n, 42);
    }
}

// "," alone reads as 0, so the interval becomes [0, 4]. Index 2 selects f3.
TEST_F(SolveCommand, LoneSeparatorReadsAsZero) {
    RecordingView view;
    view.a = ",";
    view.index = 2;  // f3 with p = 1 has its root near 1.1462 inside [0, 4]
    RunSolveCommand(view);
    EXPECT_EQ(problem.a, 0.0);
    EXPECT_EQ(view.samples.front().x, 0.0);
    EXPECT_EQ(view.field(ResultRow::Bisection, ResultColumn::Root).rfind("Miejsce zerowe = 1,146", 0), 0u);
}

TEST_F(SolveCommand, NumberBeyondDoubleRangeEndsTheCommandBeforeThePlot) {
    RecordingView view;
    view.a = "2";
    // 1e400 is beyond the double range, so reading b raises an overflow fault. Before that, a is
    // already stored as 2, while b keeps its old 9 and the view is left untouched.
    view.b = "1e400";
    problem.b = 9;
    view.fields[{ResultRow::Bisection, ResultColumn::Root}] = "Miejsce zerowe = ????";
    EXPECT_EQ(faultOf([&] { RunSolveCommand(view); }), Kind::Overflow);
    EXPECT_TRUE(view.events.empty());  // not even the series was cleared
    EXPECT_EQ(problem.a, 2.0);
    EXPECT_EQ(problem.b, 9.0);
    EXPECT_EQ(view.field(ResultRow::Bisection, ResultColumn::Root), "Miejsce zerowe = ????");
}

TEST_F(SolveCommand, ZeroToleranceReportsNoRootInEveryRow) {
    RecordingView view;
    // With a tolerance of 0 no rule is met, so every method runs to its cap and every row shows
    // the texts for no root found.
    view.eps = "0";
    RunSolveCommand(view);
    for (ResultRow row : {ResultRow::Bisection, ResultRow::Newton, ResultRow::RegulaFalsi}) {
        EXPECT_EQ(view.field(row, ResultColumn::Root), "Nie znaleziono miejsca zerowego !");
        EXPECT_EQ(view.field(row, ResultColumn::Residual), "-------------");
        EXPECT_EQ(view.field(row, ResultColumn::Iterations), "Liczba iteracji n > 10000");
    }
}

TEST_F(SolveCommand, FaultKeepsTheRowsAlreadyWritten) {
    // 1 + exp(-x) has no root: bisection reports none, Newton divides by zero
    RecordingView view;
    // A p text of "0" sets p to 0, which gives the function 1 + exp(-x).
    view.pText = "0";
    view.fields[{ResultRow::Newton, ResultColumn::Root}] = "Edit1";
    view.fields[{ResultRow::RegulaFalsi, ResultColumn::Iterations}] = "Edit5";
    EXPECT_EQ(faultOf([&] { RunSolveCommand(view); }), Kind::DivisionByZero);
    // Bisection finished, so its row is kept. Newton faults before writing anything, so its field
    // and the regula falsi field keep their old texts, and the plot was already drawn.
    EXPECT_EQ(view.field(ResultRow::Bisection, ResultColumn::Root), "Nie znaleziono miejsca zerowego !");
    EXPECT_EQ(view.field(ResultRow::Bisection, ResultColumn::Iterations), "Liczba iteracji n > 10000");
    EXPECT_EQ(view.field(ResultRow::Newton, ResultColumn::Root), "Edit1");
    EXPECT_EQ(view.field(ResultRow::RegulaFalsi, ResultColumn::Iterations), "Edit5");
    EXPECT_EQ(view.samples.size(), 101u);
}

TEST_F(SolveCommand, NonIntegerPRunsTheCommandOnceMoreInside) {
    // Each of these texts is not an integer.
    for (std::string text : {"", "-", "+", "1,5", "abc"}) {
        SCOPED_TRACE(text);
        // With f1 the nested run with p = 0 fails in Newton: that one fault
        // ends both runs.
        RecordingView failing;
        failing.pText = text;
        EXPECT_EQ(faultOf([&] { RunSolveCommand(failing); }), Kind::DivisionByZero);
        // The p field is rewritten to "0".
        EXPECT_EQ(failing.pText, "0");
        EXPECT_EQ(failing.runs, 1);
        // A single clear means the nested run with p = 0 faults before the outer run reaches its
        // own clear.
        EXPECT_EQ(std::count(failing.events.begin(), failing.events.end(), "clear"), 1);
        EXPECT_EQ(failing.field(ResultRow::Bisection, ResultColumn::Root),
                  "Nie znaleziono miejsca zerowego !");

        // With f3 both runs finish and leave the state of p = 0.
        RecordingView passing;
        passing.pText = text;
        passing.index = 2;
        RunSolveCommand(passing);
        RecordingView zero;
        zero.pText = "0";
        zero.index = 2;
        RunSolveCommand(zero);
        // Two clears: the nested run and the outer run both finish. The rows they leave are those
        // of a run made with p = 0 directly.
        EXPECT_EQ(std::count(passing.events.begin(), passing.events.end(), "clear"), 2);
        EXPECT_EQ(passing.fields, zero.fields);
        EXPECT_EQ(problem.p, 0);
    }
}

TEST_F(SolveCommand, SamplingStopsWhereTheStepCannotMoveX) {
    struct Case {
        std::string a, b;
        std::size_t count;
    };
    // equal ends: a step of 0; 1e16 apart by 2: a step of 0.02 is lost against x
    for (const Case& c : {Case{"2", "2", 1}, Case{"1e16", "10000000000000002", 1}}) {
        RecordingView view;
        view.a = c.a;
        view.b = c.b;
        view.index = 3;
        // f4 has no root here; the methods may fault, the plot is done first
        faultOf([&] { RunSolveCommand(view); });
        EXPECT_EQ(view.samples.size(), c.count) << c.a;
        EXPECT_EQ(view.samples.front().x, problem.a);
    }
}

TEST_F(SolveCommand, FunctionChoiceAndUnknownIndex) {
    const TestFunction functions[] = {f1, f2, f3, f4};
    // Indexes 0 to 3 select f1 to f4 in that order.
    for (int i = 0; i < 4; ++i) {
        RecordingView view;
        view.index = i;
        RunSolveCommand(view);
        EXPECT_EQ(problem.f, functions[i]);
    }
    // any other index keeps the current function (f4 from the last run)
    RecordingView view;
    view.index = 9;
    RunSolveCommand(view);
    EXPECT_EQ(problem.f, f4);
    // f4 stayed selected, and on [1, 4] bisection takes 16 iterations with it.
    EXPECT_EQ(view.field(ResultRow::Bisection, ResultColumn::Iterations), "Liczba iteracji = 16");
}

TEST_F(SolveCommand, RecordHoldsEveryIterationOfTheShownRuns) {
    IterationRecord record;
    RecordingView view;
    // The record collects each step of each method.
    view.record = &record;
    RunSolveCommand(view);
    const ResultRow rows[] = {ResultRow::Bisection, ResultRow::Newton, ResultRow::RegulaFalsi};
    const std::size_t counts[] = {14, 3, 5};
    for (int i = 0; i < 3; ++i) {
        const auto& steps = record.steps(rows[i]);
        ASSERT_EQ(steps.size(), counts[i]) << i;
        for (std::size_t k = 0; k < steps.size(); ++k)
            EXPECT_EQ(steps[k].n, static_cast<std::int32_t>(k + 1));
        // the last step is the one the row's root comes from
        EXPECT_EQ(view.field(rows[i], ResultColumn::Root),
                  "Miejsce zerowe = " + numtext::rootText(steps.back().x, ','));
    }
}

// This list sits at file scope so that both the reporter lambda, which captures nothing, and
// CountingView::repaintSeries can reach it.
std::vector<std::string> reports;

TEST_F(SolveCommand, NewtonAndRegulaFalsiRunTwice) {
    // f3 on [1, 710]: f(710) overflows exp and is reported. False position
    // evaluates f(b) once per run and then stalls at a until the cap, so its
    // two runs give exactly two reports after the plot.
    reports.clear();
    mathlib::setErrorReporter([](const std::string& text) { reports.push_back(text); });
    struct CountingView : RecordingView {
        std::size_t reportsAfterPlot = 0;
        // The report count is snapshotted when the series is repainted. The difference from the
        // final count is then the reports raised by the methods alone.
        void repaintSeries() override { reportsAfterPlot = reports.size(); }
    } view;
    view.b = "710";
    view.index = 2;
    RunSolveCommand(view);
    // The reporter is removed so that later tests do not push into reports.
    mathlib::setErrorReporter(nullptr);
    EXPECT_EQ(view.field(ResultRow::RegulaFalsi, ResultColumn::Root), "Nie znaleziono miejsca zerowego !");
    EXPECT_EQ(reports.size() - view.reportsAfterPlot, 2u);
    EXPECT_EQ(view.field(ResultRow::Newton, ResultColumn::Root).rfind("Miejsce zerowe = 1,146", 0), 0u);
}

TEST_F(SolveCommand, StartUpPlotRunsNoMethod) {
    RecordingView view;
    // Only plots the start-up problem: no event is recorded, the step is (4 - 1) / 100 = 0.03
    // giving 101 samples, and p stays 1.
    LoadStartUpProblem(view);
    EXPECT_TRUE(view.events.empty());
    EXPECT_EQ(view.samples.size(), 101u);
    EXPECT_EQ(problem.step, 0.03);
    EXPECT_EQ(problem.p, 1);
}

}  // namespace
