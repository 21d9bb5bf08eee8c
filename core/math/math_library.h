#pragma once
// exp and cos correctly rounded to extended precision (the extended value
// nearest to the exact result, ties to even; the same digits as any other
// correctly rounding implementation) and the math library's handling of
// arguments outside their range.
#include <string>

namespace mathlib {

// Called with "exp: OVERFLOW error" when exp overflows; exp then returns
// +inf. The window shows the text in a modal box; with no reporter set the
// text is dropped.
using ErrorReporter = void (*)(const std::string& text);
void setErrorReporter(ErrorReporter reporter);
ErrorReporter errorReporter();

long double exp(double x);  // >= 709.7822265625: report, +inf; <= -708.39599609375: 0
long double cos(double x);  // |x| >= 2^53: NaN, no report

}  // namespace mathlib
