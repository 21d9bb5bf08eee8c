// The record of one command's iterations as the solve command fills it, and
// the texts every view makes of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/math/arithmetic_fault.h"
#include "core/roots/built_in_functions.h"
#include "core/roots/method.h"
#include "core/roots/problem_state.h"
#include "platform/number_text.h"
#include "solve/iteration_record.h"
#include "solve/iteration_text.h"
#include "solve/solve_command.h"
#include "tests/extended_values.h"
#include "tests/fault_of.h"
#include "tests/recording_view.h"

namespace {

const std::size_t kBisection = roots::methodIndex("bisection"), kNewton = roots::methodIndex("newton"),
                  kRegulaFalsi = roots::methodIndex("regula-falsi");
const std::size_t kMethods[] = {kBisection, kNewton, kRegulaFalsi};

// The recording view with a record of its own.
class RecordView : public RecordingView {
public:
    IterationRecord iterations;
    RecordView() { record = &iterations; }

    std::vector<std::size_t> counts() const {
        std::vector<std::size_t> c;
        for (std::size_t m : kMethods) c.push_back(iterations.steps(m).size());
        return c;
    }
    // How many rows the command wrote: each row starts with its root field.
    std::size_t rowsWritten() const {
        return std::count_if(events.begin(), events.end(), [](const std::string& e) {
            return e.rfind("Miejsce zerowe = ", 0) == 0 || e == "Nie znaleziono miejsca zerowego !";
        });
    }
};

class IterationRecordTest : public ::testing::Test {
protected:
    void SetUp() override {
        problem = ProblemState{};
        problem.f = f1;
    }
};

using Counts = std::vector<std::size_t>;

TEST_F(IterationRecordTest, OneCommandAtATime) {
    RecordView view;
    EXPECT_FALSE(view.iterations.hasCommand());

    RunSolveCommand(view);
    EXPECT_TRUE(view.iterations.hasCommand());
    EXPECT_EQ(view.counts(), (Counts{14, 3, 5}));
    EXPECT_EQ(view.iterations.steps(kBisection).back().x, 1.74615478515625);
    EXPECT_FALSE(view.iterations.faulted());
    EXPECT_EQ(view.iterations.a(), 1.0);
    EXPECT_EQ(view.iterations.b(), 4.0);
    EXPECT_EQ(view.iterations.f().plain(), f1);
    EXPECT_EQ(view.iterations.f().caption(), "f (x,p) = cos(p*x) + exp(-x)");

    // eps = 0: every method to the cap; Newton's and regula falsi's second
    // runs add nothing
    view.eps = "0";
    view.a = "4";  // reversed: the record holds the ordered interval
    view.b = "1";
    RunSolveCommand(view);
    EXPECT_EQ(view.counts(), (Counts{10000, 10000, 10000}));
    EXPECT_EQ(view.iterations.a(), 1.0);
    EXPECT_EQ(view.iterations.eps(), 0.0);

    // the next command drops the previous steps
    view.eps = "0,0001";
    view.index = 2;  // f3 on [1, 4]
    RunSolveCommand(view);
    EXPECT_EQ(view.counts(), (Counts{15, 5, 61}));
    EXPECT_EQ(view.iterations.commands(), 3u);

    // a rejected input runs no command: the record keeps the last one
    view.eps = "abc";
    RunSolveCommand(view);
    EXPECT_EQ(view.counts(), (Counts{15, 5, 61}));
    EXPECT_EQ(view.iterations.commands(), 3u);
}

TEST_F(IterationRecordTest, FaultKeepsTheStepsUpToItAndItsText) {
    struct Case {
        const char* name;
        std::string pText, b;
        Counts counts;
        std::optional<std::size_t> faultMethod;
        std::string text;
        int nestedRuns;
    };
    const Case cases[] = {
        // bisection to the cap, Newton divides by zero in its third step
        {"p0", "0", "4", {10000, 2, 0}, kNewton, "Floating point division by zero.", 0},
        // the same in the run nested inside the reading of p: it ends both
        {"nested_p0", "", "4", {10000, 2, 0}, kNewton, "Floating point division by zero.", 1},
        // overflow when b is stored: no step and no method
        {"overflow_before_plot", "1", "1e400", {0, 0, 0}, std::nullopt, "Floating point overflow.", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        problem = ProblemState{};
        problem.f = f1;
        RecordView view;
        view.pText = c.pText;
        view.b = c.b;
        EXPECT_TRUE(faultOf([&] { RunSolveCommand(view); }).has_value());
        EXPECT_EQ(view.runs, c.nestedRuns);
        EXPECT_EQ(view.counts(), c.counts);
        EXPECT_TRUE(view.iterations.faulted());
        EXPECT_EQ(view.iterations.faultText(), c.text);
        EXPECT_EQ(view.iterations.faultMethod(), c.faultMethod);
        EXPECT_EQ(view.iterations.methodRan(kRegulaFalsi), false);
    }
}

// A p text that is not an integer: the nested run fills the record, then the
// outer run, whose rows the window ends up showing, fills it again instead.
TEST_F(IterationRecordTest, NestedRunLeavesTheOuterRunsSteps) {
    RecordView view;
    view.pText = "-";
    view.index = 2;  // f3 with p = 0: exp(x) - 2, a root at ln 2
    view.a = "0";
    view.b = "1";
    RunSolveCommand(view);
    EXPECT_EQ(view.runs, 1);
    EXPECT_EQ(view.rowsWritten(), 6u);  // both runs wrote their rows
    EXPECT_EQ(view.iterations.p(), 0);
    for (std::size_t m : kMethods) {
        const auto& steps = view.iterations.steps(m);
        ASSERT_FALSE(steps.empty());
        for (std::size_t k = 0; k < steps.size(); ++k)
            EXPECT_EQ(steps[k].n, static_cast<std::int32_t>(k + 1));
    }
    EXPECT_EQ(view.field(ResultRow::RegulaFalsi, ResultColumn::Root),
              "Miejsce zerowe = " + numtext::rootText(view.iterations.steps(kRegulaFalsi).back().x, ','));
}

// The cap is the problem's nmax, so a larger cap is recorded in full.
TEST(IterationRecordBound, KeepsAtMostTheProblemsCapPerMethod) {
    for (const std::int32_t nmax : {10000, 12000, 3, 0}) {
        SCOPED_TRACE(nmax);
        IterationRecord record;
        record.beginCommand();
        record.setProblem({roots::builtInFunctions()[0], 1, 1, 4, 0, nmax});
        record.startMethod(kNewton);
        for (int n = 1; n <= 12005; ++n) record.add(kNewton, roots::IterationStep{n, 1.0, 0, 0, 0, 1});
        const std::size_t kept = static_cast<std::size_t>(std::max(nmax, 1));
        EXPECT_EQ(record.steps(kNewton).size(), kept);
        EXPECT_EQ(record.steps(kNewton).back().n, static_cast<std::int32_t>(kept));
        EXPECT_TRUE(record.steps(kBisection).empty());
    }
}

// A command with a larger cap: every method's iterations are in the record,
// not cut at 10000.
TEST_F(IterationRecordTest, RecordFollowsTheCapOfTheProblemState) {
    problem.nmax = 12000;
    RecordView view;
    view.eps = "0";
    RunSolveCommand(view);
    EXPECT_EQ(view.counts(), (Counts{12000, 12000, 12000}));
    EXPECT_EQ(view.field(ResultRow::Bisection, ResultColumn::Iterations), "Liczba iteracji n > 12000");
}

TEST(IterationText, ScientificFormat) {
    struct Case {
        Extended value;
        char separator;
        const char* text;
    };
    const Case cases[] = {
        {-literal("1.7708333e-5"), ',', "-1,77083E-05"},
        {Extended(2.5), ',', "2,50000E+00"},
        {Extended(2.5), '.', "2.50000E+00"},
        {Extended(0.0), ',', "0,00000E+00"},
        {Extended(2.0) / 3, '.', "6.66667E-01"},  // rounded to nearest, not cut
        {-literal("1e300"), ',', "-1,00000E+300"},
        {literal("1e-4000"), ',', "1,00000E-4000"},  // extended range
        {ext::infinity(), ',', "INF"},
        {-ext::infinity(), ',', "-INF"},
        {ext::quietNaN(), ',', "NAN"},
    };
    for (const Case& c : cases) EXPECT_EQ(itertext::scientificText(c.value, c.separator), c.text);
}

TEST_F(IterationRecordTest, TabSeparatedAndCsvTexts) {
    RecordView view;
    RunSolveCommand(view);
    const IterationRecord& record = view.iterations;

    // bisection's first and last rows, header first
    const std::string rows = itertext::tabSeparated(record, kBisection, {0, 13}, ',');
    EXPECT_EQ(rows,
              "n\tx_n\tf(x_n)\ta_n\tb_n\n"
              "1\t2,5\t" +
                  itertext::scientificText(f1(2.5, 1), ',') +
                  "\t1\t2,5\n"
                  "14\t1,74615478515625\t" +
                  itertext::scientificText(f1(1.74615478515625, 1), ',') +
                  "\t1,7459716796875\t1,74615478515625\n");
    EXPECT_EQ(itertext::tabSeparated(record, kNewton, {}, '.'), "n\tx_n\tf(x_n)\td_n\n");

    // one CSV of all three, the method first, a method's missing cells empty
    const std::string csv = itertext::csv(record, ',');
    std::vector<std::string> lines;
    for (std::size_t at = 0, end; (end = csv.find("\r\n", at)) != std::string::npos; at = end + 2)
        lines.push_back(csv.substr(at, end - at));
    // the problem as comment lines, then the header and the rows
    ASSERT_EQ(lines.size(), 5u + 1 + 14 + 3 + 5);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 6),
              (std::vector<std::string>{"# funkcja: f (x,p) = cos(p*x) + exp(-x)", "# p = 1", "# a = 1",
                                        "# b = 4", "# eps = 0,0001", "metoda;n;x_n;f(x_n);a_n;b_n;d_n"}));
    EXPECT_EQ(lines[6].substr(0, lines[6].find(';', 13)), "bisekcja;1;2,5");
    EXPECT_EQ(lines[20].rfind("newton;1;", 0), 0u);
    EXPECT_NE(lines[20].find(";;;"), std::string::npos);  // no a_n, b_n
    EXPECT_EQ(lines.back().rfind("regula-falsi;5;1,74616169570694;", 0), 0u);
    EXPECT_EQ(lines.back().back(), ';');  // no d_n
    const std::string point = itertext::csv(record, '.');
    EXPECT_NE(point.find("\r\n# eps = 0.0001\r\nmetoda,n,x_n,f(x"), std::string::npos);
}

// Column sizing: no row's text is longer than the texts the column is
// sized by, for a short table (every row) and a long one (one text per sign
// and decade), and a long table's bound is met by its widest row when that
// row has all 15 digits.
TEST(IterationText, WidestCellTextsBoundEveryRow) {
    const auto longest = [](const std::vector<std::string>& texts) {
        std::size_t n = 0;
        for (const std::string& t : texts) n = std::max(n, t.size());
        return n;
    };
    for (const std::size_t rows : {std::size_t{5}, std::size_t{2500}}) {
        std::vector<roots::IterationStep> steps;
        for (std::size_t k = 0; k < rows; ++k) {
            roots::IterationStep s;
            s.n = static_cast<std::int32_t>(k + 1);
            s.x = (k % 3 == 0 ? -0.789854959138912 : 2.5) * std::pow(10.0, static_cast<int>(k % 7) - 5);
            s.fx = (k % 2 ? -Extended(1.5) : Extended(3.25)) *
                   literal(("1e" + std::to_string(static_cast<int>(k % 250) - 120)).c_str());
            s.a = k % 5 == 0 ? 0.0 : 1234.5;
            s.b = k == 17 ? INFINITY : 1.74615478515625;
            s.d = k % 4 ? -Extended(0.5) : literal("1e-310");
            steps.push_back(s);
        }
        for (const itertext::Column column :
             {itertext::Column::N, itertext::Column::X, itertext::Column::Fx, itertext::Column::A,
              itertext::Column::B, itertext::Column::D}) {
            std::vector<std::string> all;
            for (const roots::IterationStep& s : steps) all.push_back(itertext::cellText(s, column, ','));
            const std::vector<std::string> bound = itertext::WidestCellTexts(steps, column, ',');
            EXPECT_LE(longest(all), longest(bound)) << rows << " rows, column " << static_cast<int>(column);
            if (column == itertext::Column::X || column == itertext::Column::Fx) {
                EXPECT_EQ(longest(all), longest(bound))
                    << rows << " rows, column " << static_cast<int>(column);
            }
            if (rows > 1000) {
                EXPECT_LT(bound.size(), rows / 4);  // not every row formatted
            }
        }
    }
}

}  // namespace
