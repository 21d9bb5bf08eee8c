// The comparison of methods on a typed function: what each row says, the
// order and digits columns against a 256-bit reference root, the table's
// texts and the cancel path.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/expr/parser.h"
#include "core/expr/reference_evaluator.h"
#include "core/expr/reference_number.h"
#include "core/expr/reference_root.h"
#include "core/math/math_library.h"
#include "core/roots/problem_state.h"
#include "core/roots/root_finders.h"
#include "core/roots/test_functions.h"
#include "platform/number_text.h"
#include "solve/comparison.h"
#include "solve/iteration_text.h"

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

double numberIn(std::string text) {
    for (char& c : text)
        if (c == ',') c = '.';
    return std::strtod(text.c_str(), nullptr);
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
    EXPECT_NEAR(row(c, "bisection").fit.rate, 0.5, 0.03);
    EXPECT_NEAR(*row(c, "secant").order, 1.618, 0.1);
    EXPECT_NEAR(*row(c, "illinois").order, 1.442, 0.1);
    EXPECT_NEAR(*row(c, "newton-exact").order, 2.0, 0.05);
    EXPECT_NEAR(*row(c, "steffensen").order, 2.0, 0.05);
    // a fixed relative step keeps the difference quotient off the derivative
    EXPECT_NEAR(*row(c, "newton").order, 1.0, 0.05);
    // Halley is at the rounding level after two steps
    EXPECT_FALSE(row(c, "halley").order.has_value());
    EXPECT_EQ(row(c, "halley").orderReason, "za mało kroków");

    const std::vector<std::string> cells = compare::rowTexts(row(c, "bisection"), 10000, ',');
    ASSERT_EQ(cells.size(), compare::columnTitles().size());
    EXPECT_EQ(cells[0], "Bisekcja");
    EXPECT_EQ(cells[1], "zbieżna");
    EXPECT_EQ(cells[2], "2,0945514815423394");
    EXPECT_EQ(cells[3], "1,42833E-13");
    EXPECT_EQ(cells[4], std::to_string(row(c, "bisection").outcome.n));
    EXPECT_EQ(cells[5], std::to_string(row(c, "bisection").outcome.n + 1));
    EXPECT_EQ(cells[6], "liniowa, C ≈ 0,50");
    EXPECT_EQ(cells[7], "1,00");  // a linear run's index is 1: its rate C tells more
    EXPECT_EQ(cells[8], "14,2");
    // the efficiency index: the order to the power of one over the values per step
    const std::vector<std::string> newton = compare::rowTexts(row(c, "newton-exact"), 10000, ',');
    EXPECT_EQ(newton[6], "2,00");
    EXPECT_EQ(newton[7], "1,41");
    const std::vector<std::string> halley = compare::rowTexts(row(c, "halley"), 10000, ',');
    EXPECT_EQ(halley[6], "—");
    EXPECT_EQ(halley[7], "—");
    EXPECT_EQ(compare::rowTooltips(row(c, "halley"), 10000, ',')[6], "za mało kroków");
}

// The values of f a method takes per step, as its entry says, are what its
// runs take: the evaluations grow by that many with every step.
TEST(Comparison, EvaluationsPerStepAreTheRunsOwn) {
    for (const double eps : {1e-6, 1e-12}) {
        const Comparison c = compare::runComparison(problemOf("x^3-2*x-5", 0, 2, 3, eps), allMethods());
        const Comparison c2 = compare::runComparison(problemOf("cos(x)-x", 0, 0, 1, eps), allMethods());
        for (const Comparison* run : {&c, &c2})
            for (const auto& r : run->rows) {
                SCOPED_TRACE(r.method->key);
                const std::int64_t perStep = r.method->evaluationsPerStep;
                // the start costs at most as much as two steps
                const std::int64_t start = r.outcome.evaluations - perStep * r.outcome.n;
                EXPECT_GE(start, 1);
                EXPECT_LE(start, 3);
                EXPECT_GT(r.outcome.n, 1);
            }
    }
    // and over two runs of different lengths the difference is exact
    for (const roots::Method& m : roots::methods()) {
        SCOPED_TRACE(m.key);
        const Comparison shortRun = compare::runComparison(problemOf("x^3-2*x-5", 0, 2, 3, 1e-3), {&m});
        const Comparison longRun = compare::runComparison(problemOf("x^3-2*x-5", 0, 2, 3, 1e-13), {&m});
        const auto& s = shortRun.rows[0].outcome;
        const auto& l = longRun.rows[0].outcome;
        ASSERT_GT(l.n, s.n);
        EXPECT_EQ(l.evaluations - s.evaluations, m.evaluationsPerStep * (l.n - s.n));
    }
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
        EXPECT_EQ(cells[1], "zbieżna");
        // 17 significant digits: the very double of the main window's run
        EXPECT_EQ(numberIn(cells[2]), expected[i].first);
        EXPECT_EQ(cells[3], itertext::scientificText(f1(expected[i].first, 1), ','));
        EXPECT_EQ(cells[4], std::to_string(expected[i].second));
    }
    EXPECT_EQ(compare::rowTexts(c.rows[0], 10000, ',')[2], "1,74615478515625");
    EXPECT_EQ(compare::rowTexts(c.rows[1], 10000, ',')[2], "1,7461157408843695");
}

// One method's trouble never stops the others, and each row says what it was.
TEST(Comparison, RowsSayWhatHappened) {
    // 1 + exp(-x) has no root: every bracketing method says there is no sign
    // change (bisection after reaching the cap, false position after an
    // overflow), the window's Newton divides by zero
    const Comparison c = compare::runComparison(problemOf("cos(p*x)+exp(-x)", 0, 1, 4, 0.0001), allMethods());
    ASSERT_EQ(c.rows.size(), roots::methods().size());
    const std::map<std::string, std::string> said = {
        {"bisection", "brak zmiany znaku na [a, b]"},       {"newton", "błąd obliczeń: dzielenie przez zero"},
        {"regula-falsi", "brak zmiany znaku na [a, b]"},    {"illinois", "brak zmiany znaku na [a, b]"},
        {"anderson-bjorck", "brak zmiany znaku na [a, b]"}, {"brent", "brak zmiany znaku na [a, b]"},
    };
    for (const auto& [key, text] : said) {
        const std::vector<std::string> cells = compare::rowTexts(row(c, key), 10000, ',');
        const std::vector<std::string> tips = compare::rowTooltips(row(c, key), 10000, ',');
        EXPECT_EQ(cells[1], text) << key;
        EXPECT_EQ(cells[2], "—") << key;
        EXPECT_EQ(cells[6], "—") << key;
        EXPECT_EQ(cells[8], "—") << key;
        EXPECT_FALSE(tips[6].empty()) << key;
        EXPECT_FALSE(tips[8].empty()) << key;
    }
    EXPECT_NE(compare::rowTooltips(row(c, "regula-falsi"), 10000, ',')[1].find("Floating point overflow"),
              std::string::npos);
    EXPECT_EQ(row(c, "bisection").outcome.n, 10000);
    EXPECT_EQ(row(c, "newton").outcome.n, 3);

    // a flat middle: the tangent methods cannot step, the others go on
    const Comparison flat = compare::runComparison(problemOf("x^3+1", 0, -1, 1, 1e-12), allMethods());
    for (const char* key : {"newton-exact", "halley"}) {
        EXPECT_EQ(compare::rowTexts(row(flat, key), 10000, ',')[1], "brak zbieżności") << key;
        EXPECT_EQ(compare::rowTooltips(row(flat, key), 10000, ',')[1], "pochodna równa zero") << key;
    }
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
    // also from a subnormal point, where a relative step is 0
    EXPECT_EQ(expr::correctDigitsNear(expr::compile("sin(x)"), 0, 5e-324), roots::kMaxCorrectDigits);
    // odd multiple roots from a 256-bit bracket
    EXPECT_NEAR(*expr::correctDigitsNear(expr::compile("(x-1)^3"), 0, 1.0001), 4.0, 0.01);
    EXPECT_NEAR(*expr::correctDigitsNear(expr::compile("(x-1)^5"), 0, 0.999), 3.0, 0.01);
    // a pole is a sign change but no root
    EXPECT_FALSE(expr::correctDigitsNear(expr::compile("tan(x)"), 0, 1.5707963267948966).has_value());
    EXPECT_FALSE(expr::correctDigitsNear(expr::compile("1/(x-2)"), 0, 2.0000001).has_value());

    struct Multiple {
        const char* text;
        double x;
        int k;
    };
    for (const Multiple m :
         {Multiple{"x^3-2*x-5", 2.09, 1}, Multiple{"(x-1)^2", 1.001, 2}, Multiple{"(x-1)^3", 1.001, 3},
          Multiple{"(x-1)^5*exp(x)", 1.001, 5}, Multiple{"sin(x)", 1e-9, 1}}) {
        const auto f = expr::compile(m.text);
        const auto root = expr::referenceRoot(f, 0, m.x);
        ASSERT_TRUE(root) << m.text;
        EXPECT_EQ(expr::rootMultiplicity(f, 0, *root), m.k) << m.text;
    }
}

TEST(Comparison, TableTexts) {
    const Comparison c =
        compare::runComparison(problemOf("x^3-2*x-5", 0, 2, 3, 1e-12),
                               {roots::findMethod("bisection"), roots::findMethod("halley")});
    const std::string text = compare::tabSeparated(c, ',');
    EXPECT_EQ(text.substr(0, text.find('\n')),
              "Metoda\tStan\tMiejsce zerowe\tf(x)\tIteracje\tWartości f\tRząd zbieżności\tIndeks "
              "efektywności\tPoprawne cyfry");
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3);
    EXPECT_NE(text.find("\nHalley\tzbieżna\t2,0945514815423265\t-9,11597E-16\t3\t12\t—\t—\t16,4\n"),
              std::string::npos)
        << text;

    // the CSV starts with the problem, as the iteration CSV does
    const std::string csv = compare::csv(c, '.');
    const std::string head = "# funkcja: x^3-2*x-5\r\n# p = 0\r\n# a = 2\r\n# b = 3\r\n# eps = 1E-12\r\n";
    EXPECT_EQ(csv.substr(0, head.size()), head);
    EXPECT_EQ(
        csv.substr(head.size(), csv.find("\r\n", head.size()) - head.size()),
        "Metoda,Stan,Miejsce zerowe,f(x),Iteracje,Wartości f,Rząd zbieżności,Indeks efektywności,Poprawne "
        "cyfry");
    EXPECT_NE(csv.find("\r\nHalley,zbieżna,2.0945514815423265,-9.11597E-16,"), std::string::npos);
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

void cancellingRun(const roots::Problem&, const roots::IterationObserver& observer, roots::Outcome& outcome) {
    for (std::int32_t n = 1; n <= 5; ++n) {
        if (n == 3) cancelFlag = true;
        outcome.n = n;
        observer(roots::IterationStep{n, 1.0, 1.0L, 0, 0, 0});
    }
}
void laterRun(const roots::Problem&, const roots::IterationObserver&, roots::Outcome&) { ++laterRuns; }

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

// Without its steps a run says everything it says with them: every cell
// and tooltip, the outcome and the last step; only the steps themselves
// are left out. The problems run to the cap (the order then comes from the
// points up to the rounding level), converge, fault, or lack a sign change.
TEST(Comparison, WithoutStepsEveryRowSaysTheSame) {
    struct Case {
        const char* text;
        double a, b, eps;
        std::int32_t nmax;
    };
    const Case cases[] = {
        {"x^3-2*x-5", 2, 3, 0, 20000}, {"x^3-2*x-5", 2, 3, 1e-12, 10000},
        {"(x-1)^3", 0, 3, 0, 10000},   {"cos(p*x)+exp(-x)", 1, 4, 0, 10000},
        {"1/x", -1, 2, 0, 10000},      {"x^2+1", -1, 2, 1e-6, 10000},
        {"ln(x)", -1, 2, 0, 10000},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        ComparisonProblem kept = problemOf(k.text, 1, k.a, k.b, k.eps, k.nmax);
        ComparisonProblem bare = kept;
        bare.keepSteps = false;
        const Comparison withSteps = compare::runComparison(kept, allMethods());
        const Comparison without = compare::runComparison(bare, allMethods());
        ASSERT_EQ(withSteps.rows.size(), without.rows.size());
        for (std::size_t i = 0; i < without.rows.size(); ++i) {
            const compare::MethodRow& w = withSteps.rows[i];
            const compare::MethodRow& o = without.rows[i];
            SCOPED_TRACE(o.method->key);
            EXPECT_TRUE(o.steps.empty());
            ASSERT_EQ(w.last.has_value(), !w.steps.empty());
            ASSERT_EQ(o.last.has_value(), w.last.has_value());
            if (o.last) {
                EXPECT_EQ(w.last->n, w.steps.back().n);
                EXPECT_EQ(o.last->n, w.last->n);
                EXPECT_EQ(o.last->x, w.last->x);
                EXPECT_EQ(o.last->fx, w.last->fx);
            }
            EXPECT_EQ(o.outcome.n, w.outcome.n);
            EXPECT_EQ(o.outcome.x, w.outcome.x);
            EXPECT_EQ(compare::rowTexts(o, k.nmax, ','), compare::rowTexts(w, k.nmax, ','));
            EXPECT_EQ(compare::rowTooltips(o, k.nmax, ','), compare::rowTooltips(w, k.nmax, ','));
        }
        EXPECT_EQ(compare::tabSeparated(without, ','), compare::tabSeparated(withSteps, ','));
    }
}

}  // namespace

// ---- what the table says, checked against roots found here ------------------

// The root of f next to x, at the reference precision (256 bits) of the
// build's reference numbers (MPFR's or the program's own wide type), found
// by this test alone: bisection on the nearest sign change around x, or the
// known root where f does not change sign (an even multiple root). False
// for a sign change onto which |f| grows (a pole) and where there is none
// within 1 %.
using Number = expr::ReferenceNumber;

Number valueAt(const expr::Program& f, int p, const Number& x) {
    return expr::evaluateReference(expr::referenceBackend(), f, x, p);
}

Number numberOf(double x) { return expr::referenceBackend().fromDouble(x); }

int signAt(const expr::Program& f, int p, const Number& x) {
    const Number v = valueAt(f, p, x);
    if (v.isZero() || v.isNaN()) return 0;
    return v < expr::referenceBackend().zero() ? -1 : 1;
}

bool independentRoot(const expr::Program& f, int p, double x, double known, Number& root) {
    if (!std::isnan(known)) {
        root = numberOf(known);
        return std::fabs(x - known) <= 0.01 * std::fmax(std::fabs(known), 1.0);
    }
    Number lo = numberOf(x), hi = numberOf(x);
    const int at = signAt(f, p, lo);
    if (at == 0) {
        root = lo;
        return true;
    }
    bool found = false;
    for (double d = x == 0 ? 1e-300 : std::fabs(x) * 1e-18;
         !found && d <= 0.01 * std::fmax(std::fabs(x), 1.0); d *= 2) {
        for (const double side : {-d, d}) {
            hi = numberOf(x + side);
            if (signAt(f, p, hi) != at) {
                found = true;
                break;
            }
        }
    }
    if (!found) return false;
    for (int k = 0; k < 3000; ++k) {
        const Number mid = (lo + hi).scaled(-1);
        if (mid == lo || mid == hi) break;
        const int s = signAt(f, p, mid);
        if (s == 0) {
            lo = mid;
            break;
        }
        (s == at ? lo : hi) = mid;
    }
    root = lo;
    // |f| at the root found no larger than at x (a NaN passes, as unordered)
    return !(fabs(valueAt(f, p, numberOf(x))) < fabs(valueAt(f, p, root)));
}

// root - x, rounded to a double
double offsetOf(const Number& root, double x) { return (root - numberOf(x)).toDouble(); }

// -log10 of the relative error, 0 to 19.3; absolute at a root at 0, which
// 256 bits place only within some 1e-77 of 0: far below the interval's scale.
double digitsAgainst(double x, const Number& root, double a, double b) {
    const double error = std::fabs(offsetOf(root, x));
    const double r = std::fabs(root.toDouble());
    if (error == 0) return 19.3;
    const bool atZero = r < 1e-30 * std::max({std::fabs(a), std::fabs(b), 1e-270});
    return std::clamp(-std::log10(error / (atZero ? 1.0 : r)), 0.0, 19.3);
}

struct Classic {
    const char* text;
    double a, b, eps;
    // The classical orders hold: every root near which a method can end is
    // simple and f'' is not 0 there (at an inflection point false position
    // is superlinear and Newton cubic).
    bool classical;
    double evenRoot = NAN;  // a root without a sign change
};

const Classic kClassics[] = {
    {"x^3-2*x-5", 2, 3, 1e-12, true},
    {"x^3-2*x-5", 2, 3, 0, true},
    {"cos(x)-x", 0, 1, 1e-12, true},
    {"cos(x)-x", 0, 1, 0, true},
    {"x*exp(x)-1", 0, 1, 1e-12, true},
    {"x*exp(x)-1", -1, 1, 1e-15, true},
    {"x^10-1", 0, 1.3, 1e-12, true},
    {"x^10-1", 0.5, 1.5, 0, true},
    {"2*x*exp(-5)-2*exp(-5*x)+1", 0, 1, 1e-12, true},
    {"x^2-(1-x)^5", 0, 1, 1e-12, true},
    {"x^2-(1-x)^5", 0, 1, 0, true},
    {"atan(20*(x-0.3))", 0, 1, 1e-12, false},  // an inflection point
    {"exp(x)-2", 0, 2, 1e-12, true},
    {"exp(x)-2", 0, 2, 0, true},
    {"cos(3*x)+exp(-x)", 0, 1, 1e-12, true},
    {"cos(3*x)+exp(-x)", 1, 4, 1e-15, true},
    {"sin(x)-x/2", 1, 3, 1e-14, true},
    {"x^3-x-1", 1, 2, 0, true},
    {"ln(x)-1", 2, 3, 1e-13, true},
    {"exp(x)-1", -1e-10, 1e-10, 1e-15, true},
    {"17*x-(1-5*x)^2", 0, 1, 1e-12, true},
    {"tan(x)", 1, 2, 1e-12, true},
    {"x^2+1", -1, 2, 1e-12, true},
    {"x^2-2", 2, 3, 1e-12, true},
    {"(x-1)^3", 0.5, 2, 1e-12, false},
    {"(x-1)^3", 0.5, 2, 0, false},
    {"(x-1)^5", 0.5, 2, 1e-15, false},
    {"(x-1)^2", 0, 3, 1e-12, false, 1.0},
};

TEST(ComparisonTruth, OrdersStatusesAndDigitsOfClassicProblems) {
    mathlib::setErrorReporter([](const std::string&) {});
    int ordersInBand = 0, digitClaims = 0, outside = 0;
    for (const Classic& problem : kClassics) {
        const Comparison c = compare::runComparison(
            problemOf(problem.text, 0, problem.a, problem.b, problem.eps), allMethods());
        const expr::Program f = expr::compile(problem.text);
        for (const compare::MethodRow& r : c.rows) {
            SCOPED_TRACE(testing::Message() << problem.text << " [" << problem.a << "; " << problem.b
                                            << "] eps " << problem.eps << ": " << r.method->key);
            const std::vector<std::string> cells = compare::rowTexts(r, 10000, ',');
            const std::vector<std::string> tips = compare::rowTooltips(r, 10000, ',');
            ASSERT_EQ(cells.size(), compare::columnTitles().size());
            ASSERT_EQ(tips.size(), cells.size());
            const std::string& status = cells[1];
            // an order is in the method's band, or "—" with the reason
            if (cells[6] == "—") {
                EXPECT_FALSE(tips[6].empty());
                EXPECT_EQ(cells[7], "—");
            } else if (problem.classical && (status == "zbieżna" || status == "dokładność maszynowa")) {
                const bool linear = cells[6].rfind("liniowa, C ≈ ", 0) == 0;
                const double q = linear ? 1.0 : numberIn(cells[6]);
                EXPECT_TRUE(r.method->band.holds(q)) << cells[6];
                ++ordersInBand;
            }
            // every digit claim against the root next to the printed point
            Number root = numberOf(0);
            if (cells[8] != "—") {
                const double x = numberIn(cells[2]);
                ASSERT_TRUE(independentRoot(f, 0, x, problem.evenRoot, root)) << cells[2];
                EXPECT_NEAR(numberIn(cells[8]), digitsAgainst(x, root, c.problem.a, c.problem.b), 0.6)
                    << cells[2] << " " << cells[8];
                ++digitClaims;
                if ((x < c.problem.a || x > c.problem.b) && numberIn(cells[8]) >= 6) {
                    EXPECT_EQ(status, "poza [a, b]");
                    ++outside;
                }
            } else {
                EXPECT_FALSE(tips[8].empty());
            }
            // at eps 0 a run that reached the rounding level has not failed
            if (problem.eps == 0 && std::isfinite(r.outcome.x) && r.end != RowEnd::Fault &&
                independentRoot(f, 0, r.outcome.x, problem.evenRoot, root)) {
                const double ulp = std::nextafter(std::fabs(r.outcome.x), INFINITY) - std::fabs(r.outcome.x);
                if (std::fabs(offsetOf(root, r.outcome.x)) <= 4 * ulp) {
                    EXPECT_NE(status, "brak zbieżności");
                }
            }
        }
    }
    mathlib::setErrorReporter(nullptr);
    // the table is not vacuous: most runs show an order and digits
    EXPECT_GE(ordersInBand, 100);
    EXPECT_GE(digitClaims, 180);
    EXPECT_GE(outside, 1);
}

namespace {

// Sums of sin(1e4931*x): each reference evaluation needs pi to 16000 bits
// per term.
std::string hugeSines(int terms) {
    std::string text = "sin(1e4931*x)";
    for (int k = 1; k < terms; ++k) text += "+sin(1e4931*x)";
    return text;
}

// x - 2 with the sines multiplied by 0: every method finds 2 at once, and
// every evaluation of the reference search pays for the sines.
std::string rootAtTwoBehindHugeSines() { return "x-2+0*(" + hugeSines(60) + ")"; }

TEST(Comparison, ReferenceRootsKeepToTheirBudget) {
    const Comparison c =
        compare::runComparison(problemOf(rootAtTwoBehindHugeSines(), 1, 1, 4, 0.0001), allMethods());
    ASSERT_EQ(c.rows.size(), roots::methods().size());
    int tooCostly = 0;
    for (const compare::MethodRow& r : c.rows) {
        SCOPED_TRACE(r.method->key);
        // the derivatives of 0*sin(1e4931*x) overflow
        if (r.method->needsDerivatives) {
            EXPECT_EQ(r.status, compare::Status::Fault);
            continue;
        }
        // the rest of the row stands: the run's root, its status and count
        EXPECT_EQ(r.status, compare::Status::Converged);
        EXPECT_NEAR(r.outcome.x, 2.0, 1e-4);
        // a point exactly at the root needs one evaluation to be checked;
        // any other, a search that pays for the sines
        if (r.outcome.x == 2.0) continue;
        ++tooCostly;
        EXPECT_TRUE(r.referenceTooCostly);
        EXPECT_FALSE(r.digits.has_value());
        EXPECT_FALSE(r.order.has_value());
        const auto tips = compare::rowTooltips(r, c.problem.nmax, ',');
        const auto cells = compare::rowTexts(r, c.problem.nmax, ',');
        EXPECT_NE(cells[compare::kRootColumn], "—");
        EXPECT_EQ(cells[compare::kDigitsColumn], "—");
        EXPECT_EQ(tips[compare::kDigitsColumn], "za duży koszt odniesienia");
        EXPECT_EQ(tips[compare::kOrderColumn], "za duży koszt odniesienia");
    }
    EXPECT_GE(tooCostly, 2);

    // the longest such sum ends, and claims no digits it could not check
    const std::string text = hugeSines(70);
    ASSERT_EQ(text.size(), 979u);
    const Comparison worst = compare::runComparison(problemOf(text, 1, 1, 4, 0.0001), allMethods());
    for (const compare::MethodRow& r : worst.rows) {
        if (r.referenceTooCostly) {
            EXPECT_FALSE(r.digits.has_value()) << r.method->key;
        }
    }

    // an ordinary function keeps its references
    const Comparison cubic = compare::runComparison(problemOf("x^3-2*x-5", 0, 2, 3, 1e-12), allMethods());
    for (const compare::MethodRow& r : cubic.rows) EXPECT_FALSE(r.referenceTooCostly) << r.method->key;
}

}  // namespace
