// The test functions, the math library's range handling and the three root
// finders, with the figures the program is known to produce.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/math/arithmetic_fault.h"
#include "core/math/math_library.h"
#include "core/roots/problem_state.h"
#include "core/roots/root_finders.h"
#include "core/roots/test_functions.h"
#include "tests/extended_values.h"
#include "tests/fault_of.h"
#include "tests/recorded_reports.h"

namespace {

using Kind = ArithmeticFault::Kind;

using CoreTest = RecordedReportsTest;

// ---- test functions -------------------------------------------------------

using TestFunctions = CoreTest;

TEST_F(TestFunctions, ValuesAtZeroDoNotDependOnP) {
    for (int p : {-7, -1, 0, 1, 2, 1000}) {
        SCOPED_TRACE(p);
        EXPECT_EQ(f1(0, p), Extended(2.0));
        EXPECT_EQ(f2(0, p), Extended(0.0));
        EXPECT_EQ(f3(0, p), Extended(-1.0));
        EXPECT_EQ(f4(0, p), Extended(-1.0));
    }
}

TEST_F(TestFunctions, F4IsF3WithPTwo) {
    for (double x : {-3.5, -0.25, 0.5, 1.0, 1.6783599853515625, 4.0, 100.0})
        for (int p : {-5, 0, 1, 2, 99}) EXPECT_EQ(f4(x, p), f3(x, 2)) << x << ' ' << p;
}

TEST_F(TestFunctions, KnownValues) {
    // f3 with p = 0 is exp(x) - 2, zero at ln 2
    EXPECT_NEAR(static_cast<double>(f3(std::log(2.0), 0)), 0.0, 1e-15);
    // f1 with p = 0 is 1 + exp(-x): no root anywhere
    EXPECT_NEAR(static_cast<double>(f1(1, 0)), 1 + std::exp(-1.0), 1e-15);
    // f2(1, 1) = e^-1 - cos 1 - 0.1
    EXPECT_NEAR(static_cast<double>(f2(1, 1)), 0.36787944117144233 - 0.54030230586813977 - 0.1, 1e-15);
    // the values stay at extended precision: f3(1, 1) = e - 3 to about 19 digits
    EXPECT_LE(ext::fabs(f3(1, 1) + literal("0.281718171540954764")), literal("1e-18"));
    EXPECT_TRUE(reports.empty());
}

TEST_F(TestFunctions, ExpOverflowIsReportedOnceAndGivesInfinity) {
    struct Case {
        TestFunction f;
        double x;
        int p;
    };
    for (const Case& c : {Case{f3, 710, 1}, Case{f1, -710, 1}, Case{f1, -710, 5}, Case{f2, -710, 0}}) {
        reports.clear();
        const Extended v = c.f(c.x, c.p);
        EXPECT_TRUE(ext::isinf(v) && v > 0) << c.x;
        EXPECT_EQ(reports, std::vector<std::string>{"exp: OVERFLOW error"}) << c.x;
    }
}

TEST_F(TestFunctions, OutOfRangeArgumentsWithoutReport) {
    // exp(-800) is 0, so f1(800, 1) is cos(800)
    EXPECT_NEAR(static_cast<double>(f1(800, 1)), -0.448127513217492, 1e-14);
    // 1e16 is beyond 2^53: cos is not computed
    EXPECT_TRUE(ext::isnan(f2(1e16, 3)));
    EXPECT_TRUE(reports.empty());
}

TEST_F(TestFunctions, ProductBeyondDoubleRangeOverflowsBeforeCos) {
    EXPECT_EQ(faultOf([] { f1(1e308, 10); }), Kind::Overflow);
    EXPECT_EQ(faultOf([] { f1(-1e308, 2); }), Kind::Overflow);
}

TEST_F(TestFunctions, MathLibraryRangeLimits) {
    const double expTop = 709.7822265625, expBottom = -708.39599609375, cosLimit = 9007199254740992.0;
    EXPECT_TRUE(ext::isinf(mathlib::exp(expTop)));
    EXPECT_EQ(reports.size(), 1u);
    const Extended below = mathlib::exp(std::nextafter(expTop, 0.0));
    EXPECT_TRUE(ext::isfinite(below));
    EXPECT_GT(below, literal("1.7e308"));
    EXPECT_EQ(mathlib::exp(expBottom), Extended(0.0));
    EXPECT_GT(mathlib::exp(std::nextafter(expBottom, 0.0)), Extended(0.0));
    EXPECT_TRUE(ext::isnan(mathlib::cos(cosLimit)));
    EXPECT_TRUE(ext::isnan(mathlib::cos(-cosLimit)));
    EXPECT_TRUE(ext::isnan(mathlib::cos(std::numeric_limits<double>::infinity())));
    EXPECT_TRUE(ext::isfinite(mathlib::cos(std::nextafter(cosLimit, 0.0))));
    // a NaN argument passes through both, without a report
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_TRUE(ext::isnan(mathlib::exp(nan)));
    EXPECT_TRUE(ext::isnan(mathlib::cos(nan)));
    EXPECT_EQ(reports.size(), 1u);
}

// ---- root finders ---------------------------------------------------------

enum class Method { Bisection, Newton, RegulaFalsi };

struct Outcome {
    double x = 0;
    std::int32_t n = 0;
};

Outcome run(Method method, TestFunction f, double a, double b, double eps,
            const roots::IterationObserver& observer = {}) {
    Outcome r;
    switch (method) {
        case Method::Bisection:
            Bisection(f, a, b, eps, r.x, r.n, observer);
            break;
        case Method::Newton: {
            const RootResult v = Newton(f, a, b, eps, observer);
            r = {v.at(0), static_cast<std::int32_t>(v.at(1))};
            break;
        }
        case Method::RegulaFalsi: {
            const RootResult v = RegulaFalsi(f, a, b, eps, observer);
            r = {v.at(0), static_cast<std::int32_t>(v.at(1))};
            break;
        }
    }
    return r;
}

struct RootCase {
    const char* name;
    TestFunction f;
    int p;
    double a, b, eps;
    Method method;
    std::int32_t n;
    double x;
    double xTolerance;  // 0: the root must be this double exactly
};

void PrintTo(const RootCase& c, std::ostream* os) { *os << c.name; }

class RootFinders : public CoreTest, public ::testing::WithParamInterface<RootCase> {};

TEST_P(RootFinders, StopWithKnownCountAndRoot) {
    const RootCase& c = GetParam();
    problem.p = c.p;
    const Outcome r = run(c.method, c.f, c.a, c.b, c.eps);
    EXPECT_EQ(r.n, c.n);
    if (c.xTolerance == 0)
        EXPECT_EQ(r.x, c.x);
    else
        EXPECT_NEAR(r.x, c.x, c.xTolerance);
    EXPECT_TRUE(reports.empty());
}

constexpr double e4 = 0.0001;
const RootCase kRootCases[] = {
    {"startup_bisection", f1, 1, 1, 4, e4, Method::Bisection, 14, 1.74615478515625, 0},
    // 15 significant digits of the root, as the window shows them
    {"startup_newton", f1, 1, 1, 4, e4, Method::Newton, 3, 1.74611574088437, 5e-15},
    {"startup_regula_falsi", f1, 1, 1, 4, e4, Method::RegulaFalsi, 5, 1.74616169570694, 5e-15},
    {"f3_bisection", f3, 1, 1, 4, e4, Method::Bisection, 15, 1.146209716796875, 0},
    {"f3_newton", f3, 1, 1, 4, e4, Method::Newton, 5, 1.1462, 1e-4},
    {"f3_regula_falsi_creeps", f3, 1, 1, 4, e4, Method::RegulaFalsi, 61, 1.1462, 1e-4},
    {"f2_bisection", f2, 1, 1, 4, e4, Method::Bisection, 11, 1.49658203125, 0},
    {"f2_newton", f2, 1, 1, 4, e4, Method::Newton, 4, 1.4964, 1e-4},
    {"f2_regula_falsi", f2, 1, 1, 4, e4, Method::RegulaFalsi, 4, 1.4964, 1e-4},
    {"f4_bisection", f4, 1, 1, 4, e4, Method::Bisection, 16, 1.6783599853515625, 0},
    {"f4_bisection_p_ignored", f4, -9, 1, 4, e4, Method::Bisection, 16, 1.6783599853515625, 0},
    {"f4_newton", f4, 0, 1, 4, e4, Method::Newton, 4, 1.67833, 1e-4},
    {"f4_regula_falsi", f4, 123, 1, 4, e4, Method::RegulaFalsi, 55, 1.67833, 1e-4},
    // f1 with p = 2 is negative at both ends
    {"no_sign_change_at_ends_bisection", f1, 2, 1, 4, e4, Method::Bisection, 13, 2.3062744140625, 0},
    {"no_sign_change_at_ends_newton", f1, 2, 1, 4, e4, Method::Newton, 2, 2.306315, 1e-6},
    {"regula_falsi_leaves_interval", f1, 2, 1, 4, e4, Method::RegulaFalsi, 4, 0.978142, 1e-6},
    {"root_at_midpoint", f2, 1, -1, 1, e4, Method::Bisection, 1, 0.0, 0},
    {"negative_eps_bisection", f1, 1, 1, 4, -e4, Method::Bisection, 14, 1.74615478515625, 0},
    {"negative_eps_regula_falsi", f1, 1, 1, 4, -e4, Method::RegulaFalsi, 5, 1.74616169570694, 5e-15},
    // eps = 0: only an exact zero stops a run, so the start-up problem runs to the cap
    {"eps_zero_bisection", f1, 1, 1, 4, 0, Method::Bisection, 10000, 1.7461395304080125, 1e-15},
    {"eps_zero_newton", f1, 1, 1, 4, 0, Method::Newton, 10000, 1.7461395304080125, 1e-15},
    {"eps_zero_regula_falsi", f1, 1, 1, 4, 0, Method::RegulaFalsi, 10000, 1.7461395304080125, 1e-15},
    // 1 + exp(-x) has no root: the midpoints reach b and stay there
    {"no_root_bisection_runs_to_cap", f1, 0, 1, 4, e4, Method::Bisection, 10000, 4.0, 0},
};

INSTANTIATE_TEST_SUITE_P(Cases, RootFinders, ::testing::ValuesIn(kRootCases),
                         [](const auto& info) { return std::string(info.param.name); });

// What a run told its observer, and the fault that ended it, if any.
struct ObservedRun {
    std::vector<roots::IterationStep> steps;
    std::optional<Kind> fault;
};

ObservedRun observed(Method method, TestFunction f, double a, double b, double eps) {
    ObservedRun r;
    const roots::IterationObserver observe = [&](const roots::IterationStep& s) { r.steps.push_back(s); };
    r.fault = faultOf([&] { run(method, f, a, b, eps, observe); });
    return r;
}

// p = 0: f1 = 1 + exp(-x) has no root, and each method ends its own way.
// Newton's third difference quotient is 0; false position's points grow by
// about 1 + e^4 a step until f overflows in iteration 178; bisection's
// midpoints reach b at iteration 54 and stay there to the cap.
TEST_F(CoreTest, NoRootEachMethodEndsItsOwnWay) {
    problem.p = 0;
    const struct {
        Method method;
        std::optional<Kind> fault;
        std::size_t told;
    } cases[] = {
        {Method::Newton, Kind::DivisionByZero, 2},
        {Method::RegulaFalsi, Kind::Overflow, 177},
        {Method::Bisection, std::nullopt, 10000},
    };
    std::vector<std::vector<roots::IterationStep>> seen;
    for (const auto& c : cases) {
        ObservedRun r = observed(c.method, f1, 1, 4, e4);
        EXPECT_EQ(r.fault, c.fault) << static_cast<int>(c.method);
        ASSERT_EQ(r.steps.size(), c.told) << static_cast<int>(c.method);
        seen.push_back(std::move(r.steps));
    }
    const auto& newton = seen[0];
    EXPECT_NEAR(newton[0].x, 15.52, 0.01);
    EXPECT_NEAR(newton[1].x, 5.07e6, 0.01e6);
    const auto& falsi = seen[1];
    const double growth = 1 + std::exp(4.0);
    EXPECT_NEAR(falsi[100].x / falsi[99].x, growth, 0.01 * growth);
    const auto& bisection = seen[2];
    EXPECT_LT(bisection[52].x, 4.0);
    EXPECT_EQ(bisection[53].x, 4.0);
    EXPECT_EQ(bisection.back().x, 4.0);
}

// An observer of (n, x, f(x)) alone is told what a whole-step observer is.
TEST_F(CoreTest, ObserverOfNXAndFxSeesEveryStep) {
    problem.p = 1;
    for (Method method : {Method::Bisection, Method::Newton, Method::RegulaFalsi}) {
        std::vector<roots::IterationStep> told;
        run(method, f3, 1, 4, e4,
            [&](std::int32_t n, double x, Extended fx) { told.push_back({.n = n, .x = x, .fx = fx}); });
        const std::vector<roots::IterationStep> whole = observed(method, f3, 1, 4, e4).steps;
        ASSERT_EQ(told.size(), whole.size()) << static_cast<int>(method);
        ASSERT_FALSE(told.empty());
        for (std::size_t i = 0; i < told.size(); ++i) {
            EXPECT_EQ(told[i].n, whole[i].n) << i;
            EXPECT_EQ(told[i].x, whole[i].x) << i;
            EXPECT_EQ(told[i].fx, whole[i].fx) << i;
        }
    }
}

// The start-up problem step by step: bisection halves its bracket and keeps
// the midpoint as one end; false position keeps a at 1 while b moves down to
// each new point; each Newton point is the previous one minus f there over
// the step's difference quotient.
TEST_F(CoreTest, ObserverSeesTheBracketAfterEachStepAndNewtonsQuotient) {
    problem.p = 1;
    const auto bisection = observed(Method::Bisection, f1, 1, 4, e4).steps;
    ASSERT_EQ(bisection.size(), 14u);
    EXPECT_EQ(bisection[0].a, 1.0);
    EXPECT_EQ(bisection[0].b, 2.5);  // f1(2.5) < 0 < f1(1)
    for (std::size_t i = 0; i < bisection.size(); ++i) {
        const roots::IterationStep& s = bisection[i];
        EXPECT_EQ(s.n, static_cast<std::int32_t>(i + 1));
        EXPECT_TRUE(s.a == s.x || s.b == s.x) << i;
        EXPECT_EQ(s.b - s.a, 3.0 / std::ldexp(1.0, s.n)) << i;
    }
    EXPECT_EQ(bisection.back().x, 1.74615478515625);

    const auto falsi = observed(Method::RegulaFalsi, f1, 1, 4, e4).steps;
    ASSERT_EQ(falsi.size(), 5u);
    double previousB = 4;
    for (const roots::IterationStep& s : falsi) {
        EXPECT_EQ(s.a, 1.0);
        EXPECT_EQ(s.b, s.x);
        EXPECT_LT(s.b, previousB);
        previousB = s.b;
    }

    const auto newton = observed(Method::Newton, f1, 1, 4, e4).steps;
    ASSERT_EQ(newton.size(), 3u);
    double from = 2.5;  // the middle of [1, 4]
    for (const roots::IterationStep& s : newton) {
        EXPECT_DOUBLE_EQ(s.x, from - static_cast<double>(f1(from, 1) / s.d)) << s.n;
        from = s.x;
    }
    EXPECT_LT(newton[0].d, 0);  // f1 falls at 2.5
}

// A NaN meets the sign test: the step is still told, with the bracket it
// started from, before the fault leaves the method.
TEST_F(CoreTest, ObserverSeesTheStepWhoseSignTestFaults) {
    problem.p = 1;
    const auto [seen, fault] = observed(Method::Bisection, f2, 0, 4e16, e4);
    EXPECT_EQ(fault, Kind::InvalidOperation);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].x, 2e16);
    EXPECT_TRUE(ext::isnan(seen[0].fx));
    EXPECT_EQ(seen[0].a, 0.0);
    EXPECT_EQ(seen[0].b, 4e16);
}

Extended constantOne(double, int) { return Extended(1.0); }
Extended nanEverywhere(double, int) { return ext::quietNaN(); }

TEST_F(CoreTest, FaultsOfTheMethods) {
    struct Case {
        const char* name;
        Method method;
        TestFunction f;
        double a, b;
        Kind kind;
    };
    const Case cases[] = {
        // Newton starting at 0: h*x is 0 and the quotient is 0/0
        {"newton_start_at_root", Method::Newton, f2, -1, 1, Kind::InvalidOperation},
        {"newton_start_at_zero", Method::Newton, f1, -3, 3, Kind::InvalidOperation},
        // equal values: a zero difference quotient / secant slope
        {"newton_flat", Method::Newton, constantOne, 1, 4, Kind::DivisionByZero},
        {"regula_falsi_flat", Method::RegulaFalsi, constantOne, 1, 4, Kind::DivisionByZero},
        // a NaN meets the first ordered comparison
        {"bisection_nan", Method::Bisection, nanEverywhere, 1, 4, Kind::InvalidOperation},
        {"newton_nan", Method::Newton, nanEverywhere, 1, 4, Kind::InvalidOperation},
        {"regula_falsi_nan", Method::RegulaFalsi, nanEverywhere, 1, 4, Kind::InvalidOperation},
        // beyond 2^53 cos gives NaN
        {"bisection_cos_out_of_range", Method::Bisection, f2, 0, 4e16, Kind::InvalidOperation},
    };
    problem.p = 1;
    for (const Case& c : cases)
        EXPECT_EQ(faultOf([&] { run(c.method, c.f, c.a, c.b, e4); }), c.kind) << c.name;
}

TEST_F(CoreTest, BisectionOutParametersKeepTheLastWrittenValuesAfterAFault) {
    problem.p = 1;
    double x = -1;
    std::int32_t n = -1;
    EXPECT_EQ(faultOf([&] { Bisection(f2, 0, 4e16, e4, x, n); }), Kind::InvalidOperation);
    EXPECT_EQ(x, 2e16);
    EXPECT_EQ(n, 1);
}

TEST_F(CoreTest, InfinityMinusInfinityInNewtonAfterTwoReports) {
    problem.p = 1;
    // both x = 1500 and x1 = 1485 overflow exp: the difference is inf - inf
    EXPECT_EQ(faultOf([] { Newton(f3, 1500, 1500, e4); }), Kind::InvalidOperation);
    EXPECT_EQ(reports, (std::vector<std::string>{"exp: OVERFLOW error", "exp: OVERFLOW error"}));
}

TEST_F(CoreTest, CapIsReadFromTheProblemState) {
    problem.p = 1;
    problem.nmax = 7;
    for (Method m : {Method::Bisection, Method::Newton, Method::RegulaFalsi})
        EXPECT_EQ(run(m, f1, 1, 4, 0).n, 7);
    // a cap of 0 or below still runs the first iteration
    problem.nmax = 0;
    for (Method m : {Method::Bisection, Method::Newton, Method::RegulaFalsi})
        EXPECT_EQ(run(m, f1, 1, 4, 0).n, 1);
}

TEST_F(CoreTest, MethodsKeepNoStateBetweenCalls) {
    problem.p = 1;
    const Outcome first = run(Method::RegulaFalsi, f3, 1, 4, e4);
    run(Method::Newton, f1, 1, 4, 0);
    const Outcome again = run(Method::RegulaFalsi, f3, 1, 4, e4);
    EXPECT_EQ(first.x, again.x);
    EXPECT_EQ(first.n, again.n);
}

}  // namespace
