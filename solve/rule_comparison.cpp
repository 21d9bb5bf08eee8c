/*
 * Runs one method under each stopping rule and turns the resulting rows into table texts.
 * compareRules calls runComparison once per rule on a copy of the problem. It keeps the requested
 * rule in asked beside each row, because a row's own rule may differ. ruleRowTexts builds a row's
 * cells from rowTexts plus |f| and the error, and ruleTabSeparated and ruleCsv join those rows
 * under ruleColumnTitles.
 */
#include "solve/rule_comparison.h"

#include <cmath>

#include "solve/iteration_text.h"
#include "solve/stopping_rule_text.h"

namespace compare {

namespace {

const char* const kNone = "—";

}  // namespace

RuleComparison compareRules(const ComparisonProblem& problem, const roots::Method& method,
                            const std::atomic<bool>* cancel) {
    RuleComparison result;
    result.method = &method;
    for (const roots::StoppingRule rule : roots::kStoppingRules) {
        ComparisonProblem asked = problem;
        // Only the rule changes between runs; a, b, eps and the cap stay those of the caller's
        // problem.
        asked.rule = rule;
        Comparison one = runComparison(asked, {&method}, cancel);
        // Kept once, since every run got the same problem apart from its rule.
        if (result.rows.empty()) result.problem = one.problem;
        result.asked.push_back(rule);
        result.rows.push_back(std::move(one.rows.front()));
    }
    return result;
}

const std::vector<std::string>& ruleColumnTitles() {
    static const std::vector<std::string> titles = {"Kryterium",      "Stan",   "Iteracje",     "Wartości f",
                                                    "Miejsce zerowe", "|f(x)|", "Błąd |x − x*|"};
    return titles;
}

std::vector<std::string> ruleRowTexts(const RuleComparison& comparison, std::size_t i, char separator) {
    const MethodRow& row = comparison.rows[i];
    const roots::StoppingRule asked = comparison.asked[i];
    std::string rule = ruleFormula(asked);
    // When the row ran under a rule other than the one asked for, both formulas show, the asked
    // one first.
    if (row.rule != asked) rule += std::string(" (tu ") + ruleFormula(row.rule) + ")";
    const std::vector<std::string> cells = rowTexts(row, comparison.problem.nmax, separator);
    std::vector<std::string> texts = {rule, cells[kStatusColumn], cells[kIterationsColumn],
                                      cells[kEvaluationsColumn], cells[kRootColumn]};
    // |f| and the error appear only for a row that shows a point and has a last value; the error
    // also needs a reference root.
    const bool shown = row.showsPoint() && row.lastValue();
    texts.push_back(shown ? itertext::scientificText(ext::fabs(*row.lastValue()), separator) : kNone);
    texts.push_back(shown && row.reference
                        ? itertext::scientificText(ext::fabs(row.outcome.x - *row.reference), separator)
                        : kNone);
    return texts;
}

std::string ruleTabSeparated(const RuleComparison& comparison, char separator) {
    std::string text;
    auto line = [&](const std::vector<std::string>& cells) {
        // Each cell but the first is preceded by a tab, so a line has no trailing separator.
        for (std::size_t i = 0; i < cells.size(); ++i) (text += i ? "\t" : "") += cells[i];
        text += '\n';
    };
    line(ruleColumnTitles());
    for (std::size_t i = 0; i < comparison.rows.size(); ++i) line(ruleRowTexts(comparison, i, separator));
    return text;
}

std::string ruleCsv(const RuleComparison& comparison, char separator) {
    // With a decimal comma the fields are split by semicolons, so a number such as 1,5 stays one
    // field.
    const char field = separator == ',' ? ';' : ',';
    const ComparisonProblem& p = comparison.problem;
    std::string text;
    if (p.program) {
        text += itertext::problemComments(typedFunction(p.program), p.p, p.a, p.b, p.eps, separator);
        ComparisonProblem settings = p;
        settings.rule = roots::StoppingRule::X;  // every rule is in the table: say the rest
        std::string rest = problemSettingsComments(settings, separator);
        // Everything up to and including the first "\r\n" of the settings comments is dropped, and
        // the remaining lines follow the problem comments.
        text += rest.substr(rest.find("\r\n") + 2);
    }
    if (comparison.method)
        text += std::string("# metoda: ") + comparison.method->titleBesideOthers() + "\r\n";
    auto line = [&](const std::vector<std::string>& cells) {
        for (std::size_t i = 0; i < cells.size(); ++i)
            (text += i ? std::string(1, field) : "") += csvField(cells[i], field);
        text += "\r\n";
    };
    line(ruleColumnTitles());
    for (std::size_t i = 0; i < comparison.rows.size(); ++i) line(ruleRowTexts(comparison, i, separator));
    return text;
}

}  // namespace compare
