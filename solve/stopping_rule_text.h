#pragma once
// The stopping rules in words: the key a command line and a CSV give, the
// formula the window, the handout and the help show, and what a method
// that keeps no bracket runs under the bracket rule.
#include <optional>
#include <string>
#include <string_view>

#include "core/roots/stopping_rule.h"

namespace compare {

// "f", "x", "bracket", "rel-x", "both"
const char* ruleKey(roots::StoppingRule rule);
std::optional<roots::StoppingRule> ruleOfKey(std::string_view key);

// "|f(x_n)| ≤ eps", "|x_n − x_{n−1}| ≤ eps", "b_n − a_n ≤ eps", ...
const char* ruleFormula(roots::StoppingRule rule);

// The rule as the status line, the CSV and the handout name it, with what
// the open methods run under the bracket rule: "b_n − a_n ≤ eps (metody
// otwarte: |x_n − x_{n−1}| ≤ eps)".
std::string ruleDescription(roots::StoppingRule rule);

}  // namespace compare
