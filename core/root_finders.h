#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "test_functions.h"

// (last iterate, iteration count as a double)
using RootResult = std::vector<double>;

// Told of every iteration once its new point and f there are known, before
// the stopping test; for showing how a method moved.
using IterationObserver = std::function<void(std::int32_t n, double x, long double fx)>;

// Each method reads p and the cap nmax from `problem` and evaluates f once
// per new point. Arithmetic faults leave as ArithmeticFault.

// x and n are written as the run goes, so after a fault they hold the last
// midpoint and the count reached.
void Bisection(TestFunction f, double a, double b, double eps, double& x, std::int32_t& n,
               const IterationObserver& observer = {});
RootResult Newton(TestFunction f, double a, double b, double eps,
                  const IterationObserver& observer = {});
RootResult RegulaFalsi(TestFunction f, double a, double b, double eps,
                       const IterationObserver& observer = {});
