/*
 * Maps each stopping rule to its key and formula through the single table kTexts, which every
 * lookup walks in order. ruleKey and ruleFormula go from rule to text through textsOf, ruleOfKey
 * goes from key to rule, and ruleDescription adds the open methods' formula to the bracket rule's.
 */
#include "solve/stopping_rule_text.h"

namespace compare {

namespace {

struct RuleTexts {
    roots::StoppingRule rule;
    const char* key;
    const char* formula;
};

constexpr RuleTexts kTexts[] = {
    {roots::StoppingRule::F, "f", "|f(x_n)| ≤ eps"},
    {roots::StoppingRule::X, "x", "|x_n − x_{n−1}| ≤ eps"},
    {roots::StoppingRule::Bracket, "bracket", "b_n − a_n ≤ eps"},
    {roots::StoppingRule::RelX, "rel-x", "|x_n − x_{n−1}| ≤ eps·|x_n|"},
    {roots::StoppingRule::Both, "both", "|f(x_n)| ≤ eps i |x_n − x_{n−1}| ≤ eps"},
};

const RuleTexts& textsOf(roots::StoppingRule rule) {
    for (const RuleTexts& t : kTexts)
        if (t.rule == rule) return t;
    // A rule absent from the table falls back to the first row, the f rule, so ruleKey and
    // ruleFormula never return null.
    return kTexts[0];
}

}  // namespace

const char* ruleKey(roots::StoppingRule rule) { return textsOf(rule).key; }

std::optional<roots::StoppingRule> ruleOfKey(std::string_view key) {
    for (const RuleTexts& t : kTexts)
        if (key == t.key) return t.rule;
    return std::nullopt;
}

const char* ruleFormula(roots::StoppingRule rule) { return textsOf(rule).formula; }

std::string ruleDescription(roots::StoppingRule rule) {
    std::string text = ruleFormula(rule);
    if (rule == roots::StoppingRule::Bracket)
        text += std::string(" (metody otwarte: ") + ruleFormula(roots::StoppingRule::X) + ")";
    return text;
}

}  // namespace compare
