#pragma once
#include <cstdint>

#include "core/roots/test_functions.h"

// The one record of the current problem, shared by the window and the
// root finders for the whole run.
struct ProblemState {
    double a = 0;               // interval start (ascending after each command)
    double b = 0;               // interval end
    double eps = 0;             // tolerance
    std::int32_t p = 0;         // parameter of the test function
    TestFunction f = nullptr;   // current test function
    std::int32_t n = 0;         // iteration count of the last row shown
    std::int32_t nmax = 10000;  // iteration cap of every method
    double step = 0;            // sampling step of the start-up plot
};

extern ProblemState problem;
