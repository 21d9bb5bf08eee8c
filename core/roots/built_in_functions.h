#pragma once
// The four built-in test functions as Function values, in the order of the
// window's chooser: f1, f2, f3, f4, each with its key, caption and typed
// form. They are written here only: everything else that lists, numbers or
// types the built-ins reads this table.
#include <span>

#include "core/roots/function.h"
#include "core/roots/test_functions.h"

namespace roots {

std::span<const Function> builtInFunctions();

// The built-in numbered `number` as the command line and the chooser count
// them (1 to the table's size), or null.
const Function* builtInFunctionNumbered(long number);

// The built-in whose plain function is f, or null.
const Function* findBuiltInFunction(TestFunction f);

}  // namespace roots
