#pragma once
// Reading the problem's texts, as a user types them in the comparison
// window or passes them to rownania-cli, into a comparison problem: every
// field checked, each bad one with its own Polish message, so that every
// front end reads them the same way.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "solve/comparison.h"

namespace compare {

// The fields of the problem, in the order the window shows them.
enum class ProblemField { Function, P, A, B, Eps, Nmax, Rule, X0, X1, H };

struct ProblemTexts {
    std::string function = {};
    std::string p = "1";
    std::string a = "1";
    std::string b = "4";
    std::string eps = {};  // empty: 0.0001
    std::string nmax = "10000";
    std::string rule = "f";  // a key of ruleOfKey
    std::string x0 = {};     // empty: the method's own start
    std::string x1 = {};
    std::string h = {};  // empty: 0.01
    bool absoluteStepAtZero = false;
};

struct FieldError {
    ProblemField field;
    // Without the field's name, which each front end puts its own way:
    // "niepoprawna liczba", "liczba całkowita", "od 1 do 100000". The
    // function's message is the expression error's whole text.
    std::string message;
    int position = 0;  // the function's: the 1-based character the error is at
};

struct ProblemReading {
    std::optional<ComparisonProblem> problem;  // when every field reads
    std::vector<FieldError> errors;            // in the order of ProblemField
};

// The largest cap a front end may allow: rownania-cli's.
inline constexpr std::int32_t kLargestCap = 1000000;

// Reads every field (all of them, so that every bad one is told at once)
// with the decimal separator given; the cap must lie in 1..maxCap, h in
// (0, 1).
ProblemReading readProblem(const ProblemTexts& texts, char decimalSeparator, std::int32_t maxCap);

}  // namespace compare
