#pragma once
// The command that does the program's work: read the problem from the view,
// redraw the plot, run the three root finders and write their rows.
#include <string>

#include "core/roots/test_functions.h"
#include "solve/solve_view.h"

// True (after the message box and the focus move) when any of the three
// number texts does not convert.
bool InputsInvalid(SolveView& view);

// Appends the samples of f over [a, b] to the view's series.
void PlotFunction(SolveView& view, TestFunction f, int p, double a, double b, double step);

// The whole command. Arithmetic faults leave it as ArithmeticFault, with
// whatever it had done until then left in place.
void RunSolveCommand(SolveView& view);

// Start-up: reads the built-in problem (without running a method) and plots
// the current function into the still empty series.
void LoadStartUpProblem(SolveView& view);
