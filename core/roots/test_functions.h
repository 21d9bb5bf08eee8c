#pragma once
// The four built-in test functions f(x, p). Each returns its value at
// extended precision; callers round to double only where they store it.
#include "core/math/extended.h"

using TestFunction = Extended (*)(double x, int p);

Extended f1(double x, int p);  // cos(p*x) + exp(-x)
Extended f2(double x, int p);  // exp(-x) - cos(x) - p*x*0.1
Extended f3(double x, int p);  // exp(x) - p*x - 2
Extended f4(double x, int p);  // f3(x, 2); p is ignored
