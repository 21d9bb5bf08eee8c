/*
 * Evaluates f quietly at the interval's ends to see whether they share a sign, tests each recorded
 * x_n against [a, b], and builds the Polish note for each case. QuietFunction swaps out the math
 * library's error reporter for its lifetime and restores it when destroyed, so it must be kept to
 * a block. CountLeftInterval applies LeftInterval to each step of one method. Every check answers
 * false on a record without a problem.
 */
#include "solve/iteration_notes.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "core/math/math_library.h"
#include "platform/number_text.h"

// The reporter in force is saved before it is cleared, so the destructor restores exactly what was
// installed, including another instance's null.
QuietFunction::QuietFunction(const roots::Function& f, int p)
    : f_(f), p_(p), saved_(mathlib::errorReporter()) {
    mathlib::setErrorReporter(nullptr);
}

QuietFunction::~QuietFunction() { mathlib::setErrorReporter(saved_); }

Extended QuietFunction::operator()(double x) const {
    // When f_ tests false no call is made, and the result is NaN, as for a faulting evaluation.
    if (!f_) return NAN;
    try {
        return f_(x, p_);
    } catch (const std::exception&) {
        return NAN;
    }
}

const char* FunctionCaption(const roots::Function& f) {
    // The pointer is into f's own caption, so it must not outlive f.
    return f.caption().empty() ? "f" : f.caption().c_str();
}

namespace {

int signOf(Extended v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }

}  // namespace

bool EndsHaveSameSign(const IterationRecord& record) {
    if (!record.hasProblem()) return false;
    const QuietFunction f(record.f(), record.p());
    const Extended fa = f(record.a()), fb = f(record.b());
    // A non-finite end, from overflow or a caught fault, gives no sign to compare, so no note is
    // given.
    if (!ext::isfinite(fa) || !ext::isfinite(fb)) return false;
    // A zero end is itself a root, so it never counts: f(a) = -2, f(b) = -0.5 gives true, while
    // f(a) = 0 gives false.
    return signOf(fa) != 0 && signOf(fa) == signOf(fb);
}

std::string SameSignNote(const IterationRecord& record, char decimalSeparator) {
    // With decimal commas, "[1,5; 2]" keeps the list separator apart from the decimal separator.
    const char* const list = decimalSeparator == ',' ? "; " : ", ";
    return "f(a) i f(b) mają ten sam znak na [" + numtext::rootText(record.a(), decimalSeparator) + list +
           numtext::rootText(record.b(), decimalSeparator) +
           "]: bisekcja i regula falsi nie mają tu gwarancji miejsca zerowego, a ich wynik może nim nie "
           "być.";
}

bool LeftInterval(const IterationRecord& record, const roots::IterationStep& step) {
    if (!record.hasProblem()) return false;
    const double low = std::min(record.a(), record.b()), high = std::max(record.a(), record.b());
    // The ends are sorted first, so a = 3, b = 1 tests against [1, 3], and x = 3.5 counts. An
    // infinite x counts as outside; a NaN x does not.
    return std::isfinite(step.x) ? step.x < low || step.x > high : !std::isnan(step.x);
}

std::size_t CountLeftInterval(const IterationRecord& record, std::size_t method) {
    const auto& steps = record.steps(method);
    return static_cast<std::size_t>(std::count_if(
        steps.begin(), steps.end(), [&](const roots::IterationStep& s) { return LeftInterval(record, s); }));
}

std::string LeftIntervalNote(const IterationRecord& record, const roots::IterationStep& step,
                             char decimalSeparator) {
    const char* const list = decimalSeparator == ',' ? "; " : ", ";
    return "x_" + std::to_string(step.n) + " = " + numtext::rootText(step.x, decimalSeparator) +
           " leży poza przedziałem [" + numtext::rootText(record.a(), decimalSeparator) + list +
           numtext::rootText(record.b(), decimalSeparator) + "]";
}
