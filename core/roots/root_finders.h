#pragma once
// The three root finders in their classic form: the test function as a
// pointer, p and the cap nmax read from the program-wide `problem`. Each is
// a thin adapter over its entry of the method table (core/roots/method.h).
#include <cstdint>
#include <vector>

#include "core/roots/iteration_step.h"
#include "core/roots/test_functions.h"

// (last iterate, iteration count as a double)
using RootResult = std::vector<double>;

// Each method evaluates f once per new point. Arithmetic faults leave as
// ArithmeticFault.

// x and n are written as the run goes, so after a fault they hold the last
// midpoint and the count reached.
void Bisection(TestFunction f, double a, double b, double eps, double& x, std::int32_t& n,
               const roots::IterationObserver& observer = {});
RootResult Newton(TestFunction f, double a, double b, double eps,
                  const roots::IterationObserver& observer = {});
RootResult RegulaFalsi(TestFunction f, double a, double b, double eps,
                       const roots::IterationObserver& observer = {});
