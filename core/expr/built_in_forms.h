#pragma once
// The built-in test functions' typed forms, in the order of the window's
// chooser, as the list of example texts the comparison offers. They are
// read from the built-in table (core/roots/built_in_functions.h).
#include <span>

namespace expr {

std::span<const char* const> builtInForms();

}  // namespace expr
