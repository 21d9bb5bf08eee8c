// Reading the problem's texts into a comparison problem, each bad field
// with its own message; the comparison under the new settings (the absolute
// step at 0, the rules side by side) and the CSV that says which were used.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/expr/parser.h"
#include "solve/comparison.h"
#include "solve/problem_input.h"
#include "solve/rule_comparison.h"
#include "solve/stopping_rule_text.h"

namespace {

using compare::ProblemField;
using compare::ProblemTexts;

// The texts of the problem x^3-2*x-5 on [2; 3] with p 0, eps 1E-10 and nmax 1000. The other fields
// keep what ProblemTexts starts them with, and each test changes only what it checks.
ProblemTexts cubic() {
    ProblemTexts t;
    t.function = "x^3-2*x-5";
    t.p = "0";
    t.a = "2";
    t.b = "3";
    t.eps = "1E-10";
    t.nmax = "1000";
    return t;
}

TEST(ProblemInput, ReadsEveryFieldWithTheSeparatorGiven) {
    ProblemTexts t = cubic();
    t.rule = "rel-x";
    t.x0 = "2,5";
    t.x1 = "-0,25";
    t.h = "0,001";
    t.nmax = "250";
    t.absoluteStepAtZero = true;
    // The ',' separator is why "2,5" reads as 2.5. The last argument caps nmax: with 1000, the
    // text "1001" is rejected below.
    const compare::ProblemReading r = compare::readProblem(t, ',', 1000);
    // If reading fails, the first error's message is printed before the test stops.
    ASSERT_TRUE(r.problem) << r.errors.front().message;
    EXPECT_EQ(r.problem->program->text(), "x^3-2*x-5");
    EXPECT_EQ(r.problem->a, 2);
    EXPECT_EQ(r.problem->eps, 1e-10);
    EXPECT_EQ(r.problem->nmax, 250);
    EXPECT_EQ(r.problem->rule, roots::StoppingRule::RelX);
    EXPECT_EQ(r.problem->x0, 2.5);
    EXPECT_EQ(r.problem->x1, -0.25);
    EXPECT_EQ(r.problem->h, 0.001);
    EXPECT_TRUE(r.problem->absoluteStepAtZero);
    // empty texts: the defaults
    const compare::ProblemReading d = compare::readProblem({.function = "x"}, ',', compare::kLargestCap);
    ASSERT_TRUE(d.problem);
    EXPECT_EQ(d.problem->eps, 0.0001);
    EXPECT_EQ(d.problem->rule, roots::StoppingRule::F);
    EXPECT_FALSE(d.problem->x0);
    EXPECT_FALSE(d.problem->x1);
    EXPECT_EQ(d.problem->h, 0.01);
    EXPECT_FALSE(d.problem->absoluteStepAtZero);
}

TEST(ProblemInput, EachBadFieldHasItsOwnMessage) {
    struct Case {
        // Each case spoils one field of the cubic and gives the field and the start of the message
        // expected for it.
        void (*spoil)(ProblemTexts&);
        ProblemField field;
        const char* message;
    } const cases[] = {
        {[](ProblemTexts& t) { t.function = "2x"; }, ProblemField::Function, "Błąd w funkcji, znak 2"},
        {[](ProblemTexts& t) { t.p = "1,5"; }, ProblemField::P, "liczba całkowita"},
        {[](ProblemTexts& t) { t.a = "abc"; }, ProblemField::A, "niepoprawna liczba"},
        {[](ProblemTexts& t) { t.b = "1.5"; }, ProblemField::B, "niepoprawna liczba"},
        {[](ProblemTexts& t) { t.eps = "1,2,3"; }, ProblemField::Eps, "niepoprawna liczba"},
        {[](ProblemTexts& t) { t.nmax = "0"; }, ProblemField::Nmax, "od 1 do 1000"},
        {[](ProblemTexts& t) { t.nmax = "1001"; }, ProblemField::Nmax, "od 1 do 1000"},
        {[](ProblemTexts& t) { t.rule = "F"; }, ProblemField::Rule, "jedno z: f, x, bracket, rel-x, both"},
        {[](ProblemTexts& t) { t.x0 = "x"; }, ProblemField::X0, "niepoprawna liczba"},
        {[](ProblemTexts& t) { t.x1 = "1e99999"; }, ProblemField::X1, "niepoprawna liczba"},
        {[](ProblemTexts& t) { t.h = "0"; }, ProblemField::H, "liczba większa od 0 i mniejsza od 1"},
        {[](ProblemTexts& t) { t.h = "1"; }, ProblemField::H, "liczba większa od 0 i mniejsza od 1"},
    };
    for (const Case& c : cases) {
        // A fresh cubic for each case, so exactly one field is bad and exactly one error must come
        // back.
        ProblemTexts t = cubic();
        c.spoil(t);
        const compare::ProblemReading r = compare::readProblem(t, ',', 1000);
        SCOPED_TRACE(c.message);
        EXPECT_FALSE(r.problem);
        ASSERT_EQ(r.errors.size(), 1u);
        EXPECT_EQ(r.errors[0].field, c.field);
        // Only the message's beginning is compared, so the message may carry more after it.
        EXPECT_EQ(r.errors[0].message.substr(0, std::string(c.message).size()), c.message);
    }
    // every bad field is told at once, in the fields' order
    ProblemTexts t = cubic();
    t.a = "?";
    t.h = "-1";
    // An empty rule text is an error, not the default. In the fields' order Rule comes before H,
    // so the errors come back as A, Rule, H.
    t.rule = "";
    const compare::ProblemReading r = compare::readProblem(t, ',', 1000);
    ASSERT_EQ(r.errors.size(), 3u);
    EXPECT_EQ(r.errors[0].field, ProblemField::A);
    EXPECT_EQ(r.errors[1].field, ProblemField::Rule);
    EXPECT_EQ(r.errors[2].field, ProblemField::H);
    // Positions count from 1, as "znak 2" for "2x" shows: for "(x" the error lies at 3, just past
    // its two characters.
    EXPECT_EQ(compare::readProblem({.function = "(x", .p = "1"}, ',', 10).errors[0].position, 3);
}

TEST(ProblemInput, RuleKeysRoundTrip) {
    // Every rule's key reads back as that same rule. Keys must match exactly, so "rel_x" is
    // refused, as "F" is above.
    for (const roots::StoppingRule rule : roots::kStoppingRules)
        EXPECT_EQ(compare::ruleOfKey(compare::ruleKey(rule)), rule);
    EXPECT_FALSE(compare::ruleOfKey("rel_x"));
}

// x^3 - x on [-1; 1]: Newton with the difference quotient starts at 0,
// where the relative step is 0; the absolute step there solves it.
TEST(ComparisonSettings, AbsoluteStepAtZeroSolvesTheSymmetricInterval) {
    ProblemTexts t;
    t.function = "x^3-x";
    t.a = "-1";
    t.b = "1";
    // The same problem is run twice, differing only in absoluteStepAtZero.
    compare::ComparisonProblem problem = *compare::readProblem(t, ',', 10000).problem;
    const std::vector<const roots::Method*> newton = {roots::findMethod("newton")};
    const compare::MethodRow faulted = compare::runComparison(problem, newton).rows[0];
    EXPECT_EQ(faulted.status, compare::Status::Fault);
    problem.absoluteStepAtZero = true;
    const compare::MethodRow solved = compare::runComparison(problem, newton).rows[0];
    EXPECT_EQ(solved.status, compare::Status::Converged);
    // The root found is exactly 0, not just near it.
    EXPECT_EQ(solved.outcome.x, 0);
    // the CSV says how Newton's quotient was taken
    const std::string csv = compare::csv(compare::runComparison(problem, newton), ',');
    // With ',' the h line prints as "0,01", and CSV lines end in "\r\n".
    EXPECT_NE(csv.find("# h = 0,01 (przy x = 0 krok bezwzględny h)\r\n"), std::string::npos) << csv;
}

// One method under every rule: |f| rule first, the step rule one step
// later for exact Newton, the bracket rule the step rule there.
TEST(ComparisonSettings, EveryRuleSideBySide) {
    const compare::ComparisonProblem problem = *compare::readProblem(cubic(), ',', 1000).problem;
    const compare::RuleComparison rules = compare::compareRules(problem, *roots::findMethod("newton-exact"));
    // One row for each stopping rule, in kStoppingRules order. Row 0 must give the same count as
    // the plain comparison of the same problem.
    ASSERT_EQ(rules.rows.size(), std::size(roots::kStoppingRules));
    const auto n = [&](std::size_t i) { return rules.rows[i].outcome.n; };
    EXPECT_EQ(n(0), compare::runComparison(problem, {roots::findMethod("newton-exact")}).rows[0].outcome.n);
    // Exact Newton meets the |f| rule one step before the step rule. The bracket rule then stops
    // with the step rule's count, and its row reports X as the rule used.
    EXPECT_EQ(n(1), n(0) + 1);
    EXPECT_EQ(n(2), n(1));
    EXPECT_EQ(rules.rows[2].rule, roots::StoppingRule::X);
    const std::string text = compare::ruleTabSeparated(rules, ',');
    EXPECT_EQ(text.substr(0, text.find('\n')),
              "Kryterium\tStan\tIteracje\tWartości f\tMiejsce zerowe\t|f(x)|\tBłąd |x − x*|");
    EXPECT_NE(text.find("\nb_n − a_n ≤ eps (tu |x_n − x_{n−1}| ≤ eps)\tzbieżna\t"), std::string::npos)
        << text;
    // Six newlines: the header line and one line for each of the five rules.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 6);
    const std::string csv = compare::ruleCsv(rules, ',');
    // In the CSV the method line comes right before the ';'-separated header. There is no
    // stopping-rule line, since each row names its own rule.
    EXPECT_NE(csv.find("# metoda: Newton (pochodna dokładna)\r\nKryterium;Stan;"), std::string::npos) << csv;
    EXPECT_EQ(csv.find("# kryterium stopu"), std::string::npos);
}

// The CSV of a comparison run under another rule says so.
TEST(ComparisonSettings, TheCsvNamesTheRule) {
    // With '.', eps prints as "1E-10", and the Both rule's line follows it directly.
    compare::ComparisonProblem problem = *compare::readProblem(cubic(), '.', 1000).problem;
    problem.rule = roots::StoppingRule::Both;
    const std::string csv = compare::csv(compare::runComparison(problem, {roots::findMethod("secant")}), '.');
    EXPECT_NE(csv.find("# eps = 1E-10\r\n# kryterium stopu: |f(x_n)| ≤ eps i |x_n − x_{n−1}| ≤ eps\r\n"),
              std::string::npos)
        << csv;
}

}  // namespace
