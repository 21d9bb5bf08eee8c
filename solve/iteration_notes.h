#pragma once
// What a teacher should be told about a run beside its numbers: the ends
// of the interval where f has the same sign (the bracketing methods then
// have no root to close in on), and the points that left [a, b]. Plain C++,
// no Qt: the window, its report and the tests share these.
#include <string>

#include "core/roots/test_functions.h"
#include "solve/iteration_record.h"

// f for drawing and checking only: the math library's overflow report is
// silenced while it lives (the command has reported where it belonged), and
// a value whose evaluation faults is NaN.
class QuietFunction {
public:
    QuietFunction(TestFunction f, int p);
    ~QuietFunction();
    QuietFunction(const QuietFunction&) = delete;
    QuietFunction& operator=(const QuietFunction&) = delete;

    long double operator()(double x) const;

private:
    TestFunction f_;
    int p_;
    void (*saved_)(const std::string&);
};

// The caption of the main window's function chooser for f, "f" for another.
const char* FunctionCaption(TestFunction f);

// f(a) and f(b) both finite and nonzero with the same sign.
bool EndsHaveSameSign(const IterationRecord& record);
// The note shown then, UTF-8.
std::string SameSignNote(const IterationRecord& record, char decimalSeparator);

// x_n lies outside the closed interval of the command (either order of a, b).
bool LeftInterval(const IterationRecord& record, const IterationStep& step);
// How many of a method's points did, and the note on such a row, UTF-8.
std::size_t CountLeftInterval(const IterationRecord& record, ResultRow method);
std::string LeftIntervalNote(const IterationRecord& record, const IterationStep& step, char decimalSeparator);
