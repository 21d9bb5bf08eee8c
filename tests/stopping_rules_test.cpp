// The stopping rules, the open methods' starts and Newton's step h: every
// method on a table of problems stops where the rule's definition says; the
// start decides where exact Newton goes; the absolute step at 0 lets the
// difference quotient start at 0, which the main window's Newton still
// refuses.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "core/math/math_library.h"
#include "core/math/rounded_functions.h"
#include "core/roots/method.h"
#include "core/roots/problem_state.h"
#include "core/roots/root_finders.h"
#include "tests/extended_values.h"
#include "tests/fault_of.h"

namespace {

using roots::StoppingRule;

struct Case {
    const char* name;
    roots::Function::General f;
    roots::Function::Derivatives jet;
    double a, b;
};

const Case kProblems[] = {
    {"x^3-2x-5",
     [](double x, std::int32_t) { return x * x * static_cast<Extended>(x) - Extended(2.0) * x - 5; },
     [](double x, std::int32_t) {
         const Extended X = x;
         return roots::Jet{X * X * X - 2 * X - 5, 3 * X * X - 2, 6 * X};
     },
     2, 3},
    {"cos(x)-x", [](double x, std::int32_t) { return mathlib::cos(x) - x; },
     [](double x, std::int32_t) {
         const Extended X = x;
         return roots::Jet{mathlib::cos(x) - X, -mathlib::sin(X) - 1, -mathlib::cos(x)};
     },
     0, 1},
    // a root at 0, where the relative step rule has to meet an absolute scale
    {"x^3-0,5x", [](double x, std::int32_t) { return x * x * static_cast<Extended>(x) - Extended(0.5) * x; },
     [](double x, std::int32_t) {
         const Extended X = x;
         return roots::Jet{X * X * X - Extended(0.5) * X, 3 * X * X - Extended(0.5), 6 * X};
     },
     -0.3, 0.4},
};

roots::Function functionOf(const Case& c) {
    roots::Function f(c.name, c.name, c.f);
    f.setDerivatives(c.jet);
    return f;
}

struct Solved {
    roots::Outcome outcome;
    std::vector<roots::IterationStep> steps;
    bool faulted = false;
};

Solved solve(const roots::Method& method, const roots::Problem& problem) {
    Solved run;
    try {
        method.runInto(
            problem, [&](const roots::IterationStep& s) { run.steps.push_back(s); }, run.outcome);
    } catch (const ArithmeticFault&) {
        run.faulted = true;
    }
    return run;
}

// The rules as their definitions read, on the trace alone: step k with the
// point before it (the start, or the step before; null where there is none).
bool holds(StoppingRule rule, bool bracketing, const roots::IterationStep& s, const double* before,
           double eps) {
    const Extended fx = std::fabs(static_cast<double>(s.fx));
    const std::optional<Extended> dx =
        before ? std::optional<Extended>(ext::fabs(static_cast<Extended>(s.x) - *before)) : std::nullopt;
    switch (rule) {
        case StoppingRule::F:
            return fx <= eps;
        case StoppingRule::X:
            return dx && *dx <= eps;
        case StoppingRule::Bracket:
            if (bracketing) return static_cast<Extended>(s.b) - s.a <= eps;
            return dx && *dx <= eps;
        case StoppingRule::RelX:
            return dx && *dx <= eps * ext::fabs(static_cast<Extended>(s.x));
        case StoppingRule::Both:
            return fx <= eps && dx && *dx <= eps;
    }
    return false;
}

TEST(StoppingRules, EachRuleStopsWhereItsDefinitionSays) {
    int stoppedByRule = 0, stoppedByCap = 0;
    for (const Case& c : kProblems)
        for (const roots::Method& method : roots::methods())
            for (const StoppingRule rule : roots::kStoppingRules)
                for (const double eps : {1e-4, 1e-10})
                    for (const std::int32_t cap : {4, 10000}) {
                        SCOPED_TRACE(testing::Message()
                                     << method.key << " on " << c.name << ", rule " << static_cast<int>(rule)
                                     << ", eps " << eps << ", cap " << cap);
                        roots::Problem problem{functionOf(c), 0, c.a, c.b, eps, cap};
                        problem.rule = rule;
                        const Solved run = solve(method, problem);
                        // the relative step rule may never hold near the root at 0, until
                        // the difference quotient meets x = 0 and faults
                        if (run.faulted || run.outcome.stop != roots::Stop::Rule) continue;
                        ASSERT_EQ(run.steps.size(), static_cast<std::size_t>(run.outcome.n));
                        const bool bracketing = method.kind == roots::MethodKind::Bracketing;
                        const double* before = bracketing ? nullptr : &*run.outcome.start;
                        for (std::size_t k = 0; k + 1 < run.steps.size(); ++k) {
                            EXPECT_FALSE(holds(rule, bracketing, run.steps[k], before, eps))
                                << "step " << k + 1;
                            before = &run.steps[k].x;
                        }
                        if (holds(rule, bracketing, run.steps.back(), before, eps))
                            ++stoppedByRule;
                        else {
                            EXPECT_EQ(run.outcome.n, cap);
                            ++stoppedByCap;
                        }
                    }
    // the table has both kinds of ends
    EXPECT_GT(stoppedByRule, 100);
    EXPECT_GT(stoppedByCap, 10);
}

// On the cubic the step rule waits for the step after the one that
// brought |f| under eps; the bracket rule is the step rule for an open
// method and makes bisection halve until the bracket is eps wide.
TEST(StoppingRules, RulesDifferAsTheyShould) {
    const Case& cubic = kProblems[0];
    auto count = [&](const char* key, StoppingRule rule, double eps) {
        roots::Problem problem{functionOf(cubic), 0, cubic.a, cubic.b, eps, 10000};
        problem.rule = rule;
        return solve(*roots::findMethod(key), problem).outcome.n;
    };
    for (const char* key : {"newton-exact", "secant", "halley", "steffensen"}) {
        SCOPED_TRACE(key);
        EXPECT_GT(count(key, StoppingRule::X, 1e-10), count(key, StoppingRule::F, 1e-10));
        EXPECT_EQ(count(key, StoppingRule::Bracket, 1e-10), count(key, StoppingRule::X, 1e-10));
        EXPECT_GE(count(key, StoppingRule::Both, 1e-10), count(key, StoppingRule::X, 1e-10));
    }
    // (b - a) / 2^n <= 1e-6 from n = 20 on
    EXPECT_EQ(count("bisection", StoppingRule::Bracket, 1e-6), 20);
}

// A NaN where a rule looks is an invalid operation, as under the program's rule.
TEST(StoppingRules, NaNFaults) {
    EXPECT_EQ(faultOf([] {
                  roots::satisfies(StoppingRule::X, {1, 0, std::nan(""), {}, {}}, 1e-4);
              }),
              ArithmeticFault::Kind::InvalidOperation);
    EXPECT_EQ(faultOf([] {
                  roots::satisfies(StoppingRule::F, {1, ext::quietNaN(), 0.5, {}, {}}, 1e-4);
              }),
              ArithmeticFault::Kind::InvalidOperation);
}

const Case kAtan{
    "atan(x)", [](double x, std::int32_t) { return mathlib::atan(x); },
    [](double x, std::int32_t) {
        const Extended X = x;
        return roots::Jet{mathlib::atan(X), 1 / (1 + X * X), -2 * X / ((1 + X * X) * (1 + X * X))};
    },
    -2, 2};

TEST(StartingPoints, TheStartDecidesWhereExactNewtonGoes) {
    const roots::Method& newton = *roots::findMethod("newton-exact");
    struct {
        double x0;
        bool converges;
    } const cases[] = {{0, true}, {0.5, true}, {1.3, true}, {1.5, false}, {-1.5, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x0);
        roots::Problem problem{functionOf(kAtan), 0, -2, 2, 1e-12, 200};
        problem.x0 = c.x0;
        const Solved run = solve(newton, problem);
        EXPECT_EQ(*run.outcome.start, c.x0);
        const bool converged = !run.faulted && run.outcome.stop == roots::Stop::Rule && run.outcome.n < 200 &&
                               std::fabs(run.outcome.x) < 1e-12;
        EXPECT_EQ(converged, c.converges);
        if (!c.converges) {
            EXPECT_TRUE(run.faulted || std::fabs(run.steps.back().x) > 1e6);
        }
    }
}

// Each one-point method takes its first step from x0, the secant method
// from x0 and x1; without them the middle, and a and b.
TEST(StartingPoints, OpenMethodsStartWhereTheProblemSays) {
    const Case& cubic = kProblems[0];
    for (const roots::Method& method : roots::methods()) {
        if (method.kind != roots::MethodKind::Open) continue;
        SCOPED_TRACE(method.key);
        roots::Problem problem{functionOf(cubic), 0, 2, 3, 1e-12, 10000};
        EXPECT_EQ(*solve(method, problem).outcome.start, std::string(method.key) == "secant" ? 3 : 2.5);
        problem.x0 = 1.75;
        problem.x1 = 2.25;
        const Solved run = solve(method, problem);
        EXPECT_EQ(*run.outcome.start, std::string(method.key) == "secant" ? 2.25 : 1.75);
        EXPECT_NEAR(run.outcome.x, 2.0945514815423265, 1e-12);
    }
    // the secant's first point is where the line through (x0, f(x0)) and (x1, f(x1)) meets the axis
    roots::Problem problem{functionOf(cubic), 0, 2, 3, 1e-12, 1};
    problem.x0 = 1.75;
    problem.x1 = 2.25;
    const auto f = [&](double x) { return cubic.f(x, 0); };
    const Extended expected =
        Extended(2.25) - f(2.25) * (Extended(2.25) - Extended(1.75)) / (f(2.25) - f(1.75));
    EXPECT_NEAR(solve(*roots::findMethod("secant"), problem).outcome.x, static_cast<double>(expected), 1e-15);
}

Extended cubeMinusX(double x, std::int32_t) { return x * x * static_cast<Extended>(x) - x; }

// x^3 - x on [-1; 1]: Newton starts at 0, where h·x = 0 makes the quotient
// 0/0. The absolute step solves it at once; without it the run faults, as
// the main window's Newton still does.
TEST(NewtonStep, AbsoluteStepAtZeroAndTheMainWindowsFault) {
    const roots::Method& newton = *roots::findMethod("newton");
    roots::Problem problem{roots::Function("g", "x^3-x", cubeMinusX), 0, -1, 1, 1e-4, 10000};
    EXPECT_EQ(faultOf([&] { newton.run(problem); }), ArithmeticFault::Kind::InvalidOperation);
    problem.absoluteStepAtZero = true;
    const roots::Outcome solved = newton.run(problem);
    EXPECT_EQ(solved.stop, roots::Stop::Rule);
    EXPECT_EQ(solved.x, 0);
    EXPECT_EQ(solved.n, 1);
    // away from 0 the option changes nothing, and from x0 = 0.8 Newton goes to the root 1
    problem.x0 = 0.8;
    roots::Problem plain = problem;
    plain.absoluteStepAtZero = false;
    EXPECT_EQ(newton.run(problem).x, newton.run(plain).x);
    EXPECT_NEAR(newton.run(plain).x, 1, 1e-4);
    // the main window's adapter keeps the program's problem: the fault stays
    EXPECT_EQ(faultOf([] { Newton(cubeMinusX, -1, 1, 1e-4); }), ArithmeticFault::Kind::InvalidOperation);
}

// h is the difference quotient's relative step: a smaller one brings the
// quotient closer to f', so the linear rate C ≈ h x f''/(2 f') drops and the
// run needs no more steps.
TEST(NewtonStep, StepHIsTheProblems) {
    const Case& cubic = kProblems[0];
    const roots::Method& newton = *roots::findMethod("newton");
    roots::Problem problem{functionOf(cubic), 0, 2, 3, 1e-14, 10000};
    std::vector<roots::IterationStep> coarse, fine;
    roots::Outcome outcome;
    newton.runInto(
        problem, [&](const roots::IterationStep& s) { coarse.push_back(s); }, outcome);
    problem.h = 1e-6;
    newton.runInto(
        problem, [&](const roots::IterationStep& s) { fine.push_back(s); }, outcome);
    // the first quotient over the step h·x from x = 2.5
    const auto f = [&](double x) { return cubic.f(x, 0); };
    const double x1 = static_cast<double>((1 - literal("1e-6")) * 2.5);
    EXPECT_NEAR(static_cast<double>(fine[0].d),
                static_cast<double>((f(2.5) - f(x1)) / (literal("1e-6") * 2.5)), 1e-6);
    EXPECT_NEAR(static_cast<double>(coarse[0].d),
                static_cast<double>((f(2.5) - f(static_cast<double>(literal("0.99") * 2.5))) /
                                    (literal("0.01") * 2.5)),
                1e-6);
    EXPECT_LE(fine.size(), coarse.size());
}

}  // namespace
