#pragma once
// A root-finding method as one entry of the method table: its key on the
// command line, its Polish title, its kind and the run that solves a
// problem. Every method keeps the common stopping rule, so that iteration
// counts can be compared: after each new point, f there is rounded to
// double; the run stops when its magnitude is at most |eps|, else it goes on
// while the count is below the cap. The first iteration always runs.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "core/roots/problem.h"
#include "core/roots/root_finders.h"

namespace roots {

// f(x, p) with its first and second derivative in x.
struct Jet {
    long double value = 0;
    long double first = 0;
    long double second = 0;
};
using JetFunction = std::function<Jet(double x, std::int32_t p)>;

enum class MethodKind {
    Bracketing,  // keeps a sign change on [a, b]
    Open,        // started at one or two points, may leave [a, b]
};

// How a run ended.
enum class RunEnd {
    Converged,       // |f(x)| <= |eps| within the cap
    CapReached,      // the count reached the cap ("no root found", as in the main window)
    ZeroDerivative,  // the next step would divide by a zero slope
    NoSignChange,    // a bracketing method without a sign change on [a, b]
    Fault,           // an arithmetic fault ended it; `fault` holds its text
};

struct MethodOutcome {
    double x = 0;                  // the last point
    long double fx = 0;            // f there
    std::int32_t n = 0;            // iterations done
    std::int64_t evaluations = 0;  // values of f, each derivative value counting as one more
    RunEnd end = RunEnd::Converged;
    std::string fault;  // RunEnd::Fault: the fault's text
    // An open method's starting point (the secant method's second one), the
    // point its first step starts from.
    std::optional<double> start;
};

// What a method is given: the problem and, for the methods that need them,
// the exact derivatives of its function.
struct MethodInput {
    const Problem& problem;
    const JetFunction& derivatives;  // may be empty
};

struct Method {
    const char* key;
    const char* title;
    MethodKind kind;
    bool needsDerivatives;
    // The observer is told of every new point (see IterationObserver). An
    // arithmetic fault does not leave the run: it ends it with
    // RunEnd::Fault and the point and count reached.
    MethodOutcome (*run)(const MethodInput& input, const IterationObserver& observer);
};

// Every method, the three of the main window first, in the order the
// comparison shows them.
std::span<const Method> methods();
// The entry with this key, or null.
const Method* findMethod(const std::string& key);

}  // namespace roots
