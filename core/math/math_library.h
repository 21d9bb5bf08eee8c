#pragma once
// exp and cos correctly rounded to extended precision (the extended value
// nearest to the exact result, ties to even; the same digits as any other
// correctly rounding implementation) and the math library's handling of
// arguments outside their range.
#include <string>

#include "core/math/extended.h"

namespace mathlib {

// Called with "exp: OVERFLOW error" when exp overflows; exp then returns
// +inf. The window shows the text in a modal box; with no reporter set the
// text is dropped.
using ErrorReporter = void (*)(const std::string& text);
void setErrorReporter(ErrorReporter reporter);
ErrorReporter errorReporter();

// While one lives, the reports of the calling thread are counted here
// instead of going to the reporter: a run away from the window's thread (or
// one that looks at many runs at once) must not open a box per report.
// They nest; the innermost counts.
class ThreadReportCounter {
public:
    ThreadReportCounter();
    ~ThreadReportCounter();
    ThreadReportCounter(const ThreadReportCounter&) = delete;
    ThreadReportCounter& operator=(const ThreadReportCounter&) = delete;

    int count() const { return count_; }
    // The text of the first report counted, empty before one.
    const std::string& firstText() const { return first_; }

private:
    friend void countReport(ThreadReportCounter&, const std::string&);
    ThreadReportCounter* previous_;
    int count_ = 0;
    std::string first_;
};

Extended exp(double x);  // >= 709.7822265625: report, +inf; <= -708.39599609375: 0
Extended cos(double x);  // |x| >= 2^53: NaN, no report

}  // namespace mathlib
