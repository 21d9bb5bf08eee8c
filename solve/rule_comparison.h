#pragma once
// One method on one problem under every stopping rule side by side: how
// many iterations and values of f each rule costs, where it stops, |f|
// there and the error against the 256-bit reference root. The table a lab
// about stopping rules needs, for the comparison window and rownania-cli.
#include <atomic>
#include <string>
#include <vector>

#include "solve/comparison.h"

namespace compare {

struct RuleComparison {
    ComparisonProblem problem;  // a and b in order; its rule is that of the first row
    const roots::Method* method = nullptr;
    std::vector<roots::StoppingRule> asked;  // the rule each row was asked for
    std::vector<MethodRow> rows;             // each with the rule it ran under
};

// Runs the method under every rule of roots::kStoppingRules. Cancelled as
// runComparison is.
RuleComparison compareRules(const ComparisonProblem& problem, const roots::Method& method,
                            const std::atomic<bool>* cancel = nullptr);

// "Kryterium", "Stan", "Iteracje", "Wartości f", "Miejsce zerowe", "|f(x)|",
// "Błąd |x − x*|"
const std::vector<std::string>& ruleColumnTitles();

// The cells of row i: the rule (with the step rule an open method runs in
// place of the bracket rule), the status, the counts, the root with 17
// significant digits, |f| there and the error in scientific form ("—"
// where there is none).
std::vector<std::string> ruleRowTexts(const RuleComparison& comparison, std::size_t i, char decimalSeparator);

// The table as tab-separated text with its titles, each line ended by "\n".
std::string ruleTabSeparated(const RuleComparison& comparison, char decimalSeparator);

// The table as CSV after the problem's comment lines and the method's
// name; fields as compare::csv separates and quotes them, lines ended by "\r\n".
std::string ruleCsv(const RuleComparison& comparison, char decimalSeparator);

}  // namespace compare
