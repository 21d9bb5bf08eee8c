// The reference values on both number backends: the program's own wide type
// must give what GNU MPFR gives, so that a build without MPFR prints the same
// digits and gives up the same references.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/expr/mpfr_backend.h"
#include "core/expr/parser.h"
#include "core/expr/reference_budget.h"
#include "core/expr/reference_evaluator.h"
#include "core/expr/reference_search.h"
#include "core/expr/wide_backend.h"
#include "core/math/arithmetic_fault.h"

namespace {

using Kind = ArithmeticFault::Kind;

const expr::MpfrBackend kMpfr{expr::kReferenceBits};
const expr::WideBackend kWide{};

// An extended value by its fields, so that NaN and -0 compare too.
std::pair<std::uint64_t, std::uint16_t> fieldsOf(Extended v) {
    const ext::Bits b = ext::bitsOf(v);
    return {b.mantissa, b.signExponent};
}

// One evaluation: its value rounded to the extended format, or its fault,
// and what it charged.
struct Evaluation {
    std::optional<Kind> fault;
    std::pair<std::uint64_t, std::uint16_t> value{};
    std::int64_t spent = 0;
};

template <class B>
Evaluation evaluated(const B& backend, const expr::Program& program, double x, int p) {
    Evaluation e;
    expr::ReferenceBudget budget(1'000'000'000);
    try {
        e.value =
            fieldsOf(B::toExtended(expr::evaluateReference(backend, program, backend.fromDouble(x), p)));
    } catch (const ArithmeticFault& f) {
        e.fault = f.kind();
    }
    e.spent = budget.spent();
    return e;
}

TEST(ReferenceBackends, EvaluatorsAgreeOnValuesFaultsAndCharges) {
    struct Case {
        const char* text;
        double x;
        int p;
        std::optional<Kind> fault;
    };
    const Case cases[] = {
        // numbers read exactly, pi and e, exact whole powers
        {"x*p*0,1", 1, 3, {}},
        {"1+(0,1*3-3/10)*1e30", 0, 0, {}},
        {"pi-4*atan(1)+e-exp(1)", 0, 0, {}},
        {"(x+0,1)^7-x^7", 0.3, 0, {}},
        {"2^x-p", 0.5, 5, {}},
        {"(-2)^3+x^-3", 0.7, 0, {}},
        {"min(x;p)*max(-x;p)", -1.5, 2, {}},
        {"cos(p*x)+exp(-x)-x^3/7+ln(x)*atan(x)", 1.25, 2, {}},
        {"sinh(x)*cosh(x)/tanh(x)-sqrt(abs(x))", -2.5, 0, {}},
        {"asin(x)+acos(x)-tan(x)+log(x)+sin(x)", 0.4, 0, {}},
        {"1e4900*x", 1e30, 0, {}},
        {"cos(2^16000)^2+sin(2^16000)^2", 0, 0, {}},
        // a NaN x passes quietly
        {"x+1", std::nan(""), 0, {}},
        // the program's faults
        {"1/x", 0, 0, Kind::DivisionByZero},
        {"ln(x)", 0, 0, Kind::DivisionByZero},
        {"log(x)", -0.0, 0, Kind::DivisionByZero},
        {"x^-0,5", 0, 0, Kind::DivisionByZero},
        {"x^-3", -0.0, 0, Kind::DivisionByZero},
        {"x/x", 0, 0, Kind::InvalidOperation},
        {"ln(x)", -1, 0, Kind::InvalidOperation},
        {"(-8)^(1/3)", 0, 0, Kind::InvalidOperation},
        {"asin(x)", 2, 0, Kind::InvalidOperation},
        {"sqrt(-x-1)", 0, 0, Kind::InvalidOperation},
        {"min(x;0/0)", 1, 0, Kind::InvalidOperation},
        {"exp(x)", 12000, 0, Kind::Overflow},
        {"1e4000*1e4000", 0, 0, Kind::Overflow},
        {"10^5000", 0, 0, Kind::Overflow},
        {"1e4900*x", 1e40, 0, Kind::Overflow},
        {"x^p", 1e300, 17, Kind::Overflow},
        {"cos(2^20000)", 0, 0, Kind::Overflow},
        {"cosh(x)", 11400, 0, Kind::Overflow},
        // below MPFR's smallest exponent a value is 0 on both
        {"x*exp(-1e10)", 0.5, 0, {}},
        {"2^(-2^31)*x+1", 1, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const expr::Program program = expr::compile(c.text);
        const Evaluation m = evaluated(kMpfr, program, c.x, c.p);
        const Evaluation w = evaluated(kWide, program, c.x, c.p);
        EXPECT_EQ(m.fault, c.fault);
        EXPECT_EQ(w.fault, c.fault);
        if (!c.fault) {
            EXPECT_EQ(w.value, m.value);
        }
        EXPECT_EQ(w.spent, m.spent);
    }
}

// A method's reference as the comparison takes it: the root rounded to the
// extended format, the digits of x, the multiplicity, or given up.
enum class Ends { Root, None, TooCostly };

struct Reference {
    Ends end = Ends::None;
    std::pair<std::uint64_t, std::uint16_t> root{};
    std::optional<double> digits;
    int multiplicity = 0;
    std::int64_t spent = 0;
};

template <class B>
Reference referenceOf(const B& backend, const expr::Program& program, int p, double x) {
    Reference r;
    expr::ReferenceBudget budget(expr::kReferenceBudgetUnits);
    try {
        const auto root = expr::referenceRootWith(backend, program, p, x);
        if (root) {
            r.end = Ends::Root;
            r.root = fieldsOf(B::toExtended(*root));
            r.digits =
                roots::correctDigits(B::toExtended(*root - backend.fromDouble(x)), B::toExtended(*root));
            r.multiplicity = expr::rootMultiplicityWith(backend, program, p, *root);
        }
    } catch (const expr::ReferenceTooCostly&) {
        r.end = Ends::TooCostly;
    }
    r.spent = budget.spent();
    return r;
}

std::string hugeSines(int terms) {
    std::string text = "x-2+0*(sin(1e4931*x)";
    for (int k = 1; k < terms; ++k) text += "+sin(1e4931*x)";
    return text + ")";
}

TEST(ReferenceBackends, RootsDigitsAndBudgetDecisionsAgree) {
    struct Case {
        std::string text;
        int p;
        double x;
        Ends end;
    };
    const std::vector<Case> cases = {
        // simple roots, from the double next to them and from afar
        {"x^3-2*x-5", 0, 2.0945514815423265, Ends::Root},
        {"x^3-2*x-5", 0, 2.0945, Ends::Root},
        {"cos(x)-x", 0, 0.7390851332151607, Ends::Root},
        {"x-0,1", 0, 0.1, Ends::Root},
        {"x-pi", 0, 3.141592653589793, Ends::Root},
        {"ln(x)-1", 0, 2.718281828459045, Ends::Root},
        {"x^2-2", 0, 1.4142135623730951, Ends::Root},
        {"2^x-p", 5, 2.3219, Ends::Root},
        // multiple roots: odd by bisection, even by the secant method
        {"(x-1)^3", 0, 1.0001, Ends::Root},
        {"(x-1)^5*exp(x)", 0, 0.999, Ends::Root},
        {"(x-1)^2", 0, 1.000001, Ends::Root},
        {"(x-p)^4*cos(x)", 2, 2.00001, Ends::Root},
        // a root at 0, also from a subnormal point; f exactly 0 at x
        {"sin(x)", 0, 1e-9, Ends::Root},
        {"sin(x)", 0, 5e-324, Ends::Root},
        {"x*exp(-1e10)", 0, 0.5, Ends::Root},
        // poles: alone, and next to a root, nearer or farther than it
        {"tan(x)", 0, 1.5707963267948966, Ends::None},
        {"1/(x-2)", 0, 2.0000001, Ends::None},
        {"(x-1,001)/(x-1)", 0, 1.0009, Ends::Root},
        {"(x-1,001)/(x-1)", 0, 1.0001, Ends::None},
        {"1+x^2", 0, 3.0, Ends::None},
        // huge and tiny scales
        {"x^2-1e300", 0, 1.0000000001e150, Ends::Root},
        {"exp(x)-1e4000", 0, 9210.34037197618, Ends::Root},
        {"x^3-1e-600", 0, 1.0000001e-200, Ends::Root},
        {"x*1e-3000-1e-3010", 0, 1.00000001e-10, Ends::Root},
        {"sin(1e4931*x)", 0, 1.0, Ends::Root},
        // a fault on the way gives no reference
        {"sqrt(1-x)", 0, 0.999999, Ends::None},
        {"ln(x-1)+1/ln(x-1)", 0, 1.5, Ends::None},
        // sines of huge arguments exhaust the budget
        {hugeSines(60), 1, 2.0001, Ends::TooCostly},
        {hugeSines(6), 1, 2.0001, Ends::TooCostly},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 60) + " at " + std::to_string(c.x));
        const expr::Program program = expr::compile(c.text);
        const Reference m = referenceOf(kMpfr, program, c.p, c.x);
        const Reference w = referenceOf(kWide, program, c.p, c.x);
        EXPECT_EQ(m.end, c.end);
        EXPECT_EQ(w.end, m.end);
        EXPECT_EQ(w.root, m.root);
        EXPECT_EQ(w.digits, m.digits);
        EXPECT_EQ(w.multiplicity, m.multiplicity);
        EXPECT_EQ(w.spent, m.spent);
    }
}

}  // namespace
