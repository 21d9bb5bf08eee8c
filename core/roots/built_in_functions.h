#pragma once
// The four built-in test functions as Function values, in the order of the
// window's chooser: f1, f2, f3, f4. Their captions are written here only.
#include <span>

#include "core/roots/function.h"
#include "core/roots/test_functions.h"

namespace roots {

std::span<const Function> builtInFunctions();

// The built-in whose plain function is f, or null.
const Function* findBuiltInFunction(TestFunction f);

}  // namespace roots
