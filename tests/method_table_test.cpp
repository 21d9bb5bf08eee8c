// The method table and the Function and Problem values: each entry run on a
// Problem gives exactly what the classic entry points give on the
// program-wide state, counts its evaluations of f, and takes p and the cap
// from the problem alone.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/math/arithmetic_fault.h"
#include "core/math/math_library.h"
#include "core/roots/built_in_functions.h"
#include "core/roots/method.h"
#include "core/roots/problem_state.h"
#include "core/roots/root_finders.h"
#include "core/roots/test_functions.h"
#include "tests/fault_of.h"

namespace {

using roots::Method;
using roots::MethodKind;
using roots::Outcome;
using roots::Problem;
using roots::TraceColumn;

class MethodTable : public ::testing::Test {
protected:
    void SetUp() override {
        mathlib::setErrorReporter([](const std::string&) {});
        problem = ProblemState{};
    }
    void TearDown() override { mathlib::setErrorReporter(nullptr); }
};

const Method& entry(const char* key) {
    const Method* method = roots::findMethod(key);
    if (!method) throw std::logic_error(key);
    return *method;
}

TEST_F(MethodTable, EntriesInTheOrderOfTheWindowsRows) {
    using C = TraceColumn;
    struct Expected {
        const char* key;
        const char* title;
        const char* name;
        const char* fileName;
        MethodKind kind;
        std::vector<TraceColumn> columns;
    };
    const Expected expected[] = {
        {"bisection",
         "Bisekcja",
         "bisekcja",
         "bisekcja",
         MethodKind::Bracketing,
         {C::N, C::X, C::Fx, C::A, C::B}},
        {"newton", "Newton", "Newton", "newton", MethodKind::Open, {C::N, C::X, C::Fx, C::D}},
        {"regula-falsi",
         "Regula falsi",
         "regula falsi",
         "regula-falsi",
         MethodKind::Bracketing,
         {C::N, C::X, C::Fx, C::A, C::B}},
    };
    const auto table = roots::methods();
    ASSERT_GE(table.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(expected[i].key);
        EXPECT_STREQ(table[i].key, expected[i].key);
        EXPECT_STREQ(table[i].title, expected[i].title);
        EXPECT_STREQ(table[i].nameInText(), expected[i].name);
        EXPECT_STREQ(table[i].fileName, expected[i].fileName);
        EXPECT_EQ(table[i].kind, expected[i].kind);
        EXPECT_EQ(std::vector<TraceColumn>(table[i].columns.begin(), table[i].columns.end()),
                  expected[i].columns);
        EXPECT_EQ(roots::findMethod(expected[i].key), &table[i]);
        EXPECT_EQ(roots::methodIndex(table[i]), i);
    }
    EXPECT_EQ(roots::findMethod("Bisekcja"), nullptr);
    EXPECT_EQ(roots::findMethod(""), nullptr);
    // keys are unique across the whole table
    for (std::size_t i = 0; i < table.size(); ++i)
        for (std::size_t j = i + 1; j < table.size(); ++j) EXPECT_STRNE(table[i].key, table[j].key);
}

// What the comparison and its help read from an entry: an order inside its
// own band, at least one value of f per step and a help paragraph that
// names the method and its order.
TEST_F(MethodTable, EveryEntryKnowsItsOrderCostAndHelp) {
    for (const Method& m : roots::methods()) {
        SCOPED_TRACE(m.key);
        EXPECT_TRUE(m.band.holds(m.order));
        EXPECT_LT(m.band.low, m.band.high);
        EXPECT_GE(m.order, 1.0);
        EXPECT_GE(m.evaluationsPerStep, 1);
        EXPECT_GE(m.evaluationsPerStep, m.needsDerivatives ? 2 : 1);
        const std::string help = m.help;
        EXPECT_NE(help.find(m.titleBesideOthers()), std::string::npos);
        EXPECT_NE(help.find("Rząd"), help.find("rząd")) << "the help says the order";
        EXPECT_NE(help.find("na krok"), std::string::npos) << "the help says the cost";
    }
}

TEST_F(MethodTable, BuiltInFunctionsInTheOrderOfTheChooser) {
    const auto functions = roots::builtInFunctions();
    ASSERT_EQ(functions.size(), 4u);
    const TestFunction plain[] = {f1, f2, f3, f4};
    const char* const captions[] = {"f (x,p) = cos(p*x) + exp(-x)", "f (x,p) = exp(-x) - cos(x) - p*x/10.0",
                                    "f (x,p) = exp(x) - (p*x) - 2", "f (x,p) = f3(x, 2)"};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(functions[i].key(), "f" + std::to_string(i + 1));
        EXPECT_EQ(functions[i].caption(), captions[i]);
        EXPECT_EQ(functions[i].plain(), plain[i]);
        EXPECT_EQ(roots::findBuiltInFunction(plain[i]), &functions[i]);
        EXPECT_EQ(functions[i](1.25, 3), plain[i](1.25, 3));
    }
    EXPECT_EQ(roots::findBuiltInFunction(nullptr), nullptr);
}

// The classic entry point on the program-wide state, as an outcome.
Outcome classic(std::size_t index, TestFunction f, int p, double a, double b, double eps) {
    problem.p = p;
    Outcome r;
    if (index == 0) {
        Bisection(f, a, b, eps, r.x, r.n);
    } else {
        const RootResult v = index == 1 ? Newton(f, a, b, eps) : RegulaFalsi(f, a, b, eps);
        r.x = v.at(0);
        r.n = static_cast<std::int32_t>(v.at(1));
    }
    problem.p = 0;
    return r;
}

// Evaluations of f for n iterations: bisection f(a) once, then one per
// midpoint; Newton f at the start, then two per step; false position both
// ends, then one per point.
std::int64_t evaluationsFor(std::size_t index, std::int32_t n) {
    const std::int64_t perStep[] = {1, 2, 1}, atStart[] = {1, 1, 2};
    return atStart[index] + perStep[index] * n;
}

TEST_F(MethodTable, ClassicEntryPointsGiveTheEntriesResults) {
    struct Case {
        int function;  // index into the built-ins
        int p;
        double a, b, eps;
    };
    const Case cases[] = {
        {0, 1, 1, 4, 0.0001}, {1, 1, 1, 4, 0.0001}, {2, 1, 1, 4, 0.0001}, {3, -9, 1, 4, 0.0001},
        {0, 2, 1, 4, 0.0001}, {0, 1, 1, 4, 0},      {2, 0, 0, 4, 1e-12},  {1, 3, -2, 7, -0.001},
    };
    for (const Case& c : cases) {
        const roots::Function& f = roots::builtInFunctions()[c.function];
        for (std::size_t m = 0; m < 3; ++m) {
            SCOPED_TRACE(f.key() + " p=" + std::to_string(c.p) + " " + roots::methods()[m].key);
            const Outcome expected = classic(m, f.plain(), c.p, c.a, c.b, c.eps);
            const Outcome got = roots::methods()[m].run(Problem{f, c.p, c.a, c.b, c.eps, 10000});
            EXPECT_EQ(got.x, expected.x);
            EXPECT_EQ(got.n, expected.n);
            EXPECT_EQ(got.evaluations, evaluationsFor(m, got.n));
        }
    }
}

// A general callable, as a typed expression will be, runs the same way;
// p comes from the problem, not from the program-wide state.
TEST_F(MethodTable, GeneralFunctionAndPFromTheProblem) {
    std::int64_t calls = 0;
    const roots::Function counted("g", "g(x,p)", [&calls](double x, std::int32_t p) {
        ++calls;
        return f1(x, p);
    });
    problem.p = 99;
    problem.nmax = 3;
    const Outcome bisection = entry("bisection").run(Problem{counted, 1, 1, 4, 0.0001, 10000});
    EXPECT_EQ(bisection.n, 14);
    EXPECT_EQ(bisection.x, 1.74615478515625);
    EXPECT_EQ(bisection.evaluations, calls);
    EXPECT_EQ(calls, 15);
}

TEST_F(MethodTable, CapComesFromTheProblem) {
    const roots::Function& f1Value = roots::builtInFunctions()[0];
    // the main window's three; the others stop at an exact zero of f1 first
    for (const Method& method : roots::methods().first(3)) {
        SCOPED_TRACE(method.key);
        EXPECT_EQ(method.run(Problem{f1Value, 1, 1, 4, 0, 7}).n, 7);
        EXPECT_EQ(method.run(Problem{f1Value, 1, 1, 4, 0, 0}).n, 1);
        EXPECT_EQ(method.run(Problem{f1Value, 1, 1, 4, 0, 20000}).n, 20000);
    }
}

TEST_F(MethodTable, OutcomeAfterAFaultHoldsTheProgressMade) {
    // cos(2e16) is a NaN: the first sign test faults
    Outcome bisection;
    const Problem nan{roots::builtInFunctions()[1], 1, 0, 4e16, 0.0001, 10000};
    EXPECT_EQ(faultOf([&] { entry("bisection").runInto(nan, {}, bisection); }),
              ArithmeticFault::Kind::InvalidOperation);
    EXPECT_EQ(bisection.x, 2e16);
    EXPECT_EQ(bisection.n, 1);
    EXPECT_EQ(bisection.evaluations, 2);

    // 1 + exp(-x): Newton's third quotient is 0
    Outcome newton;
    const Problem noRoot{roots::builtInFunctions()[0], 0, 1, 4, 0.0001, 10000};
    EXPECT_EQ(faultOf([&] { entry("newton").runInto(noRoot, {}, newton); }),
              ArithmeticFault::Kind::DivisionByZero);
    EXPECT_EQ(newton.n, 3);
    EXPECT_NEAR(newton.x, 5.07e6, 0.01e6);
}

}  // namespace
