/*
 * Runs a list of root-finding methods on one typed function and judges each run against a 256-bit
 * reference root. It then writes the rows as cells, tooltips, tab-separated text or CSV.
 * runComparison orders [a, b] and builds one roots::Problem. It evaluates f at both ends once,
 * then for each method runOne collects points and steps through an observer before judge sets
 * status, digits and fitted order. The cancel flag is polled before each method, at each step and
 * inside the reference computation, and each sighting ends as Cancelled. The text functions read
 * only judged rows, and rowTexts and rowTooltips both follow the column order of columnTitles().
 */
#include "solve/comparison.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <span>
#include <utility>

#include "core/expr/derivative.h"
#include "core/expr/reference_budget.h"
#include "core/expr/reference_root.h"
#include "core/math/arithmetic_fault.h"
#include "core/math/math_library.h"
#include "core/roots/convergence_order.h"
#include "platform/number_text.h"
#include "solve/iteration_text.h"
#include "solve/stopping_rule_text.h"

namespace compare {

namespace {

// The placeholder for every cell without a value: point, f(x), order, efficiency or digits.
const char* const kNone = "—";

// Polish words for each arithmetic fault kind, shown in the status cell after "błąd obliczeń: "; a
// value outside the three kinds reads as an unknown error.
std::string faultWords(ArithmeticFault::Kind kind) {
    switch (kind) {
        case ArithmeticFault::Kind::DivisionByZero:
            return "dzielenie przez zero";
        case ArithmeticFault::Kind::InvalidOperation:
            return "niedozwolona operacja (wynik nie jest liczbą)";
        case ArithmeticFault::Kind::Overflow:
            return "przekroczenie zakresu liczb";
    }
    return "nieznany błąd";
}

bool cancelled(const std::atomic<bool>* cancel) { return cancel && cancel->load(std::memory_order_relaxed); }

// A stop by the rule counts as reaching the cap when it used exactly nmax steps: with nmax 100, n
// = 100 reads CapReached and n = 37 Converged.
RowEnd endOf(const roots::Outcome& outcome, std::int32_t nmax) {
    switch (outcome.stop) {
        case roots::Stop::Rule:
            break;
        case roots::Stop::ZeroSlope:
            return RowEnd::ZeroSlope;
        case roots::Stop::NoSignChange:
            return RowEnd::NoSignChange;
        case roots::Stop::NoDerivatives:
            return RowEnd::NoDerivatives;
    }
    return outcome.n == nmax ? RowEnd::CapReached : RowEnd::Converged;
}

// Runs one method. Its points x_n go to `points` (the start first, where
// it has one) for the order fit; its steps stay in the row only where the
// problem keeps them, and grow with the run instead of being reserved for
// the cap.
MethodRow runOne(const roots::Method& method, const roots::Problem& problem, bool keepSteps,
                 std::vector<double>& points, const std::atomic<bool>* cancel) {
    MethodRow row;
    row.method = &method;
    row.rule = roots::ruleFor(problem.rule, method.kind == roots::MethodKind::Bracketing);
    points.clear();
    // Called on every step: it polls the cancel flag, so a long run stops between two steps, and
    // it keeps the last step even when the steps themselves are not kept.
    const roots::IterationObserver observe = [&](const roots::IterationStep& step) {
        if (cancelled(cancel)) throw Cancelled();
        points.push_back(step.x);
        row.last = step;
        if (keepSteps) row.steps.push_back(step);
    };
    // Counts the math library's reports made while this one method runs; the count goes into the
    // row and its tooltip.
    mathlib::ThreadReportCounter reports;
    try {
        method.runInto(problem, observe, row.outcome);
        row.end = endOf(row.outcome, problem.nmax);
    } catch (const ArithmeticFault& fault) {
        row.end = RowEnd::Fault;
        row.fault = fault.what();
        row.faultWords = faultWords(fault.kind());
    }
    row.reports = reports.count();
    // The start, when the method has one, goes in front so that the order fit sees x0 before x1,
    // x2 and so on.
    if (row.outcome.start) points.insert(points.begin(), *row.outcome.start);
    return row;
}

// f at an end of [a, b], or nothing when it faults there.
std::optional<Extended> valueAt(const ComparisonProblem& problem, double x) {
    // A fault or a non-finite value at an end gives nothing, which turns off the same-sign test
    // and the pole test for every row.
    try {
        const Extended v = problem.program->evaluate(x, problem.p);
        if (ext::isfinite(v)) return v;
    } catch (const ArithmeticFault&) {}
    return std::nullopt;
}

// Why a row goes without its reference root.
const char* const kTooCostly = "za duży koszt odniesienia";

// |x - r| at 256 bits, rounded to the extended format.
Extended errorOf(double x, const expr::ReferenceNumber& r) { return ext::fabs(expr::offsetFrom(r, x)); }

// The row's status, reference root, digits and order, from its run, its
// points and the 256-bit root next to its last point.
void judge(MethodRow& row, std::span<const double> points, const ComparisonProblem& problem,
           std::optional<Extended> fa, std::optional<Extended> fb, const std::atomic<bool>* cancel) {
    const double x = row.outcome.x;
    const bool bracketing = row.method->kind == roots::MethodKind::Bracketing;
    // Inside means within the ordered interval, ends included.
    const bool inside = x >= problem.a && x <= problem.b;

    std::optional<expr::ReferenceNumber> r;
    // The reference is a check beside the result: past its budget (huge
    // arguments of sin, cos and tan) the row goes without it, and a
    // cancelled run stops inside it.
    try {
        // The budget's scope covers both the reference root and the multiplicity below; running
        // past it lands in the ReferenceTooCostly handler.
        expr::ReferenceBudget budget(expr::kReferenceBudgetUnits, cancel);
        // No reference after a fault or for a run without a single step, since x is then no point
        // a step reached.
        if (row.end != RowEnd::Fault && row.last) r = expr::referenceRoot(*problem.program, problem.p, x);
        if (r) {
            row.reference = expr::toExtended(*r);
            // a root at 0: 256 bits of f cannot place it closer than some
            // 1e-77, so whatever lies far below the interval's scale is 0
            row.absoluteDigits = ext::fabs(*row.reference) <
                                 ext::fromBits({0xa2425ff75e14fc32, 0x3f9b}) /* 1e-30 */ *
                                     std::max({std::fabs(problem.a), std::fabs(problem.b), 1e-270});
            // The multiplicity feeds the tooltip note on slow convergence at a multiple root.
            row.multiplicity = expr::rootMultiplicity(*problem.program, problem.p, *r);
        }
    } catch (const expr::ReferenceTooCostly&) {
        row.reference.reset();
        row.multiplicity = 0;
        row.referenceTooCostly = true;
    } catch (const expr::EvaluationCancelled&) {
        throw Cancelled();
    }
    // Without a reference the error is 0 and unused, since atRoundingLevel is then false.
    const Extended error = row.reference ? errorOf(x, *r) : 0;
    // Being at the rounding level can hold for a run that hit the cap, met a zero slope or lacked
    // derivatives; the ladder below turns those into MachinePrecision or Outside.
    const bool atRoundingLevel = row.reference && error <= roots::roundingLevel(*row.reference);

    // Only a bracketing method with both end values known and strictly of one sign; f exactly 0 at
    // an end is no same-sign pair. The ladder below takes the first case that fits: a bracketing
    // run that faulted with same-sign ends reads NoSignChange, not Fault, and a run that converged
    // outside [a, b] reads Outside even without a sign change.
    const bool sameSignEnds = bracketing && fa && fb && ((*fa > 0 && *fb > 0) || (*fa < 0 && *fb < 0));
    // a bracketing method without a sign change says so, also where it
    // faulted on its way
    if (row.end == RowEnd::Fault && !sameSignEnds)
        row.status = Status::Fault;
    else if (row.end != RowEnd::Fault && row.end != RowEnd::NoSignChange && !inside &&
             (row.end == RowEnd::Converged || atRoundingLevel))
        row.status = Status::Outside;  // also without a sign change: where it went matters more
    else if (sameSignEnds || row.end == RowEnd::NoSignChange)
        row.status = Status::NoSignChange;
    else if (row.end == RowEnd::Converged)
        row.status = Status::Converged;
    else if (atRoundingLevel)
        row.status = Status::MachinePrecision;
    else if (bracketing && !row.reference && !row.referenceTooCostly && fa && fb && row.lastValue() &&
             ext::fabs(*row.lastValue()) > std::max(ext::fabs(*fa), ext::fabs(*fb)))
        row.status = Status::Pole;
    else
        row.status = Status::NoConvergence;

    // Digits are computed only for rows that show a point; any other row gets its status as the
    // reason.
    if (row.showsPoint()) {
        if (row.reference)
            row.digits = roots::correctDigits(error, row.absoluteDigits ? Extended(0.0) : *row.reference);
        else if (row.referenceTooCostly)
            row.digitsReason = kTooCostly;
        else
            row.digitsReason = "brak miejsca zerowego w pobliżu x do porównania (256 bitów)";
    } else {
        row.digitsReason = "brak miejsca zerowego: " + statusText(row);
    }

    // Order is fitted only for a row that converged or reached machine precision inside [a, b] and
    // has a reference; each other case leaves its reason.
    if (row.status == Status::Outside) {
        row.orderReason = "poza [a, b]";
        return;
    }
    if (row.status != Status::Converged && row.status != Status::MachinePrecision) {
        row.orderReason = "brak zbieżności";
        return;
    }
    if (!row.reference) {
        row.orderReason = row.referenceTooCostly ? kTooCostly : "brak miejsca zerowego do porównania";
        return;
    }
    // The fit reads the errors up to the first one at the rounding level (or
    // not finite) and no further: the steps after it, most of a run at
    // eps = 0, cost no 256-bit subtraction.
    const Extended floor = roots::roundingLevel(*row.reference);
    // The first error that reaches the floor, or is not finite, is still pushed before the loop
    // stops, so the fit sees exactly one error at that level.
    std::vector<Extended> errors;
    for (const double point : points) {
        errors.push_back(errorOf(point, *r));
        if (!(ext::isfinite(errors.back()) && errors.back() > floor)) break;
    }
    // The fit's scale is the larger of |x*| and the interval's width, and 1 when both are 0.
    const Extended scale = std::max(ext::fabs(*row.reference), static_cast<Extended>(problem.b - problem.a));
    row.fit = roots::fitOrder(errors, floor, scale > 0 ? scale : Extended(1.0), row.method->mixedSteps);
    row.order = row.fit.order;
    // A row without a fitted order gets the too-few-steps reason.
    if (!row.order) row.orderReason = "za mało kroków";
}

std::string fixed(double value, int decimals, char separator) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    std::string s = text;
    for (char& c : s)
        if (c == '.') c = separator;
    if (s == "-0" || s.rfind("-0" + std::string(1, separator), 0) == 0) {
        // no minus on a value that rounds to zero
        bool zero = true;
        for (char c : s.substr(1))
            if (c >= '1' && c <= '9') zero = false;
        if (zero) s.erase(0, 1);
    }
    return s;
}

// 17 significant digits, enough to tell every double apart: "2,0945514815423265",
// "-2,7105054312137611E-20".
std::string significant17(double value, char separator) {
    // Infinite and NaN values go through root text, since %G would print INF or NAN.
    if (!std::isfinite(value)) return numtext::rootText(value, separator);
    char text[64];
    // %.17G switches to an exponent with a capital E for very large or small values and drops
    // trailing zeros.
    std::snprintf(text, sizeof text, "%.17G", value);
    std::string s = text;
    for (char& c : s)
        if (c == '.') c = separator;
    return s;
}

// Within 0,1 of 1: a fitted 0,95 is linear, 1,15 is not.
bool linear(double order) { return std::fabs(order - 1) <= 0.1; }

// "1 iteracji", "20 iteracjach"
std::string afterIterations(std::int32_t n) {
    return std::to_string(n) + (n == 1 ? " iteracji" : " iteracjach");
}

// A run shown as linear has order 1, and so index 1 whatever its cost per
// step: among linear methods the rate C tells which is faster, and an index
// below 1 (from an order fitted as 0,97) would say digits are lost.
double efficiency(const MethodRow& row) {
    if (linear(*row.order)) return 1;
    // The order to the power 1/m, with m the evaluations per step and at least 1: order 2 with 2
    // evaluations gives 2^(1/2) ≈ 1,41.
    return std::pow(*row.order, 1.0 / std::max(row.method->evaluationsPerStep, 1));
}

// Each trace column maps to the text column of the same name; D is also what a value outside the
// enum gets.
itertext::Column textColumn(roots::TraceColumn column) {
    switch (column) {
        case roots::TraceColumn::N:
            return itertext::Column::N;
        case roots::TraceColumn::X:
            return itertext::Column::X;
        case roots::TraceColumn::Fx:
            return itertext::Column::Fx;
        case roots::TraceColumn::A:
            return itertext::Column::A;
        case roots::TraceColumn::B:
            return itertext::Column::B;
        case roots::TraceColumn::D:
            break;
    }
    return itertext::Column::D;
}

std::string numberOrDefault(const std::optional<double>& value, const char* otherwise, char separator) {
    return value ? numtext::rootText(*value, separator) : std::string(otherwise);
}

}  // namespace

// A field without the separator and without a quote passes as it is; any other is wrapped in
// quotes with each quote doubled: a;"b becomes "a;""b".
std::string csvField(const std::string& text, char field) {
    if (text.find(field) == std::string::npos && text.find('"') == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

// The shared program is captured by both lambdas, so it lives as long as any copy of the function;
// its text is passed for both of the first two arguments.
roots::Function typedFunction(std::shared_ptr<const expr::Program> program) {
    roots::Function f(
        program->text(), program->text(),
        roots::Function::General([program](double x, std::int32_t p) { return program->evaluate(x, p); }));
    // Derivatives come from one call that yields the value with the first and second derivatives
    // together.
    f.setDerivatives([program](double x, std::int32_t p) {
        const expr::Jet j = expr::evaluateWithDerivatives(*program, x, p);
        return roots::Jet{j.value, j.first, j.second};
    });
    return f;
}

// Copies the stop rule, starts, step and cap into the methods' problem; a and b are taken as
// given, so the caller orders them first.
roots::Problem methodProblem(const ComparisonProblem& problem) {
    roots::Problem value{
        typedFunction(problem.program), problem.p, problem.a, problem.b, problem.eps, problem.nmax};
    value.rule = problem.rule;
    value.x0 = problem.x0;
    value.x1 = problem.x1;
    value.h = problem.h;
    value.absoluteStepAtZero = problem.absoluteStepAtZero;
    return value;
}

Comparison runComparison(const ComparisonProblem& problem, const std::vector<const roots::Method*>& methods,
                         const std::atomic<bool>* cancel) {
    Comparison result;
    result.problem = problem;
    // The stored copy is ordered, so every row, the sign test and the CSV header see a ≤ b.
    if (result.problem.a > result.problem.b) std::swap(result.problem.a, result.problem.b);
    const ComparisonProblem& ordered = result.problem;
    const roots::Problem value = methodProblem(ordered);
    // f at the ends and the reference roots, at 256 bits, are the
    // comparison's own: the math library's reports there are not counted.
    mathlib::ThreadReportCounter quiet;
    // f is evaluated at the ends once for all methods.
    const std::optional<Extended> fa = valueAt(ordered, ordered.a), fb = valueAt(ordered, ordered.b);
    // Each row is judged as soon as it has run, so that only one method's
    // points are held at a time.
    std::vector<double> points;
    for (const roots::Method* method : methods) {
        // Checked before each method and again between its run and its judgement, which can itself
        // take long at 256 bits.
        if (cancelled(cancel)) throw Cancelled();
        result.rows.push_back(runOne(*method, value, ordered.keepSteps, points, cancel));
        if (cancelled(cancel)) throw Cancelled();
        judge(result.rows.back(), points, ordered, fa, fb, cancel);
    }
    return result;
}

std::string problemSettingsComments(const ComparisonProblem& p, char decimalSeparator) {
    // Settings equal to the defaults (stop on f, no x0 or x1, the relative step, no absolute step
    // at zero, the standard cap) add no comment lines.
    const bool programs = p.rule == roots::StoppingRule::F && !p.x0 && !p.x1 && p.h == roots::kRelativeStep &&
                          !p.absoluteStepAtZero && p.nmax == roots::kIterationCap;
    if (programs) return {};
    std::string text;
    // Each line starts with # and ends in CRLF, like the CSV lines below.
    text += "# kryterium stopu: " + ruleDescription(p.rule) + "\r\n";
    text += "# maks. iteracji = " + std::to_string(p.nmax) + "\r\n";
    text += "# x0 = " + numberOrDefault(p.x0, "środek [a, b] (metoda siecznych: a)", decimalSeparator) +
            "\r\n# x1 (metoda siecznych) = " + numberOrDefault(p.x1, "b", decimalSeparator) + "\r\n";
    text += "# h = " + numtext::rootText(p.h, decimalSeparator) +
            (p.absoluteStepAtZero ? " (przy x = 0 krok bezwzględny h)" : "") + "\r\n";
    return text;
}

// A NoSignChange row still shows its point when the method itself converged.
bool MethodRow::showsPoint() const {
    return status == Status::Converged || status == Status::MachinePrecision || status == Status::Outside ||
           (status == Status::NoSignChange && end == RowEnd::Converged);
}

// The titles fix the column order that rowTexts fills and rowTooltips indexes; changing one means
// changing both.
const std::vector<std::string>& columnTitles() {
    static const std::vector<std::string> titles = {
        "Metoda",        "Stan",       "Miejsce zerowe",  "f(x)",
        "Iteracje",      "Wartości f", "Rząd zbieżności", "Indeks efektywności",
        "Poprawne cyfry"};
    return titles;
}

std::string statusText(const MethodRow& row) {
    switch (row.status) {
        case Status::Converged:
            return "zbieżna";
        case Status::MachinePrecision:
            return "dokładność maszynowa";
        case Status::NoConvergence:
            return "brak zbieżności";
        case Status::NoSignChange:
            return "brak zmiany znaku na [a, b]";
        case Status::Outside:
            return "poza [a, b]";
        case Status::Pole:
            return "biegun";
        case Status::Fault:
            return "błąd obliczeń: " + row.faultWords;
    }
    return "";
}

// The end in words for tooltips: empty for a converged run, and for a fault the fault's own
// message.
std::string endText(const MethodRow& row, std::int32_t nmax) {
    switch (row.end) {
        case RowEnd::Converged:
            return "";
        case RowEnd::CapReached:
            return "brak zbieżności po " + std::to_string(nmax) + " iteracjach";
        case RowEnd::ZeroSlope:
            return "pochodna równa zero";
        case RowEnd::NoSignChange:
            return "brak zmiany znaku na [a, b]";
        case RowEnd::NoDerivatives:
            return "brak pochodnych funkcji";
        case RowEnd::Fault:
            return row.fault;
    }
    return "";
}

std::vector<std::string> rowTexts(const MethodRow& row, std::int32_t, char decimalSeparator) {
    std::vector<std::string> cells;
    cells.push_back(row.method->titleBesideOthers());
    cells.push_back(statusText(row));
    // The point and f(x) cells need both a shown point and a last step; otherwise both are dashes.
    if (row.showsPoint() && row.lastValue()) {
        cells.push_back(significant17(row.outcome.x, decimalSeparator));
        cells.push_back(itertext::scientificText(*row.lastValue(), decimalSeparator));
    } else {
        cells.push_back(kNone);
        cells.push_back(kNone);
    }
    // Iteration and evaluation counts appear for every row, whatever its status.
    cells.push_back(std::to_string(row.outcome.n));
    cells.push_back(std::to_string(row.outcome.evaluations));
    if (!row.order) {
        cells.push_back(kNone);
        cells.push_back(kNone);
    } else {
        // A linear order shows its rate instead, as "liniowa, C ≈ 0,50"; any other order is shown
        // with two decimals.
        cells.push_back(linear(*row.order) ? "liniowa, C ≈ " + fixed(row.fit.rate, 2, decimalSeparator)
                                           : fixed(*row.order, 2, decimalSeparator));
        cells.push_back(fixed(efficiency(row), 2, decimalSeparator));
    }
    if (!row.digits)
        cells.push_back(kNone);
    else
        cells.push_back(fixed(*row.digits, 1, decimalSeparator) + (row.absoluteDigits ? " (bezwzgl.)" : ""));
    return cells;
}

std::vector<std::string> rowTooltips(const MethodRow& row, std::int32_t nmax, char decimalSeparator) {
    const roots::Method& m = *row.method;
    // One tip per column; a tip not set below stays empty.
    std::vector<std::string> tips(columnTitles().size());
    // the status
    switch (row.status) {
        case Status::Converged:
            tips[kStatusColumn] =
                ruleFormula(row.rule) + std::string(" po ") + afterIterations(row.outcome.n);
            break;
        case Status::MachinePrecision:
            // A run that hit the cap says so; any other end uses that end's text, such as the
            // zero-slope words.
            tips[kStatusColumn] =
                (row.end == RowEnd::CapReached ? "osiągnięto limit iteracji" : endText(row, nmax)) +
                ", a błąd względem miejsca zerowego x* jest na poziomie zaokrągleń liczb double: "
                "dokładniej się nie da";
            break;
        case Status::NoConvergence:
            tips[kStatusColumn] = endText(row, nmax);
            break;
        case Status::NoSignChange:
            tips[kStatusColumn] = "f(a) i f(b) mają ten sam znak: metoda przedziałowa nie ma czego zawężać";
            if (row.end == RowEnd::Fault) tips[kStatusColumn] += "; potem błąd obliczeń (" + row.fault + ")";
            break;
        case Status::Outside:
            tips[kStatusColumn] =
                "ostatni punkt x = " + significant17(row.outcome.x, decimalSeparator) +
                " leży poza [a, b]; cyfry są liczone względem miejsca zerowego, do którego doszła metoda";
            if (row.method->kind == roots::MethodKind::Bracketing)
                tips[kStatusColumn] += " (f(a) i f(b) mają ten sam znak albo metoda nie pilnuje przedziału)";
            break;
        case Status::Pole:
            tips[kStatusColumn] =
                "przedział zaciska się na zmianie znaku, przy której |f| rośnie bez ograniczeń: to "
                "biegun, nie miejsce zerowe";
            break;
        case Status::Fault:
            tips[kStatusColumn] = "błąd obliczeń (" + row.fault + ") po " + afterIterations(row.outcome.n);
            break;
    }
    if (row.reports > 0)
        tips[kValueColumn] = "Biblioteka matematyczna zgłosiła błąd " + std::to_string(row.reports) +
                             " raz(y) (exp: OVERFLOW error)";
    tips[kEvaluationsColumn] = "wartości f na krok: " + std::to_string(m.evaluationsPerStep) +
                               " (wartość pochodnej liczy się jako jeszcze jedna)";
    // A multiple root adds its note to the order tip, with or without a fitted order.
    const std::string multiple =
        row.multiplicity > 1
            ? "; miejsce zerowe " + std::to_string(row.multiplicity) +
                  "-krotne: metody szybsze od liniowych zbiegają tu tylko liniowo (Newton: C = 1 − 1/k)"
            : "";
    if (row.order) {
        tips[kOrderColumn] = std::string(m.mixedSteps ? "średni przyrost cyfr −ln e(n) na krok"
                                                      : "prosta ln e(n+1) względem ln e(n)") +
                             " z " + std::to_string(row.fit.usable) + " błędów e(n) = |x(n) − x*|" +
                             (linear(*row.order) ? "; liniowa: C = średni iloraz e(n+1)/e(n)" : "") +
                             "; rząd metody przy pojedynczym miejscu zerowym " +
                             fixed(m.order, 3, decimalSeparator) + " (pasmo " +
                             fixed(m.band.low, 1, decimalSeparator) + "–" +
                             fixed(m.band.high, 1, decimalSeparator) + ")" + multiple;
        tips[kEfficiencyColumn] =
            linear(*row.order)
                ? std::string(
                      "zbieżność liniowa: q = 1, więc q^(1/m) = 1; o szybkości mówi C w kolumnie rzędu")
                : "q^(1/m) = " + fixed(*row.order, 2, decimalSeparator) + "^(1/" +
                      std::to_string(m.evaluationsPerStep) + "), m = wartości f na krok";
    } else {
        tips[kOrderColumn] = row.orderReason + multiple;
        tips[kEfficiencyColumn] = row.orderReason;
    }
    // The digits tip tells absolute from relative digits, matching the mark rowTexts adds to
    // absolute ones.
    if (row.digits) {
        tips[kDigitsColumn] = row.absoluteDigits
                                  ? "cyfry bezwzględne: −log10 |x − x*|, bo miejsce zerowe x* = 0"
                                  : "−log10 (|x − x*| / |x*|), x* liczone na 256 bitach";
        if (row.status == Status::Outside) tips[kDigitsColumn] += "; x* leży poza [a, b]";
    } else {
        tips[kDigitsColumn] = row.digitsReason;
    }
    return tips;
}

std::string stepCellText(const roots::IterationStep& step, roots::TraceColumn column, char decimalSeparator) {
    return itertext::cellText(step, textColumn(column), decimalSeparator);
}

const char* stepColumnTitle(roots::TraceColumn column) { return itertext::columnTitle(textColumn(column)); }

// Titles, then rows, with a tab between cells, LF at each line end and no quoting.
std::string tabSeparated(const Comparison& comparison, char decimalSeparator) {
    std::string text;
    auto line = [&](const std::vector<std::string>& cells) {
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (i) text += '\t';
            text += cells[i];
        }
        text += '\n';
    };
    line(columnTitles());
    for (const MethodRow& row : comparison.rows)
        line(rowTexts(row, comparison.problem.nmax, decimalSeparator));
    return text;
}

std::string csv(const Comparison& comparison, char decimalSeparator) {
    // The field separator never equals a comma decimal separator: ';' when the decimals use ',',
    // otherwise ','.
    const char field = decimalSeparator == ',' ? ';' : ',';
    const ComparisonProblem& p = comparison.problem;
    // Problem comments appear only when there is a program; then come the method rows, a blank
    // line and a step table.
    std::string text = p.program ? itertext::problemComments(typedFunction(p.program), p.p, p.a, p.b, p.eps,
                                                             decimalSeparator) +
                                       problemSettingsComments(p, decimalSeparator)
                                 : std::string();
    auto line = [&](const std::vector<std::string>& cells) {
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (i) text += field;
            text += csvField(cells[i], field);
        }
        text += "\r\n";
    };
    line(columnTitles());
    for (const MethodRow& row : comparison.rows)
        line(rowTexts(row, comparison.problem.nmax, decimalSeparator));
    text += "\r\n";
    const roots::TraceColumn all[] = {roots::TraceColumn::N, roots::TraceColumn::X, roots::TraceColumn::Fx,
                                      roots::TraceColumn::A, roots::TraceColumn::B, roots::TraceColumn::D};
    std::vector<std::string> titles = {"metoda"};
    for (const roots::TraceColumn column : all) titles.push_back(stepColumnTitle(column));
    line(titles);
    // The step table has all six columns for every method and leaves blank the columns a method
    // does not trace; it holds steps only where the problem kept them.
    for (const MethodRow& row : comparison.rows) {
        for (const roots::IterationStep& step : row.steps) {
            std::vector<std::string> cells = {row.method->fileName};
            for (const roots::TraceColumn column : all) {
                bool shown = false;
                for (const roots::TraceColumn c : row.method->columns) shown = shown || c == column;
                cells.push_back(shown ? stepCellText(step, column, decimalSeparator) : "");
            }
            line(cells);
        }
    }
    return text;
}

}  // namespace compare
