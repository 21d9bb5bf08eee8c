#pragma once
// What a teacher should be told about a run beside its numbers: the ends
// of the interval where f has the same sign (the bracketing methods then
// have no root to close in on), and the points that left [a, b]. Plain C++,
// no Qt: the window, its report and the tests share these.
#include <string>

#include <cstddef>

#include "core/math/extended.h"
#include "core/roots/function.h"
#include "solve/iteration_record.h"

// f for drawing and checking only: the math library's overflow report is
// silenced while it lives (the command has reported where it belonged), and
// a value whose evaluation faults is NaN.
class QuietFunction {
public:
    QuietFunction(const roots::Function& f, int p);
    ~QuietFunction();
    QuietFunction(const QuietFunction&) = delete;
    QuietFunction& operator=(const QuietFunction&) = delete;

    Extended operator()(double x) const;

private:
    roots::Function f_;
    int p_;
    void (*saved_)(const std::string&);
};

// f's caption (for a built-in, as the main window's chooser shows it), "f"
// for a function without one. Valid as long as f is.
const char* FunctionCaption(const roots::Function& f);

// f(a) and f(b) both finite and nonzero with the same sign.
bool EndsHaveSameSign(const IterationRecord& record);
// The note shown then, UTF-8.
std::string SameSignNote(const IterationRecord& record, char decimalSeparator);

// x_n lies outside the closed interval of the command (either order of a, b).
bool LeftInterval(const IterationRecord& record, const roots::IterationStep& step);
// How many of a method's points did, and the note on such a row, UTF-8.
std::size_t CountLeftInterval(const IterationRecord& record, std::size_t method);
std::string LeftIntervalNote(const IterationRecord& record, const roots::IterationStep& step,
                             char decimalSeparator);
