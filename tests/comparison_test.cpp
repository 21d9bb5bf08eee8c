// The comparison of methods on a typed function: what each row says, the
// order and digits columns against a 256-bit reference root, the table's
// texts and the cancel path.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/expr/parser.h"
#include "core/expr/reference_root.h"
#include "core/math/math_library.h"
#include "core/roots/problem_state.h"
#include "core/roots/root_finders.h"
#include "core/roots/test_functions.h"
#include "platform/number_text.h"
#include "solve/comparison.h"

namespace {

using compare::Comparison;
using compare::ComparisonProblem;
using compare::RowEnd;

std::vector<const roots::Method*> allMethods() {
    std::vector<const roots::Method*> all;
    for (const roots::Method& m : roots::methods()) all.push_back(&m);
    return all;
}

ComparisonProblem problemOf(const std::string& text, std::int32_t p, double a, double b, double eps,
                            std::int32_t nmax = 10000) {
    return {std::make_shared<const expr::Program>(expr::compile(text)), p, a, b, eps, nmax};
}

const compare::MethodRow& row(const Comparison& c, const std::string& key) {
    for (const auto& r : c.rows)
        if (r.method->key == key) return r;
    throw std::logic_error(key);
}

TEST(Comparison, TheTextbookCubic) {
    const Comparison c = compare::runComparison(problemOf("x^3-2*x-5", 0, 2, 3, 1e-12), allMethods());
    ASSERT_EQ(c.rows.size(), roots::methods().size());
    for (const auto& r : c.rows) {
        SCOPED_TRACE(r.method->key);
        EXPECT_EQ(r.end, RowEnd::Converged);
        EXPECT_EQ(numtext::rootText(r.outcome.x, ',').substr(0, 14), "2,094551481542");
        ASSERT_TRUE(r.digits.has_value());
        EXPECT_GE(*r.digits, 11.0);
        EXPECT_LE(*r.digits, 19.3);
        EXPECT_EQ(r.reports, 0);
    }
    EXPECT_NEAR(*row(c, "bisection").order, 1.0, 0.05);
    EXPECT_NEAR(*row(c, "secant").order, 1.6, 0.25);
    EXPECT_NEAR(*row(c, "newton-exact").order, 2.0, 0.3);
    EXPECT_NEAR(*row(c, "halley").order, 3.0, 0.5);
    // a fixed relative step keeps the difference quotient off the derivative
    EXPECT_NEAR(*row(c, "newton").order, 1.0, 0.2);

    const std::vector<std::string> cells = compare::rowTexts(row(c, "bisection"), 10000, ',');
    ASSERT_EQ(cells.size(), 7u);
    EXPECT_EQ(cells[0], "Bisekcja");
    EXPECT_EQ(cells[3], std::to_string(row(c, "bisection").outcome.n));
    EXPECT_EQ(cells[4], std::to_string(row(c, "bisection").outcome.n + 1));
    EXPECT_EQ(cells[5], "1,00");
}

// The start-up problem, typed: the first three rows are the main window's.
TEST(Comparison, FirstThreeRowsAreTheMainWindows) {
    const Comparison c = compare::runComparison(problemOf("cos(p*x)+exp(-x)", 1, 4, 1, 0.0001), allMethods());
    EXPECT_EQ(c.problem.a, 1.0);  // put in order
    problem = ProblemState{};
    problem.p = 1;
    double x = 0;
    std::int32_t n = 0;
    Bisection(f1, 1, 4, 0.0001, x, n);
    const RootResult newton = Newton(f1, 1, 4, 0.0001);
    const RootResult falsi = RegulaFalsi(f1, 1, 4, 0.0001);
    const std::pair<double, std::int32_t> expected[] = {{x, n},
                                                        {newton[0], static_cast<std::int32_t>(newton[1])},
                                                        {falsi[0], static_cast<std::int32_t>(falsi[1])}};
    for (int i = 0; i < 3; ++i) {
        const std::vector<std::string> cells = compare::rowTexts(c.rows[i], 10000, ',');
        EXPECT_EQ(cells[1], numtext::rootText(expected[i].first, ','));
        EXPECT_EQ(cells[2], numtext::residualText(f1(expected[i].first, 1), ','));
        EXPECT_EQ(cells[3], std::to_string(expected[i].second));
    }
    EXPECT_EQ(compare::rowTexts(c.rows[0], 10000, ',')[1], "1,74615478515625");
    EXPECT_EQ(compare::rowTexts(c.rows[1], 10000, ',')[1], "1,74611574088437");
}

// One method's trouble never stops the others, and each row says what it was.
TEST(Comparison, RowsSayWhatHappened) {
    // 1 + exp(-x) has no root: the window's Newton divides by zero, false
    // position overflows, bisection reaches the cap; the new bracketing
    // methods see no sign change
    const Comparison c = compare::runComparison(problemOf("cos(p*x)+exp(-x)", 0, 1, 4, 0.0001), allMethods());
    ASSERT_EQ(c.rows.size(), 10u);
    const std::map<std::string, std::string> said = {
        {"bisection", "brak zbieżności po 10000 iteracjach"}, {"newton", "Floating point division by zero"},
        {"regula-falsi", "Floating point overflow"},          {"illinois", "brak zmiany znaku na [a, b]"},
        {"anderson-bjorck", "brak zmiany znaku na [a, b]"},   {"brent", "brak zmiany znaku na [a, b]"},
    };
    for (const auto& [key, text] : said) {
        const std::vector<std::string> cells = compare::rowTexts(row(c, key), 10000, ',');
        EXPECT_EQ(cells[1], text) << key;
        EXPECT_EQ(cells[2], "—") << key;
        EXPECT_EQ(cells[6], "—") << key;
    }
    EXPECT_EQ(row(c, "bisection").outcome.n, 10000);
    EXPECT_EQ(row(c, "newton").outcome.n, 3);

    // a flat middle: the tangent methods cannot step, the others go on
    const Comparison flat = compare::runComparison(problemOf("x^3+1", 0, -1, 1, 1e-12), allMethods());
    EXPECT_EQ(compare::rowTexts(row(flat, "newton-exact"), 10000, ',')[1], "pochodna równa zero");
    EXPECT_EQ(compare::rowTexts(row(flat, "halley"), 10000, ',')[1], "pochodna równa zero");
    EXPECT_EQ(row(flat, "steffensen").end, RowEnd::Converged);
    EXPECT_EQ(row(flat, "brent").end, RowEnd::Converged);
}

TEST(Comparison, ReportsAreCountedNotShown) {
    static int shown = 0;
    mathlib::setErrorReporter([](const std::string&) { ++shown; });
    const Comparison c = compare::runComparison(problemOf("exp(x)-2", 0, 0, 800, 1e-9), allMethods());
    mathlib::setErrorReporter(nullptr);
    EXPECT_EQ(shown, 0);
    EXPECT_GE(row(c, "regula-falsi").reports, 1);
    EXPECT_EQ(row(c, "brent").end, RowEnd::Converged);
}

TEST(Comparison, ReferenceRootAndDigits) {
    const auto cubic = expr::compile("x^3-2*x-5");
    // the root to 21 digits from the double next to it
    EXPECT_NEAR(*expr::correctDigitsNear(cubic, 0, 2.0945514815423265), 16.5, 0.5);
    EXPECT_NEAR(*expr::correctDigitsNear(cubic, 0, 2.0945), 4.6, 0.1);
    // nothing near a point far from every root
    EXPECT_FALSE(expr::correctDigitsNear(expr::compile("1+x^2"), 0, 3.0).has_value());
    // a double root, reached only slowly by the secant method, still counts
    const auto twice = expr::compile("(x-1)^2");
    EXPECT_NEAR(*expr::correctDigitsNear(twice, 0, 1.000001), 6.0, 0.1);
    // a root at zero: absolute
    EXPECT_NEAR(*expr::correctDigitsNear(expr::compile("sin(x)"), 0, 1e-9), 9.0, 0.1);
}

TEST(Comparison, TableTexts) {
    const Comparison c =
        compare::runComparison(problemOf("x^3-2*x-5", 0, 2, 3, 1e-12),
                               {roots::findMethod("bisection"), roots::findMethod("halley")});
    const std::string text = compare::tabSeparated(c, ',');
    EXPECT_EQ(text.substr(0, text.find('\n')),
              "Metoda\tMiejsce zerowe\tf(x)\tIteracje\tWartości f\tRząd zbieżności\tPoprawne cyfry");
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3);
    EXPECT_NE(text.find("\nHalley\t2,09455148154233\t"), std::string::npos) << text;

    const std::string csv = compare::csv(c, '.');
    EXPECT_EQ(csv.substr(0, csv.find("\r\n")),
              "Metoda,Miejsce zerowe,f(x),Iteracje,Wartości f,Rząd zbieżności,Poprawne cyfry");
    EXPECT_NE(csv.find("\r\n\r\nmetoda,n,x_n,f(x_n),a_n,b_n,d_n\r\n"), std::string::npos);
    EXPECT_NE(csv.find("\r\nbisekcja,1,2.5,"), std::string::npos);
    EXPECT_NE(csv.find("\r\nhalley,1,"), std::string::npos);
    // a text holding the field separator is quoted
    const Comparison none =
        compare::runComparison(problemOf("1+x^2", 0, -1, 2, 1e-12), {roots::findMethod("brent")});
    EXPECT_NE(compare::csv(none, '.').find("\"brak zmiany znaku na [a, b]\""), std::string::npos);
}

// A method that asks for the cancel while it runs, and one that must not run
// after it.
std::atomic<bool> cancelFlag{false};
int laterRuns = 0;

void cancellingRun(const roots::Problem&, const IterationObserver& observer, roots::Outcome& outcome) {
    for (std::int32_t n = 1; n <= 5; ++n) {
        if (n == 3) cancelFlag = true;
        outcome.n = n;
        observer(IterationStep{n, 1.0, 1.0L, 0, 0, 0});
    }
}
void laterRun(const roots::Problem&, const IterationObserver&, roots::Outcome&) { ++laterRuns; }

TEST(Comparison, CancelEndsTheRunAtTheNextPoint) {
    std::atomic<bool> cancel{true};
    EXPECT_THROW(compare::runComparison(problemOf("x^3-2*x-5", 0, 2, 3, 0), allMethods(), &cancel),
                 compare::Cancelled);

    const roots::Method cancelling{"c", "C", "c", roots::MethodKind::Open, {}, cancellingRun};
    const roots::Method later{"l", "L", "l", roots::MethodKind::Open, {}, laterRun};
    cancelFlag = false;
    EXPECT_THROW(compare::runComparison(problemOf("x", 0, 2, 3, 0), {&cancelling, &later}, &cancelFlag),
                 compare::Cancelled);
    EXPECT_EQ(laterRuns, 0);
    // without a cancel both run
    cancelFlag = false;
    const Comparison c = compare::runComparison(problemOf("x", 0, 2, 3, 0), {&cancelling, &later});
    EXPECT_EQ(c.rows[0].steps.size(), 5u);
    EXPECT_EQ(laterRuns, 1);
}

}  // namespace
