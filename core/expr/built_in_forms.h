#pragma once
// The four built-in test functions written in the expression language, in
// the order of the window's chooser: typed, each gives bit for bit the
// values, reports and faults of f1..f4.
#include <span>

namespace expr {

std::span<const char* const> builtInForms();

}  // namespace expr
