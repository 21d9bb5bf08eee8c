#pragma once
// The four built-in test functions f(x, p). Each returns its value at
// extended precision; callers round to double only where they store it.

using TestFunction = long double (*)(double x, int p);

long double f1(double x, int p);  // cos(p*x) + exp(-x)
long double f2(double x, int p);  // exp(-x) - cos(x) - p*x*0.1
long double f3(double x, int p);  // exp(x) - p*x - 2
long double f4(double x, int p);  // f3(x, 2); p is ignored
