/*
 * Turns the texts of a problem into a ComparisonProblem, reading every field even after one fails
 * so that all the errors come out together, in the order of ProblemField. Numbers go through
 * readNumber, integers through numtext::textToInt32, the function through the expression compiler
 * and the rule through ruleOfKey. The problem is handed out only when no field failed.
 */
#include "solve/problem_input.h"

#include <cmath>
#include <exception>
#include <memory>
#include <tuple>

#include "core/expr/expression_error.h"
#include "core/expr/parser.h"
#include "core/math/checked_arith.h"
#include "platform/number_text.h"
#include "solve/stopping_rule_text.h"

namespace compare {

namespace {

const char* const kNotANumber = "niepoprawna liczba";

// Any exception from the conversion, and a result that is infinite or NaN (a text too large for a
// double), both come back as no value.
std::optional<double> readNumber(const std::string& text, char separator) {
    try {
        const double value = ext::toDouble(numtext::textToFloat(text, separator));
        if (std::isfinite(value)) return value;
    } catch (const std::exception&) {}
    return std::nullopt;
}

}  // namespace

ProblemReading readProblem(const ProblemTexts& texts, char separator, std::int32_t maxCap) {
    ProblemReading reading;
    auto bad = [&](ProblemField field, std::string message, int position = 0) {
        reading.errors.push_back({field, std::move(message), position});
    };
    ComparisonProblem problem;
    try {
        // Only expression errors are caught here, and their position lets the front end point at
        // the character.
        problem.program = std::make_shared<const expr::Program>(expr::compile(texts.function));
    } catch (const expr::ExpressionError& e) {
        bad(ProblemField::Function, e.what(), e.position());
    }
    const auto p = numtext::textToInt32(texts.p);
    if (p)
        problem.p = *p;
    else
        bad(ProblemField::P, "liczba całkowita");
    const std::pair<ProblemField, double*> numbers[] = {
        {ProblemField::A, &problem.a}, {ProblemField::B, &problem.b}, {ProblemField::Eps, &problem.eps}};
    const std::string* numberTexts[] = {&texts.a, &texts.b, &texts.eps};
    for (std::size_t i = 0; i < std::size(numbers); ++i) {
        // An empty eps keeps the value ComparisonProblem starts with, while an empty a or b is an
        // error.
        if (numbers[i].first == ProblemField::Eps && texts.eps.empty()) continue;  // the default
        const auto value = readNumber(*numberTexts[i], separator);
        if (value)
            *numbers[i].second = *value;
        else
            bad(numbers[i].first, kNotANumber);
    }
    const auto nmax = numtext::textToInt32(texts.nmax);
    // Both ends are inclusive: with maxCap 100000, "100000" is taken, while "0" and "100001" both
    // get the same range message.
    if (nmax && *nmax >= 1 && *nmax <= maxCap)
        problem.nmax = *nmax;
    else
        bad(ProblemField::Nmax, "od 1 do " + std::to_string(maxCap));
    if (const auto rule = ruleOfKey(texts.rule))
        problem.rule = *rule;
    else
        bad(ProblemField::Rule, "jedno z: f, x, bracket, rel-x, both");
    for (const auto& [field, text, into] : {std::tuple{ProblemField::X0, &texts.x0, &problem.x0},
                                            std::tuple{ProblemField::X1, &texts.x1, &problem.x1}}) {
        if (text->empty()) continue;  // the method's own start
        const auto value = readNumber(*text, separator);
        if (value)
            *into = *value;
        else
            bad(field, kNotANumber);
    }
    if (!texts.h.empty()) {
        const auto h = readNumber(texts.h, separator);
        if (h && *h > 0 && *h < 1)
            problem.h = *h;
        else
            bad(ProblemField::H, "liczba większa od 0 i mniejsza od 1");
    }
    problem.absoluteStepAtZero = texts.absoluteStepAtZero;
    // On any error the partly filled problem is dropped, so a caller gets either every field read
    // or no problem at all.
    if (reading.errors.empty()) reading.problem = std::move(problem);
    return reading;
}

}  // namespace compare
