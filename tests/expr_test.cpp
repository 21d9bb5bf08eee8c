// Typed functions: the language, its bad inputs and limits, the three
// evaluators, and the typed forms of f1..f4 against the built-ins.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/expr/current_expression.h"
#include "core/expr/derivative.h"
#include "core/expr/parser.h"
#include "core/expr/reference_budget.h"
#include "core/expr/reference_evaluator.h"
#include "core/expr/reference_number.h"
#include "core/expr/scalar_ops.h"
#include "core/math/arithmetic_fault.h"
#include "core/math/checked_arith.h"
#include "core/math/math_library.h"
#include "core/math/rounded_functions.h"
#include "core/roots/built_in_functions.h"
#include "core/roots/problem_state.h"
#include "core/roots/root_finders.h"
#include "core/roots/test_functions.h"
#include "tests/extended_values.h"
#include "tests/fault_of.h"
#include "tests/recorded_reports.h"

#if defined(ROWNANIA_MPFR)
#include "core/expr/mpfr_evaluator.h"
#include "core/math/mpfr_extended.h"
#endif

namespace {

using Kind = ArithmeticFault::Kind;
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

using ExprTest = RecordedReportsTest;

// The 80 bits of an extended value, so that equal means bit for bit equal
// (NaNs and the sign of zero included).
std::string bitsOf(Extended v) { return bitsText(v); }

// What one evaluation produced: its value or its fault, and the reports.
struct Outcome {
    // Empty when the call faulted. Since bitsOf covers all 80 bits, two value outcomes match only
    // if the values are identical, sign of zero included.
    std::string bits;
    std::optional<Kind> fault;
    std::vector<std::string> reports;
    // The defaulted comparison checks bits, fault and reports together. An evaluation with the
    // right value but an extra or missing report still counts as a mismatch.
    bool operator==(const Outcome&) const = default;
};

template <typename Call>
Outcome outcomeOf(Call&& call) {
    // The shared reports list is emptied first so that the copy taken below holds only what this
    // call reported. Otherwise reports left by an earlier evaluation would make two equal calls
    // look different.
    reports.clear();
    Outcome o;
    try {
        // Only ArithmeticFault is caught. Any other exception, an ExpressionError from compiling
        // included, leaves outcomeOf and fails the test. On a caught fault, bits stays empty and
        // fault holds its kind.
        o.bits = bitsOf(call());
    } catch (const ArithmeticFault& fault) {
        o.fault = fault.kind();
    }
    // Copied on both paths, so reports made before a fault are kept. That is how exp(x)-exp(x) at
    // 710 records two reports beside its InvalidOperation.
    o.reports = reports;
    return o;
}

// Compiles anew on every call, so a text that does not compile throws ExpressionError here. x and
// p default to 0 for texts that use neither.
Extended eval(const std::string& text, double x = 0, int p = 0) { return expr::compile(text).evaluate(x, p); }

// ---- the typed forms of the built-in functions ----------------------------

struct BuiltIn {
    const char* text;
    // The compiled built-in that the typed form in text must reproduce, called as f(x, p).
    TestFunction f;
};
// Every row of the built-in table: its typed form beside its compiled
// function.
const std::vector<BuiltIn> kBuiltIns = [] {
    // Built once at static initialisation, with one row per entry of the built-in table, in the
    // table's order.
    std::vector<BuiltIn> rows;
    for (const roots::Function& f : roots::builtInFunctions()) rows.push_back({f.form().c_str(), f.plain()});
    return rows;
}();

std::vector<double> sampleArguments() {
    // The 25 chosen values come first, and later tests rely on that count when they take
    // all.begin() + 25. They include signed zeros, values on both sides of 710 where the tests
    // show exp reporting an overflow, 2^53 and its negative, the largest finite double, the
    // smallest subnormal, both infinities and NaN.
    std::vector<double> xs = {0.0,
                              -0.0,
                              1.0,
                              -1.0,
                              0.1,
                              1.74615478515625,
                              4.0,
                              709.7822265625,
                              709.78,
                              -709.7822265625,
                              710.0,
                              -710.0,
                              -708.39599609375,
                              1e15,
                              9007199254740992.0,
                              -9007199254740992.0,
                              1e16,
                              1e300,
                              -1e300,
                              1.7976931348623157e308,
                              -1.7976931348623157e308,
                              4.9406564584124654e-324,
                              kInf,
                              -kInf,
                              kNaN};
    // A fixed seed gives the same 2025 arguments on every run, so an x printed by a failing test
    // can be fed back in.
    std::mt19937_64 random(17);
    // Four symmetric ranges get 400 uniform picks each: small arguments, the neighbourhood of
    // exp's overflow, large ones, and ones past 2^53.
    for (const auto& [low, high] : {std::pair{-4.0, 4.0}, {-750.0, 750.0}, {-1e6, 1e6}, {-1e17, 1e17}}) {
        std::uniform_real_distribution<double> pick(low, high);
        for (int i = 0; i < 400; ++i) xs.push_back(pick(random));
    }
    // Raw 64-bit patterns reach what the ranges cannot: subnormals, magnitudes up to the largest
    // double, and infinities and NaNs with payloads. Each comes about as often as its share of bit
    // patterns.
    std::uniform_int_distribution<std::uint64_t> bits;
    for (int i = 0; i < 400; ++i) {
        const std::uint64_t b = bits(random);
        double x;
        // memcpy reinterprets the pattern as a double without breaking aliasing rules.
        std::memcpy(&x, &b, sizeof x);
        xs.push_back(x);
    }
    return xs;
}

// Both ends of int are included so that parameter arithmetic is tried at its limits, beside the
// small values ordinary problems use.
const int kParameters[] = {std::numeric_limits<int>::min(), -1000000, -7, -1, 0, 1, 2, 3, 10, 1000000000,
                           std::numeric_limits<int>::max()};

// Each built-in row is compiled from its typed form and compared at all 2025 arguments and 11
// parameters. That is 22275 points per row, each checked on value bits, fault kind and reports.
TEST_F(ExprTest, TypedFormsGiveTheBuiltInsValuesReportsAndFaults) {
    const std::vector<double> xs = sampleArguments();
    for (const BuiltIn& b : kBuiltIns) {
        SCOPED_TRACE(b.text);
        const expr::Program program = expr::compile(b.text);
        int faults = 0, reported = 0;
        for (const double x : xs)
            for (const int p : kParameters) {
                // The built-in runs first and the program second. Each outcomeOf clears the
                // reports, so neither call sees the other's.
                const Outcome want = outcomeOf([&] { return b.f(x, p); });
                const Outcome got = outcomeOf([&] { return program.evaluate(x, p); });
                // ASSERT stops at the first mismatch, so a broken row does not flood the log with
                // thousands of failures.
                ASSERT_EQ(got, want) << "x = " << x << ", p = " << p;
                faults += want.fault.has_value();
                reported += !want.reports.empty();
            }
        // The table reaches the faulting and the reporting cases too.
        if (b.f == f1) {
            EXPECT_GT(faults, 0);
        }
        EXPECT_GT(reported, 0);
    }
}

struct Problem {
    // Interval ends, tolerance and parameter for one run of the root finders.
    double a, b, eps;
    int p;
};
// The cases include eps of 0, intervals of zero width ({1500, 1500}, {2, 2}), negative and zero p,
// intervals across exp's overflow, and one spanning most of the double range.
const Problem kProblems[] = {
    {1, 4, 0.0001, 1}, {1, 4, 0, 1},       {0, 2, 1e-12, 3},  {-3, 5, 0.001, 2},  {1, 4, 0.0001, 0},
    {-1, 1, 1e-9, -5}, {700, 800, 0.1, 1}, {1, 710, 0.01, 2}, {1500, 1500, 1, 1}, {-1e300, 1e300, 0.5, 7},
    {2, 2, 0, 1},      {-750, -700, 1, 1}, {0.5, 3.5, 0, 10}, {1e16, 2e16, 1, 1}, {-20, 20, 1e-15, -3},
};

// Everything a run of the three methods leaves behind, as text.
std::vector<Outcome> runMethods(TestFunction f, const Problem& c) {
    // No method call below takes p, so the case's parameter reaches the methods only through the
    // shared problem state set here. Every call of runMethods overwrites it.
    problem.p = c.p;
    std::vector<Outcome> out;
    double x = 0;
    std::int32_t n = 0;
    std::string steps;
    // The observer appends the bits of every field of every step, so the whole course of the
    // iteration is compared, not only where it ends.
    const roots::IterationObserver observer = [&](const roots::IterationStep& s) {
        steps += bitsOf(s.x) + bitsOf(s.fx) + bitsOf(s.d) + bitsOf(s.a) + bitsOf(s.b);
    };
    // Bisection hands its result back through x and n. Returning x + n only gives outcomeOf a
    // value to record; the full bits follow below.
    out.push_back(outcomeOf([&] {
        Bisection(f, c.a, c.b, c.eps, x, n, observer);
        return x + n;
    }));
    // Appended whether or not the run faulted, so on a fault the comparison still covers x, n and
    // the steps taken up to it.
    out.back().bits += bitsOf(x) + bitsOf(n) + steps;
    // Newton and RegulaFalsi share one signature. steps is cleared first so each entry holds only
    // its own method's trace.
    for (auto method : {Newton, RegulaFalsi}) {
        steps.clear();
        RootResult r;
        out.push_back(outcomeOf([&] {
            r = method(f, c.a, c.b, c.eps, observer);
            return r.at(0) + r.at(1);
        }));
        out.back().bits += steps;
        // Every entry of the result is appended, not only the two summed for outcomeOf.
        for (double v : r) out.back().bits += bitsOf(v);
    }
    return out;
}

// Each built-in's typed form is installed as the current expression. The three methods must then
// leave identical outcomes whether they call the built-in or the current-expression function.
TEST_F(ExprTest, RootFindersGiveTheSameRowsOnTypedForms) {
    for (const BuiltIn& b : kBuiltIns) {
        const expr::Program program = expr::compile(b.text);
        // While this scope object lives, program is the one that CurrentExpression::function()
        // evaluates; here that spans all the problems of this row.
        const expr::CurrentExpression current(program);
        for (const Problem& c : kProblems) {
            SCOPED_TRACE(std::string(b.text) + " on [" + std::to_string(c.a) + ", " + std::to_string(c.b) +
                         "], p = " + std::to_string(c.p));
            const std::vector<Outcome> want = runMethods(b.f, c);
            EXPECT_EQ(runMethods(expr::CurrentExpression::function(), c), want);
        }
    }
}

TEST_F(ExprTest, CubicIsSolvedByAllThreeMethods) {
    const expr::Program program = expr::compile("x^3-2*x-5");
    const expr::CurrentExpression current(program);
    const TestFunction f = expr::CurrentExpression::function();
    const double root = 2.0945514815423265;  // 2.09455148154232659148...
    double x = 0;
    std::int32_t n = 0;
    Bisection(f, 2, 3, 1e-12, x, n);
    EXPECT_NEAR(x, root, 1e-12);
    // 2^-40 is about 9.1e-13, so bisecting a width-1 interval down to 1e-12 takes around 40
    // halvings. n > 10 only checks that it iterated at all.
    EXPECT_GT(n, 10);
    for (auto method : {Newton, RegulaFalsi}) {
        const RootResult r = method(f, 2, 3, 1e-12, {});
        EXPECT_NEAR(r.at(0), root, 1e-12);
        // The second entry is compared with problem.nmax, so each method must finish below that
        // count.
        EXPECT_LT(r.at(1), problem.nmax);
    }
}

TEST_F(ExprTest, ProgramIsACallable) {
    // A compiled Program converts to std::function<Extended(double, int)>. At x = 2, p = 3 it
    // gives 2*3+1 = 7.
    const std::function<Extended(double, int)> f = expr::compile("x*p+1");
    EXPECT_EQ(f(2, 3), Extended(7.0));
}

// Scopes act as a stack. While b lives, evaluateCurrent uses x+2 (1+2 = 3); when b ends, a's x+1
// is current again (1+1 = 2).
TEST_F(ExprTest, ScopesNest) {
    const expr::Program outer = expr::compile("x+1");
    const expr::Program inner = expr::compile("x+2");
    const expr::CurrentExpression a(outer);
    {
        const expr::CurrentExpression b(inner);
        EXPECT_EQ(expr::evaluateCurrent(1, 0), Extended(3.0));
    }
    EXPECT_EQ(expr::evaluateCurrent(1, 0), Extended(2.0));
}

// ---- the language ---------------------------------------------------------

struct ValueCase {
    const char* text;
    double x;
    int p;
    Extended want;
};

// The expected x^4 for a double x: x*x rounded to extended, then that product multiplied by
// itself. The x^4 case below must match this rounding bit for bit.
Extended squareOfSquare(Extended x) { return ext::mul(ext::mul(x, x), ext::mul(x, x)); }

TEST_F(ExprTest, LanguageRules) {
    // literal reads the text at extended precision. The case below casts it to double, so x is the
    // double nearest the text, a point just above 1.
    const Extended third = literal("1.0000000001");
    // A comma is a decimal point and a semicolon separates arguments. Worked examples: 2^3^2 is
    // 2^9 = 512, and 2^-x^2 at x = 2 is 2^-4 = 0.0625.
    const ValueCase cases[] = {
        {"-x^2", 3, 0, -9},  // ^ binds tighter than unary minus
        {"-2^2", 0, 0, -4},
        {"2^-1", 0, 0, 0.5},
        {"2^3^2", 0, 0, 512},  // right-associative
        {"(2^3)^2", 0, 0, 64},
        {"2^-x^2", 2, 0, Extended(0.0625)},  // 2^(-(x^2))
        {"2*-3", 0, 0, -6},
        {"--x", 5, 0, 5},
        {"+x", 5, 0, 5},
        {"x-+1", 5, 0, 4},
        {"10-2-3", 0, 0, 5},
        {"2/4/2", 0, 0, 0.25},
        {"1+2*3^2", 0, 0, 19},
        {"-x*2+1", 3, 0, -5},
        {" 1,5 + \t0.5 ", 0, 0, 2},
        {"1,5+0.5", 0, 0, 2},
        {",5", 0, 0, 0.5},
        {"5.", 0, 0, 5},
        {"0,1", 0, 0, literal("0.1")},  // read at extended precision
        {"2e1", 0, 0, 20},
        {"2E+1", 0, 0, 20},
        {"25e-1", 0, 0, 2.5},
        {"2*e", 0, 0, 2 * literal("2.71828182845904523536028747135266250")},
        {"pi", 0, 0, literal("3.14159265358979323846264338327950288")},
        {"p", 0, -7, -7},
        {"x", 0.1, 0, 0.1},  // x is the double given
        {"min(3;-2)", 0, 0, -2},
        {"max(3 ; -2)", 0, 0, 3},
        {"min(x;p)", 4, 2, 2},
        {"abs(-2,5)", 0, 0, 2.5},
        {"sqrt(16)", 0, 0, 4},
        {"ln(1)", 0, 0, 0},
        {"log(10)", 0, 0, 1},
        {"x^-2", 2, 0, 0.25},
        {"x^0", 0, 0, 1},
        {"(-2)^3", 0, 0, -8},
        {"(-2)^p", 0, 4, 16},
        {"x^2,0", -3, 0, 9},  // 2,0 is a whole exponent
        {"0^0,5", 0, 0, 0},
        {"4^0,5", 0, 0, 2},  // rounded correctly: exactly 2
        {"0,5^1e30", 0, 0, 0},
        {"(-1)^1e30", 0, 0, 1},  // a whole exponent beyond 2^64, even
        {"(-1)^(1e19+1)", 0, 0, -1},
        {"2^-16400", 0, 0,
         ext::ldexp(Extended(1.0), -16400)},  // 2^16400 is beyond the range, its reciprocal is not
        {"x^4", static_cast<double>(third), 0, squareOfSquare(static_cast<double>(third))},
        {"x^3", 1.1, 0, ext::mul(ext::mul(1.1, 1.1), 1.1)},
    };
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(c.text);
        const Extended got = eval(c.text, c.x, c.p);
        // A NaN is only required to be a NaN. Every other value must match in all 80 bits, so -0
        // and +0 count as different.
        if (ext::isnan(c.want))
            EXPECT_TRUE(ext::isnan(got));
        else
            EXPECT_EQ(bitsOf(got), bitsOf(c.want));
    }
}

TEST_F(ExprTest, QuietNaNPassesWithoutFault) {
    // cos beyond 2^53 is NaN, as in f1..f3; it flows on without a fault.
    EXPECT_TRUE(ext::isnan(eval("cos(x)+1", 1e16)));
    // sqrt of a NaN and a power of a NaN also pass the NaN along. They do not raise the faults
    // that sqrt(-1) or x^0,5 at -1 raise below.
    EXPECT_TRUE(ext::isnan(eval("sqrt(cos(x))^2,5", 1e16)));
    EXPECT_TRUE(ext::isnan(eval("x^0,5", kNaN)));
}

struct FaultCase {
    const char* text;
    double x;
    Kind kind;
};

// Each text faults in the evaluator with the listed kind. For example, x/x at 0 is 0/0, an
// InvalidOperation, while 1/0 is a DivisionByZero.
TEST_F(ExprTest, FaultsAreTheProgramsOwn) {
    const FaultCase cases[] = {
        {"1/0", 0, Kind::DivisionByZero},
        {"x/x", 0, Kind::InvalidOperation},
        {"0^-1", 0, Kind::DivisionByZero},
        {"0^-0,5", 0, Kind::DivisionByZero},
        {"ln(0)", 0, Kind::DivisionByZero},
        {"log(x)", 0, Kind::DivisionByZero},
        {"ln(-1)", 0, Kind::InvalidOperation},
        {"sqrt(-1)", 0, Kind::InvalidOperation},
        {"asin(2)", 0, Kind::InvalidOperation},
        {"acos(-1,5)", 0, Kind::InvalidOperation},
        {"(-8)^(1/3)", 0, Kind::InvalidOperation},
        {"x^0,5", -1, Kind::InvalidOperation},
        {"sin(exp(x))", 710, Kind::InvalidOperation},     // sin of infinity
        {"min(cos(x);1)", 1e16, Kind::InvalidOperation},  // a NaN compared
        {"exp(1e400)", 0, Kind::Overflow},                // the argument does not fit a double
        {"cos(x*1e10)", 1e300, Kind::Overflow},
        {"10^5000", 0, Kind::Overflow},
        {"1,0000001^1e20", 0, Kind::Overflow},
        {"x^x", 2000, Kind::Overflow},
        {"sinh(20000)", 0, Kind::Overflow},
        {"1e4000*1e4000", 0, Kind::Overflow},
        {"exp(x)-exp(x)", 710, Kind::InvalidOperation},  // infinity - infinity, after two reports
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(faultOf([&] { eval(c.text, c.x); }), c.kind);
    }
    // Run again with the reports cleared first, so the list holds only this evaluation's reports:
    // one per exp, both made before the subtraction faults.
    reports.clear();
    EXPECT_EQ(faultOf([] { eval("exp(x)-exp(x)", 710); }), Kind::InvalidOperation);
    EXPECT_EQ(reports, std::vector<std::string>(2, "exp: OVERFLOW error"));
}

TEST_F(ExprTest, ExpOverflowIsReportedAsInTheBuiltIns) {
    // At 710, exp gives infinity with a report and no fault.
    EXPECT_EQ(eval("exp(x)", 710), ext::infinity());
    EXPECT_EQ(reports, std::vector<std::string>{"exp: OVERFLOW error"});
    reports.clear();
    EXPECT_EQ(eval("exp(-x)", 710), Extended(0.0));  // underflow: 0, no report
    EXPECT_TRUE(reports.empty());
}

// ---- bad input ------------------------------------------------------------

struct BadCase {
    std::string text;
    int position;
    // Matched as a prefix, so a case can give just the start of a longer reason.
    const char* reason;  // the start of the reason
};

// Positions count characters from 1, not bytes, and may be one past the end: "" fails at 1 and "
// " at 4. In "2·x" the two-byte '·' is character 2. A text cut short points just past its last
// character, as "cos(p*x" does at 8.
TEST_F(ExprTest, BadInputNamesThePlace) {
    const BadCase cases[] = {
        {"", 1, "pusty tekst funkcji"},
        {"   ", 4, "pusty tekst funkcji"},
        {"cos(p*x", 8, "brak nawiasu zamykającego"},
        {"((x)", 5, "brak nawiasu zamykającego"},
        {"sinn(x)", 1, "nieznana nazwa 'sinn'"},
        {"X+1", 1, "nieznana nazwa 'X'"},
        {"2x", 2, "brak znaku działania między '2' a 'x'"},
        {"x(1)", 2, "brak znaku działania między 'x' a '('"},
        {"(x)(x)", 4, "brak znaku działania między ')' a '('"},
        {"x)", 2, "nawias zamykający bez otwierającego"},
        {"x+", 3, "brak liczby, nazwy lub nawiasu na końcu tekstu"},
        {"x+*2", 3, "brak liczby, nazwy lub nawiasu przed '*'"},
        {"x+)", 3, "brak liczby, nazwy lub nawiasu przed ')'"},
        {"()", 2, "puste nawiasy"},
        {"sin()", 5, "brak argumentu funkcji 'sin'"},
        {"sin x", 5, "po nazwie funkcji 'sin' brak nawiasu otwierającego"},
        {"sin", 4, "po nazwie funkcji 'sin' brak nawiasu otwierającego"},
        {"min(x)", 6, "funkcja 'min' ma dwa argumenty"},
        {"min(1,2)", 8, "funkcja 'min' ma dwa argumenty"},  // 1,2 is one number
        {"min(x;1;2)", 8, "funkcja 'min' ma dwa argumenty"},
        {"sin(x;1)", 6, "funkcja 'sin' ma jeden argument"},
        {"min(x;)", 7, "brak liczby, nazwy lub nawiasu przed ')'"},
        {"min(;x)", 5, "brak argumentu przed ';'"},
        {"x;1", 2, "średnik poza nawiasem funkcji"},
        {"(x;1)", 3, "średnik poza nawiasem funkcji"},
        {"x # 2", 3, "niedozwolony znak '#'"},
        {"2·x", 2, "niedozwolony znak '·'"},
        {"ąx", 1, "niedozwolony znak 'ą'"},
        {"żółw+x€", 1, "niedozwolony znak 'ż'"},
        {"x+π", 3, "niedozwolony znak 'π'"},
        {"x+\xff", 3, "niedozwolony znak"},
        {"x+\xf5\xb5\xb5\xb5", 3, "niedozwolony znak"},  // beyond U+10FFFF
        {"x+\xed\xa0\x80", 3, "niedozwolony znak"},      // a surrogate
        {"x+\xc0\xaf", 3, "niedozwolony znak"},          // overlong
        {"x+\xe2\x82", 3, "niedozwolony znak"},          // cut short
        {"1.5.3", 1, "niepoprawna liczba '1.5.3'"},
        {"x*1,5,", 3, "niepoprawna liczba '1,5,'"},
        {"1e5000", 1, "liczba poza zakresem '1e5000'"},
        {"x+1e4999", 3, "liczba poza zakresem '1e4999'"},
        {"max(x,y)", 6, "przecinek poza liczbą"},
        {"x.", 2, "kropka poza liczbą"},
        {"2,x", 3, "brak znaku działania między '2,' a 'x'"},
        {"2e", 2, "brak znaku działania między '2' a 'e'"},
        {"sinnnnnnnnnnnnnnnnnnnnnnnnnn(x)", 1, "nieznana nazwa 'sinnnnnnnnnnnnnnnnnn…'"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            expr::compile(c.text);
            ADD_FAILURE() << "accepted";
        } catch (const expr::ExpressionError& e) {
            EXPECT_EQ(e.position(), c.position);
            // rfind from position 0 only finds a match starting at 0, so this is a prefix test.
            // The bare "niedozwolony znak" matches whatever the reason holds after it.
            EXPECT_EQ(e.reason().rfind(c.reason, 0), 0u) << e.reason();
            // what() must be exactly the fixed prefix, the position and the reason, so the three
            // parts cannot drift apart.
            EXPECT_EQ(std::string(e.what()),
                      "Błąd w funkcji, znak " + std::to_string(c.position) + ": " + e.reason());
            // The message is valid UTF-8 whatever the text held.
            if (e.reason() == "niedozwolony znak") {
                EXPECT_EQ(std::string(e.what()).find('\''), std::string::npos);  // no broken bytes quoted
            }
        }
    }
}

TEST_F(ExprTest, MissingClosingParenthesisMessageInFull) {
    try {
        expr::compile("cos(p*x");
        FAIL();
    } catch (const expr::ExpressionError& e) {
        EXPECT_STREQ(e.what(), "Błąd w funkcji, znak 8: brak nawiasu zamykającego");
    }
}

// Returns a copy of the error a text raises, or nullopt when it compiles. Other exceptions pass
// through.
std::optional<expr::ExpressionError> errorOf(const std::string& text) {
    try {
        expr::compile(text);
    } catch (const expr::ExpressionError& e) {
        return e;
    }
    return std::nullopt;
}

std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

TEST_F(ExprTest, LengthLimit) {
    // The text is "x", then 499 times "+x", then "+": 1 + 998 + 1 = 1000 characters. It fails just
    // past its end because the last operand is missing. Its first 999 characters add 500 x's,
    // which gives 1000 at x = 2.
    const std::string longest = "x" + repeat("+x", 499) + "+";  // 1000 characters, then one more
    ASSERT_EQ(longest.size(), 1000u);
    EXPECT_EQ(errorOf(longest)->position(), 1001);  // complete but for its end
    EXPECT_EQ(eval(longest.substr(0, 999), 2), Extended(1000.0));
    // Each text is longer than 1000 characters and fails at 1001 with the length reason. 1001 'ą'
    // take 2002 bytes, so the limit counts characters.
    for (const std::string& text : {longest + "x", std::string(120000, 'x'), repeat("ą", 1001)}) {
        const auto e = errorOf(text);
        ASSERT_TRUE(e);
        EXPECT_EQ(e->position(), 1001);
        EXPECT_EQ(e->reason(), "tekst funkcji dłuższy niż 1000 znaków");
    }
}

TEST_F(ExprTest, NestingLimit) {
    // 100 levels are accepted, both for plain parentheses and for function calls.
    EXPECT_EQ(eval(repeat("(", 100) + "x" + repeat(")", 100), 3), Extended(3.0));
    EXPECT_EQ(eval(repeat("sin(", 100) + "0" + repeat(")", 100)), Extended(0.0));
    for (const std::string& open : {std::string("("), std::string("abs(")}) {
        const auto e = errorOf(repeat(open, 101) + "x" + repeat(")", 101));
        ASSERT_TRUE(e);
        // The 101st opener fails at its own '('. For "(" that is 100*1 + 1 = 101; for "abs(" it is
        // 100*4 + 4 = 404.
        EXPECT_EQ(e->position(), 100 * static_cast<int>(open.size()) + static_cast<int>(open.size()));
        EXPECT_EQ(e->reason(), "nawiasy zagnieżdżone głębiej niż 100 poziomów");
    }
}

TEST_F(ExprTest, LongChainsWithoutParenthesesStayFlat) {
    // Neither is nested, and neither may recurse: 999 minus signs and the
    // longest power tower (500 operands waiting on the stack at once).
    EXPECT_EQ(eval(std::string(999, '-') + "x", 2), -Extended(2.0));
    const std::string tower = "x" + repeat("^x", 499);
    ASSERT_EQ(tower.size(), 999u);
    // ^ groups to the right, so all 500 operands are pushed before the first power is taken, and
    // stackDepth reports that peak. At x = 1 every power is 1.
    EXPECT_EQ(expr::compile(tower).stackDepth(), 500);
    EXPECT_EQ(eval(tower, 1), Extended(1.0));
    EXPECT_EQ(expr::evaluateWithDerivatives(expr::compile(tower), 1, 0).value, Extended(1.0));
}

// ---- derivatives ----------------------------------------------------------

struct DerivativeCase {
    const char* text;
    double x;
    int p;
    Extended value, first, second;
};

// Each case gives the value, first and second derivative worked by hand. x^3-2*x-5 at 2 gives
// 8-4-5 = -1, 3*4-2 = 10 and 6*2 = 12. x^p at x = 2, p = -2 gives 0.25, -2*2^-3 = -0.25 and 6*2^-4
// = 0.375.
TEST_F(ExprTest, DerivativesMatchKnownOnes) {
    const Extended ln2 = literal("0.693147180559945309417232121458176568");
    const Extended ln10 = literal("2.30258509299404568401799145468436421");
    const Extended e = literal("2.71828182845904523536028747135266250");
    const Extended pi = literal("3.14159265358979323846264338327950288");
    // Taken from the math library at the cases' points, so the expected derivatives of cos, sin,
    // exp, tanh and sqrt use the same functions rather than typed digits.
    const Extended c2 = mathlib::cos(2.0), s2 = mathlib::sin(2), em1 = mathlib::exp(-1.0);
    const Extended th = mathlib::tanh(0.5);
    const Extended root075 = mathlib::sqrt(0.75);
    const DerivativeCase cases[] = {
        {"x^3-2*x-5", 2, 0, -1, 10, 12},
        {"x^-1", 2, 0, 0.5, -0.25, 0.25},
        {"1/x", 2, 0, 0.5, -0.25, 0.25},
        {"(x+1)/(x-1)", 3, 0, 2, -0.5, 0.5},
        {"exp(x)", 1, 0, e, e, e},
        {"cos(p*x)+exp(-x)", 1, 2, c2 + em1, -2 * s2 - em1, -4 * c2 + em1},
        {"sin(2*x)", 1, 0, s2, 2 * c2, -4 * s2},
        {"tan(x)", 0, 0, 0, 1, 0},
        {"ln(x)", 2, 0, ln2, 0.5, -0.25},
        {"log(x)", 10, 0, 1, 1 / (10 * ln10), -1 / (100 * ln10)},
        {"sqrt(x)", 4, 0, 2, 0.25, -Extended(1.0) / 32},
        {"x^x", 2, 0, 4, 4 * (ln2 + 1), 4 * ((ln2 + 1) * (ln2 + 1) + Extended(0.5))},
        {"2^x", 3, 0, 8, 8 * ln2, 8 * ln2 * ln2},
        {"x^0,5", 4, 0, 2, 0.25, -Extended(1.0) / 32},
        {"atan(x)", 1, 0, pi / 4, 0.5, -0.5},
        {"asin(x)", 0.5, 0, pi / 6, 1 / root075, Extended(0.5) / (Extended(0.75) * root075)},
        {"acos(x)", 0.5, 0, pi / 3, -1 / root075, -Extended(0.5) / (Extended(0.75) * root075)},
        {"sinh(x)", 1, 0, (e - 1 / e) / 2, (e + 1 / e) / 2, (e - 1 / e) / 2},
        {"cosh(x)", 1, 0, (e + 1 / e) / 2, (e - 1 / e) / 2, (e + 1 / e) / 2},
        {"tanh(x)", 0.5, 0, th, 1 - th * th, -2 * th * (1 - th * th)},
        {"abs(x)", -3, 0, 3, -1, 0},
        {"abs(x^2)", 3, 0, 9, 6, 2},
        {"min(x;2)", 1, 0, 1, 1, 0},
        {"min(x^2;2)", 3, 0, 2, 0, 0},
        {"max(x^2;x)", 3, 0, 9, 6, 2},
        {"-x^2*p", 3, 5, -45, -30, -10},
        {"exp(700)*x", 2, 0, 2 * mathlib::exp(700), mathlib::exp(700), 0},
        {"exp(1e6)+x", 2, 0, ext::infinity(), 1, 0},  // a constant's slope stays 0
        {"x^p", 2, 0, 1, 0, 0},
        {"x^p", 2, 1, 2, 1, 0},
        {"x^p", 2, -2, 0.25, -0.25, 0.375},
    };
    for (const DerivativeCase& c : cases) {
        SCOPED_TRACE(c.text);
        const expr::Program program = expr::compile(c.text);
        const expr::Jet j = expr::evaluateWithDerivatives(program, c.x, c.p);
        // Besides the tolerances below, the jet's value must equal the plain evaluator's in all 80
        // bits.
        EXPECT_EQ(bitsOf(j.value), bitsOf(program.evaluate(c.x, c.p)));
        const auto near = [](Extended got, Extended want) {
            // An infinite expected value must be met exactly, since got - want would be NaN or
            // infinite and the relative test could not pass.
            if (ext::isinf(want)) return got == want;
            // The bound is relative above magnitude 1 and absolute below it, so results near zero
            // are not held to a relative error.
            return ext::fabs(got - want) <= literal("1e-17") * std::max(Extended(1.0), ext::fabs(want));
        };
        EXPECT_PRED2(near, j.value, c.value);
        EXPECT_PRED2(near, j.first, c.first);
        EXPECT_PRED2(near, j.second, c.second);
    }
}

// Uses every third sample argument with three parameters. Where the jet evaluates without a fault,
// its value and reports must equal the plain evaluator's.
TEST_F(ExprTest, DerivativeValueIsTheEvaluatorsBitForBit) {
    const char* texts[] = {"cos(p*x)+exp(-x)", "exp(-x)-cos(x)-p*x*0,1", "x^3-2*x-5",
                           "sin(x)/x",         "sqrt(abs(x))*tanh(x)",   "x^x",
                           "max(x;p)^2-1/p"};
    const std::vector<double> xs = sampleArguments();
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        const expr::Program program = expr::compile(text);
        for (std::size_t i = 0; i < xs.size(); i += 3)
            for (const int p : {-3, 1, 7}) {
                const Outcome plain = outcomeOf([&] { return program.evaluate(xs[i], p); });
                expr::Jet j;
                const Outcome withDerivatives =
                    outcomeOf([&] { return (j = expr::evaluateWithDerivatives(program, xs[i], p)).value; });
                // The skip covers cases like sqrt at 0, where the value exists but the slope
                // divides by zero.
                if (withDerivatives.fault) continue;  // a derivative may fault first
                EXPECT_EQ(withDerivatives, plain) << "x = " << xs[i] << ", p = " << p;
            }
    }
}

// The slopes of cos and sin in a jet are the functions' own values, bit for
// bit, whether the argument is a double (one reduction gives both) or not
// (p*x with p = 3), in every quadrant and far out.
TEST_F(ExprTest, JetSlopesOfCosAndSinAreTheFunctionsOwn) {
    namespace ops = expr::ops;
    // Jets of cos(p*x) and sin(p*x) are checked against the one-argument functions at a = p*x,
    // computed in extended. By the chain rule, the first derivative carries a factor p and the
    // second p*p.
    const expr::Program cosine = expr::compile("cos(p*x)"), sine = expr::compile("sin(p*x)");
    std::vector<double> xs = sampleArguments();
    // Extra points, each with both signs, are added to the sample: 0.785 and 0.786 lie on either
    // side of pi/4, and the large ones lie far out.
    for (const double x : {0x1p-31, 0x1p-29, 0.5, 0.785, 0.786, 2.0, 3.5, 5.0, 1e6, 1e15, 9e15})
        for (const double sign : {1.0, -1.0}) xs.push_back(sign * x);
    int compared = 0;
    for (const double x : xs)
        for (const int p : {1, 3}) {
            const Extended a = ext::mul(p, x);
            // (at 0 the sum of the chain rule turns -0 into +0)
            if (x == 0 || !std::isfinite(x) || ext::fabs(a) >= Extended(0x1p53)) continue;
            SCOPED_TRACE(std::to_string(x) + ", p = " + std::to_string(p));
            const expr::Jet c = expr::evaluateWithDerivatives(cosine, x, p);
            const expr::Jet s = expr::evaluateWithDerivatives(sine, x, p);
            EXPECT_EQ(bitsOf(c.value), bitsOf(ops::cos(a)));
            EXPECT_EQ(bitsOf(c.first), bitsOf(ext::mul(-ops::sin(a), p)));
            EXPECT_EQ(bitsOf(c.second), bitsOf(ext::mul(-ops::cos(a), p * p)));
            EXPECT_EQ(bitsOf(s.value), bitsOf(ops::sin(a)));
            EXPECT_EQ(bitsOf(s.first), bitsOf(ext::mul(ops::cos(a), p)));
            EXPECT_EQ(bitsOf(s.second), bitsOf(ext::mul(-ops::sin(a), p * p)));
            ++compared;
        }
    // Guards against the filter above dropping nearly every point unnoticed.
    EXPECT_GT(compared, 100);
}

TEST_F(ExprTest, DerivativeFaultsWhereItDoesNotExist) {
    // sqrt'(x) = 1/(2 sqrt x) divides by zero at 0. The derivative of (-2)^x needs ln(-2), which
    // is invalid. 1/x at 0 already faults in its value.
    EXPECT_EQ(faultOf([] { expr::evaluateWithDerivatives(expr::compile("sqrt(x)"), 0, 0); }),
              Kind::DivisionByZero);
    EXPECT_EQ(faultOf([] { expr::evaluateWithDerivatives(expr::compile("(-2)^x"), 3, 0); }),
              Kind::InvalidOperation);
    EXPECT_EQ(faultOf([] { expr::evaluateWithDerivatives(expr::compile("1/x"), 0, 0); }),
              Kind::DivisionByZero);
}

// ---- MPFR (the evaluator of builds with MPFR) ------------------------------

#if defined(ROWNANIA_MPFR)

class Mpfr {
public:
    // The MPFR number is initialised at the given precision on construction and cleared on
    // destruction.
    explicit Mpfr(mpfr_prec_t precision) { mpfr_init2(v_, precision); }
    ~Mpfr() { mpfr_clear(v_); }
    mpfr_ptr get() { return v_; }
    // The first `digits` significant digits, as d.ddd...
    std::string digits(int count) {
        mpfr_exp_t e;
        // mpfr_get_str gives count digits, truncated toward zero, and an exponent e such that the
        // value is 0.d1d2... times 10^e. The point is put after the first digit, hence e - 1: pi
        // yields "314..." with e = 1, written 3.14...e0.
        char* s = mpfr_get_str(nullptr, &e, 10, count, v_, MPFR_RNDZ);
        std::string out = s;
        mpfr_free_str(s);
        // A leading minus sign stays in front, and the point goes after the first digit that
        // follows it.
        const std::size_t sign = out[0] == '-' ? 1 : 0;
        out.insert(sign + 1, ".");
        return out + "e" + std::to_string(e - 1);
    }

private:
    mpfr_t v_;
};

// x, the result and the evaluation all use 300 bits, about 90 decimal digits, which covers the 60
// digits compared by default.
std::string mpfrDigits(const std::string& text, const char* x = "0", long p = 0, int digits = 60) {
    Mpfr mx(300), result(300);
    mpfr_set_str(mx.get(), x, 10, MPFR_RNDN);
    expr::evaluateMpfr(expr::compile(text), result.get(), mx.get(), p, 300);
    return result.digits(digits);
}

TEST_F(ExprTest, MpfrGivesKnownDigits) {
    const std::string pi = "3.14159265358979323846264338327950288419716939937510582097494e0";
    const std::string e = "2.71828182845904523536028747135266249775724709369995957496696e0";
    EXPECT_EQ(mpfrDigits("pi"), pi);
    EXPECT_EQ(mpfrDigits("4*atan(1)"), pi);
    EXPECT_EQ(mpfrDigits("acos(-1)"), pi);
    EXPECT_EQ(mpfrDigits("e"), e);
    EXPECT_EQ(mpfrDigits("exp(x)", "1"), e);
    EXPECT_EQ(mpfrDigits("sqrt(2)"), "1.41421356237309504880168872420969807856967187537694807317667e0");
    EXPECT_EQ(mpfrDigits("2^0,5"), "1.41421356237309504880168872420969807856967187537694807317667e0");
    EXPECT_EQ(mpfrDigits("ln(2)"), "6.93147180559945309417232121458176568075500134360255254120680e-1");
    // the numbers are read at the working precision: 0,1 is one tenth
    EXPECT_EQ(mpfrDigits("1+(0,1*3-3/10)", "0", 0, 80), "1." + std::string(79, '0') + "e0");
    // At x = 1, p = 3 this is 3 * 0,1 = 0.3. Twenty digits of 3.000... need 0,1 read as one tenth
    // at 300 bits; a double's 0,1 would show in the 17th digit.
    EXPECT_EQ(mpfrDigits("x*p*0,1", "1", 3, 20), "3.0000000000000000000e-1");
    // the real root of x^3 - 2x - 5 = 0, Wallis's equation
    const std::string below =
        mpfrDigits("x^3-2*x-5", "2.09455148154232659148238654057930296385730610562823918030412", 0, 3);
    const std::string above =
        mpfrDigits("x^3-2*x-5", "2.09455148154232659148238654057930296385730610562823918030413", 0, 3);
    EXPECT_EQ(below.substr(0, 1), "-") << below;  // just below the root ...
    EXPECT_NE(above.substr(0, 1), "-") << above;  // ... and just above
    EXPECT_LT(std::stoi(above.substr(above.find('e') + 1)), -57) << above;
}

// Evaluating at 300 bits must raise these fault kinds, not return NaN or infinity.
TEST_F(ExprTest, MpfrRaisesTheProgramsFaults) {
    const std::pair<const char*, Kind> cases[] = {
        {"1/0", Kind::DivisionByZero},
        {"ln(0)", Kind::DivisionByZero},
        {"0^-0,5", Kind::DivisionByZero},
        {"0/0", Kind::InvalidOperation},
        {"ln(-1)", Kind::InvalidOperation},
        {"(-8)^(1/3)", Kind::InvalidOperation},
        {"asin(2)", Kind::InvalidOperation},
        {"sqrt(-x-1)", Kind::InvalidOperation},
        // beyond the extended range, where cos would need pi to millions of bits
        {"cos(2^20000)", Kind::Overflow},
        {"cos(10^(10^9))", Kind::Overflow},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        EXPECT_EQ(faultOf([&] { mpfrDigits(c.first); }), c.second);
    }
    // A negative base with a whole exponent works: (-2)^3 = -8. At 2^16000, which is still inside
    // the range, cos^2+sin^2 gives 1 to three digits.
    EXPECT_EQ(mpfrDigits("(-2)^3", "0", 0, 3), "-8.00e0");
    EXPECT_EQ(mpfrDigits("cos(2^16000)^2+sin(2^16000)^2", "0", 0, 3), "1.00e0");
}

// Each built-in is tried at 15 points. MPFR evaluates at 200 bits and rounds into 64 bits as the
// reference. The extended result must lie within 1e-17 times max(1, |x p|) times max(1,
// |reference|) of it, so the allowed error grows with |x p|.
TEST_F(ExprTest, MpfrAgreesWithTheExtendedEvaluator) {
    for (const BuiltIn& b : kBuiltIns) {
        const expr::Program program = expr::compile(b.text);
        for (const double x : {-3.5, 0.25, 1.74615478515625, 4.0, 30.0})
            for (const int p : {-2, 1, 5}) {
                Mpfr mx(53), result(64);
                mpfr_set_d(mx.get(), x, MPFR_RNDN);
                expr::evaluateMpfr(program, result.get(), mx.get(), p, 200);
                const Extended reference = mathlib::extendedOf(result.get());
                const Extended value = program.evaluate(x, p);
                // f2's 0,1 differs from one tenth in the 20th digit
                EXPECT_NEAR(static_cast<double>(value - reference), 0.0,
                            static_cast<double>(1e-17 * std::max(1.0, std::fabs(x * p)) *
                                                std::max(Extended(1.0), ext::fabs(reference))))
                    << b.text << " at " << x << ", " << p;
            }
    }
}

#endif

// ---- the reference budget, on the build's reference numbers -----------------

TEST_F(ExprTest, ReferenceBudgetChargesHugeTrigArgumentsAndStops) {
    // The build's reference numbers; x = 1.5 is shared by every evaluation below.
    const expr::ReferenceBackend backend = expr::referenceBackend();
    const expr::ReferenceNumber x = backend.fromDouble(1.5);
    auto evaluate = [&](const std::string& text) {
        expr::evaluateReference(backend, expr::compile(text), x, 0);
    };
    // What one evaluation costs, and how it ends under a budget of `units`.
    struct Charge {
        std::int64_t spent = 0;
        bool tooCostly = false;
    };
    auto charge = [&](const std::string& text, std::int64_t units) {
        Charge c;
        // The budget counts and limits evaluations only while it lives. spent() is read before it
        // ends, whether the run finished or stopped.
        expr::ReferenceBudget budget(units);
        try {
            evaluate(text);
        } catch (const expr::ReferenceTooCostly&) {
            c.tooCostly = true;
        }
        c.spent = budget.spent();
        return c;
    };
    // sin of an argument near 2^16380 needs 16380 bits of pi: 255 units more
    // than sin of a small one; the same count on every run and machine
    const Charge small = charge("sin(x)", 1000), huge = charge("sin(2^16380*x)", 1000);
    EXPECT_FALSE(small.tooCostly);
    EXPECT_FALSE(huge.tooCostly);
    EXPECT_GE(huge.spent - small.spent, 255) << small.spent << " " << huge.spent;
    EXPECT_LE(huge.spent - small.spent, 255 + 40) << small.spent << " " << huge.spent;
    // a sum of such terms passes a small budget and stops at once
    std::string sum = "sin(2^16380*x)";
    // 20 terms, each costing at least 255 units more than a small sin, come far above 1000 in all.
    // spent at most 1300 shows the evaluation stops soon after crossing the budget instead of
    // finishing the sum.
    for (int k = 1; k < 20; ++k) sum += "+sin(2^16380*x+" + std::to_string(k) + ")";
    const Charge stopped = charge(sum, 1000);
    EXPECT_TRUE(stopped.tooCostly);
    EXPECT_LE(stopped.spent, 1000 + 300);
    // ordinary functions stay far inside a method's budget
    EXPECT_LT(charge("cos(p*x)+exp(-x)-x^3/7+ln(x)*atan(x)", expr::kReferenceBudgetUnits).spent, 200);

    // without a scope nothing is limited; scopes nest and the inner one ends
    evaluate(sum);
    {
        expr::ReferenceBudget outer(1000000);
        {
            // An inner budget of 10 governs while it lives, even inside a budget of a million, and
            // stops the sum. After it ends, the sin(x) below is charged to the outer one.
            expr::ReferenceBudget inner(10);
            EXPECT_THROW(evaluate(sum), expr::ReferenceTooCostly);
        }
        evaluate("sin(x)");
        EXPECT_GT(outer.spent(), 0);
    }
    // a set cancel flag stops the next operation
    std::atomic<bool> cancel{true};
    expr::ReferenceBudget budget(1000000, &cancel);
    EXPECT_THROW(evaluate("x+1"), expr::EvaluationCancelled);
}

// ---- the evaluator against a plain walk of the program ---------------------

// x^y as repeated multiplication for a whole y, written the direct way: the
// whole number found by truncation and converted to an integer, one
// multiplication by 1 to start, the square taken after each binary digit
// while digits remain. Any other y as the program's power.
Extended squaring(Extended x, std::uint64_t n) {
    // Binary exponentiation. For n = 5 (binary 101): result takes x, square becomes x^2 then x^4,
    // and result becomes x * x^4. square is not squared after the last digit, since that product
    // would go unused and could overflow.
    Extended result = Extended(1.0);
    Extended square = x;
    while (n != 0) {
        if (n & 1) result = ext::mul(result, square);
        n >>= 1;
        if (n != 0) square = ext::mul(square, square);
    }
    return result;
}

// A whole m of 2^64 or more does not fit uint64_t. frexp gives m = f * 2^e with f in [0.5, 1), and
// scaling by 2^-(e-64) leaves f * 2^64 in [2^63, 2^64), a whole number because extended has 64
// significand bits. x^m is then (x^(m/2^k))^(2^k), that is, k squarings.
Extended wholeByConversion(Extended x, Extended m) {
    int k = 0;
    if (m >= Extended(0x1p64)) {
        ext::frexp(m, &k);
        k -= 64;
        m = ext::ldexp(m, -k);
    }
    Extended r = squaring(x, static_cast<std::uint64_t>(m));
    for (; k > 0; --k) {
        if (r == 0 || r == 1 || ext::isinf(r)) break;
        r = ext::mul(r, r);
    }
    return r;
}

// A NaN in either operand comes back as a NaN through the sum. Infinite or fractional exponents go
// to the program's own power; only whole finite exponents are computed here.
Extended directPower(Extended x, Extended y) {
    if (ext::isnan(x) || ext::isnan(y)) return x + y;
    // y is whole when it equals its truncation toward zero, written here through the floor of its
    // magnitude. -2.5 truncates to -2 and is passed on; -3 is kept.
    if (!ext::isfinite(y) || y != (y < 0 ? -ext::floor(-y) : ext::floor(y))) return expr::ops::power(x, y);
    if (y >= 0) return wholeByConversion(x, y);
    Extended denominator;
    try {
        // A negative whole exponent is taken as 1/x^|y|. If x^|y| overflows, (1/x)^|y| is computed
        // instead, so 2^-16400 comes out although 2^16400 is out of range. Other fault kinds are
        // rethrown.
        denominator = wholeByConversion(x, -y);
    } catch (const ArithmeticFault& fault) {
        if (fault.kind() != Kind::Overflow) throw;
        return wholeByConversion(ext::div(Extended(1.0), x), -y);
    }
    return ext::div(Extended(1.0), denominator);
}

// The program's instructions one by one on a stack of their own, every
// operand pushed and every operation done at each evaluation.
Extended walk(const expr::Program& program, double x, int p) {
    namespace ops = expr::ops;
    using expr::Op;
    // A fresh stack for each evaluation; pop returns the top by value before removing it.
    std::vector<Extended> stack;
    auto pop = [&stack] {
        const Extended v = stack.back();
        stack.pop_back();
        return v;
    };
    for (const expr::Instruction& in : program.code()) {
        // Relies on the operand ops coming no later than Number in Op, so every op up to Number
        // pushes a value and takes none.
        if (in.op <= Op::Number) {
            stack.push_back(in.op == Op::X    ? x
                            : in.op == Op::P  ? p
                            : in.op == Op::Pi ? expr::kPi
                            : in.op == Op::E  ? expr::kE
                                              : program.number(in.number));
            continue;
        }
        if (in.op == Op::Neg || expr::arity(in.op) == 1) {
            const Extended a = pop();
            // Functions are found by their distance from Op::Exp, so this table must list them in
            // Op's order from Exp to Tanh.
            Extended (*const functions[])(Extended) = {ops::exp,  ops::cos,  ops::sin,  ops::tan,  ops::ln,
                                                       ops::log,  ops::sqrt, ops::abs,  ops::atan, ops::asin,
                                                       ops::acos, ops::sinh, ops::cosh, ops::tanh};
            stack.push_back(
                in.op == Op::Neg ? -a : functions[static_cast<int>(in.op) - static_cast<int>(Op::Exp)](a));
            continue;
        }
        // b is popped before a because the right operand was pushed last. Swapping them would turn
        // x-1 into 1-x.
        const Extended b = pop();
        const Extended a = pop();
        switch (in.op) {
            case Op::Add:
                stack.push_back(ext::add(a, b));
                break;
            case Op::Sub:
                stack.push_back(ext::sub(a, b));
                break;
            case Op::Mul:
                stack.push_back(ext::mul(a, b));
                break;
            case Op::Div:
                stack.push_back(ext::div(a, b));
                break;
            case Op::Pow:
                stack.push_back(directPower(a, b));
                break;
            case Op::Min:
                stack.push_back(ops::min(a, b));
                break;
            // Any binary op other than the six named ones lands here as max.
            default:
                stack.push_back(ops::max(a, b));
                break;
        }
    }
    // The result is the top of the stack after the last instruction.
    return stack.back();
}

// How often the evaluations compared with the walk faulted, reported or gave
// a value.
struct OutcomeCounts {
    int faults = 0;
    int reported = 0;
    int values = 0;
};

// The program at every x and a few p, against the walk: the same value bit
// for bit, the same fault and the same reports.
void agreeWithWalk(const expr::Program& program, const std::vector<double>& xs, OutcomeCounts& counts) {
    for (const double x : xs)
        for (const int p : {-7, -1, 0, 2, 3, 1000000000}) {
            const Outcome direct = outcomeOf([&] { return walk(program, x, p); });
            ASSERT_EQ(outcomeOf([&] { return program.evaluate(x, p); }), direct)
                << "x = " << x << ", p = " << p;
            // Counted from the walk's outcome, which the assertion above has just shown equal to
            // the evaluator's.
            counts.faults += direct.fault.has_value();
            counts.reported += !direct.reports.empty();
            counts.values += !direct.fault;
        }
}

// A random text of the language: operands (whole powers, constants that
// fault, exp near its overflow among them) under random operations.
std::string randomText(std::mt19937_64& random, int depth) {
    // Leaves such as 709,8, 1E300 and 4000 push exp and whole powers toward overflow, and 0
    // invites division by zero.
    static const char* const leaves[] = {"x",     "x",    "p",     "pi", "e",    "0",   "1",
                                         "2",     "3",    "5",     "10", "0,5",  "2,5", "1E-5",
                                         "709,8", "1E30", "1E300", "64", "1E20", "4000"};
    static const char* const functions[] = {"exp", "cos",  "sin",  "tan",  "ln",   "log",  "sqrt",
                                            "abs", "atan", "asin", "acos", "sinh", "cosh", "tanh"};
    static const char* const operators[] = {"+", "-", "*", "/", "^", "^"};
    std::uniform_int_distribution<int> pick(0, 99);
    // Each level picks a shape from 0..99: below 30 a leaf, below 70 a binary operation, below 80
    // a negation, below 95 one of the 14 functions, and min or max otherwise. Depth 0 forces a
    // leaf, so every text ends.
    const int shape = depth == 0 ? 0 : pick(random);
    if (shape < 30) return leaves[pick(random) % std::size(leaves)];
    // Every operand is parenthesised, so structure comes from this recursion rather than from
    // precedence. ^ is listed twice, making it twice as likely as each other operator.
    if (shape < 70)
        return "(" + randomText(random, depth - 1) + ")" + operators[pick(random) % std::size(operators)] +
               "(" + randomText(random, depth - 1) + ")";
    if (shape < 80) return "-(" + randomText(random, depth - 1) + ")";
    if (shape < 95)
        return std::string(functions[pick(random) % std::size(functions)]) + "(" +
               randomText(random, depth - 1) + ")";
    return std::string(pick(random) % 2 ? "min(" : "max(") + randomText(random, depth - 1) + ";" +
           randomText(random, depth - 1) + ")";
}

// Depths 1 to 5 come in turn over 1000 texts. Each text is tried at 25 chosen and 118 sampled
// arguments and six parameters: 143 * 6 = 858 evaluations per text, 858000 in all.
TEST_F(ExprTest, EvaluatorGivesTheDirectWalksValuesFaultsAndReports) {
    std::mt19937_64 random(2026);
    const std::vector<double> all = sampleArguments();
    // the chosen values (zeros, limits, infinities, NaN), then every 17th
    // of the random ones
    std::vector<double> xs(all.begin(), all.begin() + 25);
    for (std::size_t i = 25; i < all.size(); i += 17) xs.push_back(all[i]);
    OutcomeCounts counts;
    for (int n = 0; n < 1000; ++n) {
        const std::string text = randomText(random, 1 + n % 5);
        SCOPED_TRACE(text);
        const expr::Program program = expr::compile(text);
        agreeWithWalk(program, xs, counts);
        if (HasFatalFailure()) return;
    }
    // every kind of outcome came up many times
    EXPECT_GT(counts.faults, 10000);
    EXPECT_GT(counts.reported, 1000);
    EXPECT_GT(counts.values, 100000);
}

// The evaluator joins steps: an operation on the stack with the push of its
// second operand (top op1 (a op2 b), sixteen ways; top op c for a constant
// that is no double), exp and cos of a double, squares and cubes. Each
// shape, with and without a value under it, against the plain walk, at
// arguments where the operations overflow, divide by zero or meet NaN.
TEST_F(ExprTest, JoinedStepsGiveTheDirectWalksValuesFaultsAndReports) {
    std::vector<std::string> texts = {
        "x^3-2*x-5",
        "(x+1)*(x-2)/(x+3)-(x-4)*(x+5)/(x-6)+(x+7)*(x-8)/(x+9)-x*x+1",
        "cos(p*x)+exp(-x)",
        "exp(x)-cos(p)",
        "exp(-p)*cos(x)",
        "x+exp(710)",  // not folded: it reports at every evaluation
        "cos(x)/cos(1E300)",
        "(x+1)^2",
        "(x-p)^3",
        "1/x^2",
        "sin(x)+x^3",
        "sin(x)-p^2",
        "(x^2)^3",
        "x^2*0,1",
        "x^3+1E-5",
        "x-1E4000",
        "x*1E4000",
        "x/1E-4000",
        "-x/0,3",
    };
    const char* const operators[] = {"+", "-", "*", "/"};
    const char* const operands[] = {"x", "p", "-x", "-p", "2,5", "0"};
    // Adds 4*4*3*6 = 288 texts of the form x^2 op (a op b) to the 19 listed, covering every pair
    // of operators with variable, negated and constant operands.
    for (const char* outer : operators)
        for (const char* inner : operators)
            for (const char* a : {"x", "-p", "2,5"})
                for (const char* b : operands)
                    texts.push_back(std::string("x^2") + outer + "(" + a + inner + b + ")");

    const std::vector<double> all = sampleArguments();
    std::vector<double> xs(all.begin(), all.begin() + 25);
    // Every 29th random argument is added beside the 25 chosen ones: 69 more, 94 in all.
    for (std::size_t i = 25; i < all.size(); i += 29) xs.push_back(all[i]);
    OutcomeCounts counts;
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        const expr::Program program = expr::compile(text);
        agreeWithWalk(program, xs, counts);
        if (HasFatalFailure()) return;
    }
    EXPECT_GT(counts.faults, 1000);
    EXPECT_GT(counts.reported, 100);
}

// A constant part is computed once, in advance, only where that raises no
// fault: one that faults keeps its fault, and its text, for every
// evaluation, after the computed part before it.
TEST_F(ExprTest, ConstantPartThatFaultsFaultsAtEveryEvaluation) {
    // x*(1/0-1/0) is a DivisionByZero, not the InvalidOperation of inf - inf, because the first
    // 1/0 already faults.
    const FaultCase cases[] = {
        {"x+1/0", 1, Kind::DivisionByZero},
        {"ln(-1)*x", 1, Kind::InvalidOperation},
        {"x*(1/0-1/0)", 1, Kind::DivisionByZero},
        {"sqrt(-4)+exp(x)", 1, Kind::InvalidOperation},
        {"x^2-0^-1", 1, Kind::DivisionByZero},
        {"cos(x)+10^5000", 1, Kind::Overflow},
        {"x/(1E4000*1E4000)", 1, Kind::Overflow},
        // the first fault is the one raised: x's division comes first
        {"1/x+ln(-1)", 0, Kind::DivisionByZero},
        {"1/x+ln(-1)", 1, Kind::InvalidOperation},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.text);
        const expr::Program program = expr::compile(c.text);
        // Two runs: a constant part that faulted must not be kept as a value after the first
        // evaluation, so the second run must fault the same way.
        for (int run = 0; run < 2; ++run) {
            try {
                program.evaluate(c.x, 1);
                ADD_FAILURE() << "no fault";
            } catch (const ArithmeticFault& fault) {
                EXPECT_EQ(fault.kind(), c.kind);
                // Each kind has one fixed message text, and a fault raised from a precomputed
                // constant part must carry the same text.
                EXPECT_STREQ(fault.what(), c.kind == Kind::DivisionByZero ? "Floating point division by zero"
                                           : c.kind == Kind::InvalidOperation
                                               ? "Invalid floating point operation"
                                               : "Floating point overflow");
            }
        }
    }
}

}  // namespace
