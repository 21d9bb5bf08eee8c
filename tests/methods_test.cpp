// The method table: the three methods of the main window give exactly what
// Bisection, Newton and RegulaFalsi give; the seven others on a small table
// of functions (simple root, double root, no sign change, zero derivative,
// divergence); the order-of-convergence and correct-digits estimates.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/math/checked_arith.h"
#include "core/math/math_library.h"
#include "core/math/rounded_functions.h"
#include "core/roots/convergence_order.h"
#include "core/roots/method.h"
#include "core/roots/test_functions.h"
#include "tests/extended_values.h"
#include "tests/fault_of.h"

namespace {

using roots::Jet;
using JetFunction = roots::Function::Derivatives;

// How a run ended, as its row says it.
enum class RunEnd { Converged, CapReached, ZeroSlope, NoSignChange, Fault };

// A function given with its derivatives, as a typed one is.
struct Fixture {
    const char* name;
    roots::Function::General f;
    JetFunction jet;
};

const Fixture kCubic{"x^3-2x-5", [](double x, std::int32_t) { return x * x * x - Extended(2.0) * x - 5; },
                     [](double x, std::int32_t) {
                         const Extended X = x;
                         return Jet{X * X * X - 2 * X - 5, 3 * X * X - 2, 6 * X};
                     }};
// 2.0945514815423265914823865405793029638573061056282391803041285...
const Extended kCubicRoot = literal("2.09455148154232659148238654057930296");

const Fixture kDoubleRoot{
    "(x-1)^2", [](double x, std::int32_t) { return (x - Extended(1.0)) * (x - Extended(1.0)); },
    [](double x, std::int32_t) {
        return Jet{(x - Extended(1.0)) * (x - Extended(1.0)), 2 * (x - Extended(1.0)), Extended(2.0)};
    }};
const Fixture kNoRoot{
    "1+x^2", [](double x, std::int32_t) { return Extended(1.0) + x * static_cast<Extended>(x); },
    [](double x, std::int32_t) {
        return Jet{Extended(1.0) + x * static_cast<Extended>(x), Extended(2.0) * x, Extended(2.0)};
    }};
// f'(0) = f''(0) = 0 at the middle of [-1, 1]; the root -1 is an end.
const Fixture kFlatMiddle{"x^3+1",
                          [](double x, std::int32_t) { return x * static_cast<Extended>(x) * x + 1; },
                          [](double x, std::int32_t) {
                              const Extended X = x;
                              return Jet{X * X * X + 1, 3 * X * X, 6 * X};
                          }};
// The cube root of x, of either sign.
Extended cubeRoot(double x) {
    const Extended third = literal("0.333333333333333333333333333333333333");
    const Extended magnitude = x == 0 ? Extended(0.0) : mathlib::pow(Extended(std::fabs(x)), third);
    return x < 0 ? -magnitude : magnitude;
}

// Newton's step from x is -2x: the points double in size with flipping sign.
const Fixture kCubeRoot{"cbrt(x)", [](double x, std::int32_t) { return cubeRoot(x); },
                        [](double x, std::int32_t) {
                            const Extended c = cubeRoot(x);
                            return Jet{c, 1 / (3 * c * c), -2 / (9 * c * c * c * c * c)};
                        }};

struct Solved {
    roots::Outcome outcome;
    RunEnd end = RunEnd::Converged;
    std::string fault;
    std::vector<roots::IterationStep> steps;
    // the start first, where the method has one
    std::vector<double> points() const {
        std::vector<double> xs;
        if (outcome.start) xs.push_back(*outcome.start);
        for (const roots::IterationStep& s : steps) xs.push_back(s.x);
        return xs;
    }
};

Solved solve(const std::string& key, const Fixture& fixture, double a, double b, double eps,
             std::int32_t nmax = 10000, std::int32_t p = 0) {
    const roots::Method* method = roots::findMethod(key);
    EXPECT_NE(method, nullptr) << key;
    roots::Function function(fixture.name, fixture.name, fixture.f);
    if (fixture.jet) function.setDerivatives(fixture.jet);
    const roots::Problem problem{function, p, a, b, eps, nmax};
    Solved run;
    const roots::IterationObserver observe = [&](const roots::IterationStep& s) { run.steps.push_back(s); };
    try {
        method->runInto(problem, observe, run.outcome);
    } catch (const ArithmeticFault& fault) {
        run.end = RunEnd::Fault;
        run.fault = fault.what();
        return run;
    }
    switch (run.outcome.stop) {
        case roots::Stop::Rule:
            run.end = run.outcome.n == nmax ? RunEnd::CapReached : RunEnd::Converged;
            break;
        case roots::Stop::ZeroSlope:
            run.end = RunEnd::ZeroSlope;
            break;
        case roots::Stop::NoSignChange:
            run.end = RunEnd::NoSignChange;
            break;
        case roots::Stop::NoDerivatives:
            ADD_FAILURE() << "no derivatives";
            break;
    }
    return run;
}

// ---- the table --------------------------------------------------------------

// The ten methods the program began with keep their keys, titles and
// relative order (the main window's three first); methods added later may
// stand anywhere after those three.
TEST(MethodTable, KeysAndTitlesInOrder) {
    const struct {
        const char* key;
        const char* title;
        bool needsDerivatives;
    } expected[] = {
        {"bisection", "Bisekcja", false},
        {"newton", "Newton (iloraz różnicowy)", false},
        {"regula-falsi", "Regula falsi", false},
        {"secant", "Metoda siecznych", false},
        {"illinois", "Illinois", false},
        {"anderson-bjorck", "Anderson–Björck", false},
        {"brent", "Brent", false},
        {"steffensen", "Steffensen", false},
        {"newton-exact", "Newton (pochodna dokładna)", true},
        {"halley", "Halley", true},
    };
    std::size_t last = 0;
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(expected[i].key);
        const roots::Method* method = roots::findMethod(expected[i].key);
        ASSERT_NE(method, nullptr);
        const std::size_t at = roots::methodIndex(*method);
        if (i < 3) {
            EXPECT_EQ(at, i);
        }
        if (i > 0) {
            EXPECT_GT(at, last);
        }
        last = at;
        EXPECT_EQ(method->titleBesideOthers(), std::string(expected[i].title));
        EXPECT_EQ(method->needsDerivatives, expected[i].needsDerivatives);
    }
    EXPECT_EQ(roots::findMethod("newton-raphson"), nullptr);
    // Keys are kebab-case: what rownania-cli's --method takes.
    for (const roots::Method& method : roots::methods()) {
        const std::string key = method.key;
        EXPECT_FALSE(key.empty());
        EXPECT_EQ(key.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789-"), std::string::npos) << key;
        EXPECT_NE(key.front(), '-') << key;
        EXPECT_NE(key.back(), '-') << key;
    }
}

// ---- every method on the textbook cubic ------------------------------------

TEST(Methods, EveryMethodFindsTheCubicsRootWithItsOrder) {
    // expected order of convergence and how far the estimate may be off
    const std::map<std::string, std::pair<double, double>> orders = {
        {"bisection", {1, 0.05}},        {"newton", {1, 0.25}},
        {"regula-falsi", {1, 0.1}},      {"secant", {1.618, 0.25}},
        {"anderson-bjorck", {1.7, 0.5}}, {"steffensen", {2, 0.4}},
        {"newton-exact", {2, 0.3}},      {"halley", {3, 0.6}},
    };
    for (const roots::Method& method : roots::methods()) {
        SCOPED_TRACE(method.key);
        const Solved run = solve(method.key, kCubic, 2, 3, 1e-12);
        EXPECT_EQ(run.end, RunEnd::Converged);
        EXPECT_LE(ext::fabs(run.steps.back().fx), literal("1e-12"));
        EXPECT_GE(roots::correctDigits(run.outcome.x - kCubicRoot, kCubicRoot), 11.0);
        ASSERT_EQ(run.steps.size(), static_cast<std::size_t>(run.outcome.n));
        EXPECT_EQ(run.steps.back().x, run.outcome.x);
        const auto order = roots::convergenceOrder(run.points());
        if (const auto expected = orders.find(method.key); expected != orders.end()) {
            ASSERT_TRUE(order.has_value());
            EXPECT_NEAR(*order, expected->second.first, expected->second.second);
        }
        if (method.kind == roots::MethodKind::Bracketing && std::string(method.key) != "regula-falsi") {
            for (const roots::IterationStep& s : run.steps) {
                EXPECT_LE(s.a, s.b);
                EXPECT_TRUE(s.a <= s.x && s.x <= s.b) << s.n;
                EXPECT_LE(kCubic.f(s.a, 0) * kCubic.f(s.b, 0), 0) << s.n;  // the root stays inside
            }
        }
    }
}

// Each method's first point, from its definition.
TEST(Methods, FirstPointsFollowTheDefinitions) {
    const Extended fa = kCubic.f(2, 0), fb = kCubic.f(3, 0);  // -1, 16
    const double mid = 2.5;
    const Jet j = kCubic.jet(mid, 0);
    const double chord = static_cast<double>(2 - fa * (3 - 2) / (fb - fa));
    const double shifted = static_cast<double>(mid + j.value);
    const std::map<std::string, double> first = {
        {"secant", static_cast<double>(3 - fb * (3 - 2) / (fb - fa))},
        {"illinois", chord},
        {"anderson-bjorck", chord},
        {"steffensen", static_cast<double>(mid - j.value * j.value / (kCubic.f(shifted, 0) - j.value))},
        {"newton-exact", static_cast<double>(mid - j.value / j.first)},
        {"halley",
         static_cast<double>(mid - 2 * j.value * j.first / (2 * j.first * j.first - j.value * j.second))},
    };
    for (const auto& [key, x1] : first) {
        SCOPED_TRACE(key);
        const Solved run = solve(key, kCubic, 2, 3, 1e-12);
        ASSERT_FALSE(run.steps.empty());
        EXPECT_NEAR(run.steps[0].x, x1, 1e-15 * std::fabs(x1));
    }
    // Illinois and Anderson–Björck differ from false position only once an
    // end has been kept twice: the second point is false position's too.
    const Solved falsePosition = solve("regula-falsi", kCubic, 2, 3, 1e-12);
    for (const char* key : {"illinois", "anderson-bjorck"}) {
        const Solved run = solve(key, kCubic, 2, 3, 1e-12);
        EXPECT_EQ(run.steps[1].x, falsePosition.steps[1].x) << key;
        EXPECT_NE(run.steps[2].x, falsePosition.steps[2].x) << key;
    }
}

// Where false position creeps (b stays at 4 for 61 iterations), the scaled
// kept end brings the far end in.
TEST(Methods, IllinoisAndAndersonBjorckDoNotCreep) {
    const Fixture f3p1{"f3", [](double x, std::int32_t p) { return f3(x, p); }, {}};
    EXPECT_EQ(solve("regula-falsi", f3p1, 1, 4, 1e-4, 10000, 1).outcome.n, 61);
    for (const char* key : {"illinois", "anderson-bjorck", "brent"}) {
        const Solved run = solve(key, f3p1, 1, 4, 1e-4, 10000, 1);
        EXPECT_EQ(run.end, RunEnd::Converged) << key;
        EXPECT_LT(run.outcome.n, 15) << key;
        EXPECT_NEAR(run.outcome.x, 1.146193220620583, 1e-4) << key;
    }
}

// ---- what the rows say when a method cannot finish ---------------------

struct TroubleCase {
    const char* key;
    const Fixture* fixture;
    double a, b;
    std::int32_t nmax;
    RunEnd end;
    std::int32_t n;  // -1: not checked
};

const TroubleCase kTrouble[] = {
    // double root: no sign change for the bracketing methods that check it;
    // the open ones get there, slowly
    {"illinois", &kDoubleRoot, 0, 3, 10000, RunEnd::NoSignChange, 0},
    {"anderson-bjorck", &kDoubleRoot, 0, 3, 10000, RunEnd::NoSignChange, 0},
    {"brent", &kDoubleRoot, 0, 3, 10000, RunEnd::NoSignChange, 0},
    {"newton-exact", &kDoubleRoot, 0, 3, 10000, RunEnd::Converged, -1},
    {"halley", &kDoubleRoot, 0, 3, 10000, RunEnd::Converged, -1},
    {"steffensen", &kDoubleRoot, 0, 3, 10000, RunEnd::Converged, -1},
    // no root at all: bisection, unchecked, runs to the cap
    {"bisection", &kNoRoot, -1, 2, 500, RunEnd::CapReached, 500},
    {"illinois", &kNoRoot, -1, 2, 500, RunEnd::NoSignChange, 0},
    {"brent", &kNoRoot, -1, 2, 500, RunEnd::NoSignChange, 0},
    {"newton-exact", &kNoRoot, -1, 2, 500, RunEnd::CapReached, 500},
    // a flat middle: the tangent methods cannot step; Steffensen and
    // the bracketing methods find the root at the end a
    {"newton-exact", &kFlatMiddle, -1, 1, 10000, RunEnd::ZeroSlope, 0},
    {"halley", &kFlatMiddle, -1, 1, 10000, RunEnd::ZeroSlope, 0},
    {"steffensen", &kFlatMiddle, -1, 1, 10000, RunEnd::Converged, 1},
    {"illinois", &kFlatMiddle, -1, 1, 10000, RunEnd::Converged, 1},
    // f(a) = f(b): the first secant is flat; on the parabola the second
    {"secant", &kNoRoot, -1, 1, 10000, RunEnd::ZeroSlope, 0},
    {"secant", &kDoubleRoot, 0, 3, 10000, RunEnd::ZeroSlope, 1},
    // divergence: Newton's points double until the cap, then beyond the
    // double range
    {"newton-exact", &kCubeRoot, 1, 2, 100, RunEnd::CapReached, 100},
    {"newton-exact", &kCubeRoot, 1, 2, 10000, RunEnd::Fault, -1},
};

TEST(Methods, RowsSayWhatHappened) {
    for (const TroubleCase& c : kTrouble) {
        SCOPED_TRACE(testing::Message() << c.key << " on " << c.fixture->name);
        const Solved run = solve(c.key, *c.fixture, c.a, c.b, 1e-12, c.nmax);
        EXPECT_EQ(run.end, c.end);
        if (c.n >= 0) {
            EXPECT_EQ(run.outcome.n, c.n);
        }
        EXPECT_EQ(run.steps.size(), static_cast<std::size_t>(run.outcome.n));
        if (c.end == RunEnd::Converged) {
            EXPECT_LE(ext::fabs(run.steps.back().fx), literal("1e-12"));
        }
    }
    // the double root: the open methods converge only linearly there
    for (const char* key : {"newton-exact", "halley"}) {
        const Solved run = solve(key, kDoubleRoot, 0, 3, 1e-12);
        const auto order = roots::convergenceOrder(run.points());
        ASSERT_TRUE(order.has_value()) << key;
        EXPECT_NEAR(*order, 1.0, 0.1) << key;
    }
    const Solved diverged = solve("newton-exact", kCubeRoot, 1, 2, 1e-12);
    EXPECT_EQ(diverged.fault, "Floating point overflow");
    EXPECT_GT(std::fabs(diverged.steps.back().x), 1e300);
}

// ---- the contract every entry keeps --------------------------------------

// A small table of problems with a simple root inside a bracket, each with
// its derivatives and its root to extended precision.
struct ContractProblem {
    const Fixture* fixture;
    double a, b;
    Extended root;
};

const Fixture kCosMinusX{"cos(x)-x", [](double x, std::int32_t) { return mathlib::cos(x) - x; },
                         [](double x, std::int32_t) {
                             const Extended X = x;
                             return Jet{mathlib::cos(x) - X, -mathlib::sin(X) - 1, -mathlib::cos(x)};
                         }};
const Fixture kExpMinusTwo{"exp(x)-2", [](double x, std::int32_t) { return mathlib::exp(x) - 2; },
                           [](double x, std::int32_t) {
                               const Extended e = mathlib::exp(x);
                               return Jet{e - 2, e, e};
                           }};
const Fixture kSquareMinusTwo{"x^2-2",
                              [](double x, std::int32_t) { return x * static_cast<Extended>(x) - 2; },
                              [](double x, std::int32_t) {
                                  const Extended X = x;
                                  return Jet{X * X - 2, 2 * X, Extended(2.0)};
                              }};

const ContractProblem kContractProblems[] = {
    {&kCubic, 2, 3, kCubicRoot},
    {&kCosMinusX, 0, 1, literal("0.739085133215160641655312087673873405")},
    {&kExpMinusTwo, 0, 2, literal("0.693147180559945309417232121458176568")},
    {&kSquareMinusTwo, 1, 2, literal("1.41421356237309504880168872420969808")},
};

// The steps a method may take to the root: from one correct bit to 53 at the
// lowest order of its band, and ten more to get near; a method whose band
// reaches down to linear gets the steps of a halving from [a, b] to 1e-15
// and as many again.
std::int64_t stepBudget(const roots::Method& method) {
    if (method.band.low > 1)
        return static_cast<std::int64_t>(std::ceil(std::log(53.0) / std::log(method.band.low))) + 10;
    return 2 * 50;
}

// Every entry on every problem: it reaches the root within the values of f
// its order and cost allow; a bracketing method's points and brackets stay
// inside [a, b]; each step is told once and the outcome is the last step's.
TEST(MethodContract, EveryMethodReachesEachRootWithinItsBudget) {
    for (const roots::Method& method : roots::methods())
        for (const ContractProblem& problem : kContractProblems) {
            SCOPED_TRACE(testing::Message() << method.key << " on " << problem.fixture->name);
            const Solved run = solve(method.key, *problem.fixture, problem.a, problem.b, 1e-12);
            ASSERT_EQ(run.end, RunEnd::Converged);
            ASSERT_EQ(run.steps.size(), static_cast<std::size_t>(run.outcome.n));
            EXPECT_EQ(run.steps.back().x, run.outcome.x);
            EXPECT_GE(roots::correctDigits(run.outcome.x - problem.root, problem.root), 11.0);
            EXPECT_LE(run.outcome.evaluations, method.evaluationsPerStep * (stepBudget(method) + 2));
            if (method.kind != roots::MethodKind::Bracketing) continue;
            for (const roots::IterationStep& s : run.steps) {
                EXPECT_TRUE(problem.a <= s.x && s.x <= problem.b) << s.n;
                EXPECT_TRUE(problem.a <= s.a && s.a <= s.b && s.b <= problem.b) << s.n;
            }
        }
}

// A fault in the middle of a run leaves the outcome with the progress made:
// the steps told, their last point and every value of f taken, the faulting
// one too.
TEST(MethodContract, OutcomeAfterAFaultHoldsTheLastPointCountAndEvaluations) {
    for (const roots::Method& method : roots::methods())
        for (const int faultAt : {3, 7}) {
            SCOPED_TRACE(testing::Message() << method.key << ", fault at call " << faultAt);
            int calls = 0;
            std::int64_t values = 0;
            // f's calls and the derivatives' calls in one count; the call
            // `faultAt` raises, as an overflow inside f would
            const auto call = [&](std::int64_t cost) {
                values += cost;
                if (++calls == faultAt) ext::raise(ArithmeticFault::Kind::Overflow);
            };
            roots::Function function("g", "g", [&](double x, std::int32_t p) {
                call(1);
                return kCubic.f(x, p);
            });
            function.setDerivatives([&](double x, std::int32_t p) {
                call(method.evaluationsPerStep);
                return kCubic.jet(x, p);
            });
            std::vector<roots::IterationStep> steps;
            roots::Outcome outcome;
            const roots::Problem problem{function, 0, 2, 3, 0, 10000};
            EXPECT_EQ(faultOf([&] {
                          method.runInto(
                              problem, [&](const roots::IterationStep& s) { steps.push_back(s); }, outcome);
                      }),
                      ArithmeticFault::Kind::Overflow);
            EXPECT_EQ(calls, faultAt);
            EXPECT_EQ(outcome.evaluations, values);
            // the count is of the steps told, or one more where the step
            // that faulted had begun
            EXPECT_GE(outcome.n, static_cast<std::int32_t>(steps.size()));
            EXPECT_LE(outcome.n, static_cast<std::int32_t>(steps.size()) + 1);
            if (outcome.n == static_cast<std::int32_t>(steps.size()) && !steps.empty()) {
                EXPECT_EQ(outcome.x, steps.back().x);
            }
        }
}

// The cap comes from the problem: with eps = 0 every method on the cubic is
// still going after 7 iterations, and a cap of 0 still runs the first.
TEST(Methods, CapComesFromTheProblem) {
    for (const roots::Method& method : roots::methods()) {
        SCOPED_TRACE(method.key);
        EXPECT_EQ(solve(method.key, kCubic, 2, 3, 0, 7).outcome.n, 7);
        EXPECT_EQ(solve(method.key, kCubic, 2, 3, 0, 0).outcome.n, 1);
    }
}

// The counts of values of f: each derivative value is one more.
TEST(Methods, ValuesOfFCountDerivatives) {
    const std::map<std::string, std::int64_t (*)(std::int64_t)> perRun = {
        {"secant", [](std::int64_t n) { return n + 2; }},
        {"illinois", [](std::int64_t n) { return n + 2; }},
        {"anderson-bjorck", [](std::int64_t n) { return n + 2; }},
        {"brent", [](std::int64_t n) { return n + 2; }},
        {"steffensen", [](std::int64_t n) { return 2 * n + 1; }},
        {"newton-exact", [](std::int64_t n) { return 2 * (n + 1); }},
        {"halley", [](std::int64_t n) { return 3 * (n + 1); }},
    };
    for (const auto& [key, count] : perRun) {
        const Solved run = solve(key, kCubic, 2, 3, 1e-12);
        EXPECT_EQ(run.outcome.evaluations, count(run.outcome.n)) << key;
    }
}

// A run counts the math library's reports on its own thread instead of
// passing them to the program's reporter.
TEST(Methods, ReportsOfARunAreCountedOnItsThread) {
    static int shown = 0;
    mathlib::setErrorReporter([](const std::string&) { ++shown; });
    const Fixture expMinusTwo{"exp(x)-2", [](double x, std::int32_t) { return mathlib::exp(x) - 2; }, {}};
    {
        mathlib::ThreadReportCounter counter;
        const Solved run = solve("regula-falsi", expMinusTwo, 0, 800, 1e-12);
        EXPECT_EQ(counter.count(), 1);  // f(800), once: the value is kept
        EXPECT_EQ(counter.firstText(), "exp: OVERFLOW error");
    }
    EXPECT_EQ(shown, 0);
    mathlib::exp(800);
    EXPECT_EQ(shown, 1);
    mathlib::setErrorReporter(nullptr);
}

// ---- the estimates ------------------------------------------------------------

TEST(ConvergenceOrder, FromStepsAboveTheRoundingLevel) {
    // e_{k+1} = 0.5 e_k^q, from e_0 = 0.5
    auto sequence = [](double q, int count) {
        std::vector<double> xs;
        double e = 0.5;
        for (int k = 0; k < count; ++k, e = 0.5 * std::pow(e, q)) xs.push_back(1 + e);
        return xs;
    };
    for (double q : {1.0, 1.618, 2.0, 3.0}) {
        SCOPED_TRACE(q);
        const auto order = roots::convergenceOrder(sequence(q, 60));
        ASSERT_TRUE(order.has_value());
        EXPECT_NEAR(*order, q, q == 1.0 ? 0.01 : 0.15);
    }
    // halving steps: exactly 1
    std::vector<double> halving;
    for (int k = 0; k < 40; ++k) halving.push_back(3 - std::ldexp(1.0, -k));
    EXPECT_EQ(roots::convergenceOrder(halving), 1.0);
    // too few steps, or none above the rounding level
    EXPECT_EQ(roots::convergenceOrder(std::vector<double>{1, 1.5, 1.75}), std::nullopt);
    EXPECT_EQ(roots::convergenceOrder(std::vector<double>{}), std::nullopt);
    const double x = 2.0;
    EXPECT_EQ(
        roots::convergenceOrder(std::vector<double>{x, std::nextafter(x, 3.0), x, std::nextafter(x, 3.0), x}),
        std::nullopt);
    // equal steps say nothing
    EXPECT_EQ(roots::convergenceOrder(std::vector<double>{0, 1, 2, 3, 4}), std::nullopt);
}

// The fit of ln e_{n+1} against ln e_n: the constant of e_{n+1} = C e_n^q
// goes into the intercept, so the order comes out whatever C is; steps at
// the rounding level and before the errors converge are left out.
// e^q for e > 0: a product where q is whole.
Extended power(Extended e, double q) {
    if (q != std::floor(q)) return mathlib::pow(e, q);
    Extended product = 1;
    for (int i = 0; i < q; ++i) product *= e;
    return product;
}

TEST(OrderFit, FromErrorsOverTheAsymptoticRange) {
    auto errors = [](double q, double c, double e0, Extended floor) {
        std::vector<Extended> es;
        for (Extended e = e0; e > floor * literal("1e-3") && es.size() < 200; e = c * power(e, q))
            es.push_back(e);
        es.push_back(0);  // the last point on the root
        return es;
    };
    const Extended floor = roots::roundingLevel(Extended(1.0));
    struct Case {
        double q, c, e0;
    };
    for (const Case k : {Case{1, 0.5, 0.05}, Case{1, 0.01, 0.05}, Case{1.618, 3, 0.01}, Case{2, 0.1, 0.09},
                         Case{2, 8, 0.01}, Case{3, 0.5, 0.05}}) {
        SCOPED_TRACE(testing::Message() << "q " << k.q << " C " << k.c);
        const auto es = errors(k.q, k.c, k.e0, floor);
        const roots::OrderFit fit = roots::fitOrder(es, floor, Extended(1.0), false);
        ASSERT_TRUE(fit.order.has_value());
        EXPECT_NEAR(*fit.order, k.q, 1e-6);
        if (k.q == 1) {
            EXPECT_NEAR(fit.rate, k.c, 1e-6);
        }
    }
    // a wandering start is not fitted: errors above 10 % of the scale, and
    // any above a later one, come before the range
    std::vector<Extended> wandering = {3,
                                       0.5,
                                       2,
                                       0.9,
                                       literal("0.05"),
                                       literal("0.0025"),
                                       literal("6.25e-6"),
                                       literal("3.90625e-11"),
                                       literal("1e-21")};
    const roots::OrderFit fit = roots::fitOrder(wandering, floor, Extended(1.0), false);
    ASSERT_TRUE(fit.order.has_value());
    EXPECT_NEAR(*fit.order, 2.0, 1e-6);
    EXPECT_EQ(fit.usable, 4);
    // three errors at least where the run went on to the rounding level,
    // four where it stopped above it
    EXPECT_FALSE(roots::fitOrder(std::vector<Extended>{literal("0.01"), literal("1e-4"), literal("1e-20")},
                                 floor, Extended(1.0), false)
                     .order);
    EXPECT_TRUE(roots::fitOrder(std::vector<Extended>{literal("0.01"), literal("1e-4"), literal("1e-8"),
                                                      literal("1e-20")},
                                floor, Extended(1.0), false)
                    .order);
    EXPECT_FALSE(roots::fitOrder(std::vector<Extended>{literal("0.01"), literal("1e-4"), literal("1e-8")},
                                 floor, Extended(1.0), false)
                     .order);
    EXPECT_TRUE(roots::fitOrder(std::vector<Extended>{literal("0.01"), literal("1e-4"), literal("1e-8"),
                                                      literal("1e-16")},
                                floor * literal("1e-6"), Extended(1.0), false)
                    .order);
    EXPECT_FALSE(roots::fitOrder(std::vector<Extended>{}, floor, Extended(1.0), false).order);
    // Illinois' cycle: a plain step, a step that gains nearly nothing, then
    // a big one, three digits' worth of order 3 per cycle: 3^(1/3) per step
    std::vector<Extended> cycles;
    for (Extended e = literal("0.01"); e > literal("1e-300"); e = e * e * e) {
        cycles.push_back(e);
        cycles.push_back(mathlib::pow(e, literal("1.7")));
        cycles.push_back(literal("0.9") * mathlib::pow(e, literal("1.7")));
    }
    const roots::OrderFit mixed = roots::fitOrder(cycles, literal("1e-300"), Extended(1.0), true);
    ASSERT_TRUE(mixed.order.has_value());
    EXPECT_NEAR(*mixed.order, std::cbrt(3.0), 0.1);
    // pairs of such steps tell nothing like it
    const roots::OrderFit pairs = roots::fitOrder(cycles, literal("1e-300"), Extended(1.0), false);
    EXPECT_GT(std::fabs(*pairs.order - std::cbrt(3.0)), 0.1);
}

TEST(CorrectDigits, RelativeAbsoluteAndBounded) {
    struct Case {
        Extended error, reference;
        double digits;
    };
    const Case cases[] = {
        {literal("1e-12"), Extended(2.0), 12.30103},  // relative
        {-literal("1e-12"), Extended(2.0), 12.30103},
        {literal("1e-3"), literal("1e-3"), 0.0},  // all wrong
        {literal("5e-2"), Extended(1.0), 1.30103},
        {literal("1e-8"), Extended(0.0), 8.0},  // absolute at a root of zero
        {Extended(0.0), Extended(2.0), 19.3},   // exact: the extended format's limit
        {literal("1e-25"), Extended(1.0), 19.3},
        {Extended(10.0), Extended(1.0), 0.0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(roots::correctDigits(c.error, c.reference), c.digits, 1e-4)
            << static_cast<double>(c.error);
}

}  // namespace
