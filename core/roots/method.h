#pragma once
// A root-finding method as one entry of the method table: its names, its
// kind, the columns of its iteration trace and the function that runs it.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "core/roots/iteration_step.h"
#include "core/roots/problem.h"

namespace roots {

enum class MethodKind {
    Bracketing,  // keeps a bracket [a_n, b_n] and moves one end each step
    Open,        // follows its own points, which may leave [a, b]
};

// The columns of a method's iteration trace, in the order shown:
// n, x_n, f(x_n), then the bracket a_n, b_n or Newton's quotient d_n.
enum class TraceColumn { N, X, Fx, A, B, D };

// What the picture of one step draws, and so the words of its caption and
// legend.
enum class StepPicture {
    Plain,       // no construction: a bracketing method's bracket before the
                 // step and the new point in it; an open method's previous
                 // point and its new one
    Midpoint,    // the bracket and its midpoint (bisection)
    Chord,       // the chord over the bracket, meeting the axis at x_k
    Tangent,     // the tangent at x_{k-1}, of slope d_k, down to the axis
    Secant,      // the secant through the last two points, down to the axis
    SlopeLine,   // a line of slope d_k from x_{k-1} made from other points
                 // than the trace's (Steffensen's)
    HalleyStep,  // the line from x_{k-1} to x_k, which Halley's formula gives
};

// What the d column of an open method's trace holds: the slope its step
// divided by.
enum class SlopeMeaning {
    LineSlope,           // the slope of the line from x_{k-1} to x_k
    DifferenceQuotient,  // a difference quotient at x_{k-1} in place of f'
    Derivative,          // the exact derivative f'(x_{k-1})
};

// Why a run ended, when not by the stopping rule (nor by a fault, which
// leaves as ArithmeticFault).
enum class Stop {
    Rule,           // |f(x)| <= |eps|, or the count reached the cap
    ZeroSlope,      // the next step would divide by a zero slope ("pochodna równa zero")
    NoSignChange,   // a bracketing method that checks for it found none on [a, b]
    NoDerivatives,  // the method needs the exact derivatives the function does not have
};

struct Outcome {
    double x = 0;                  // the last point
    std::int32_t n = 0;            // iterations, 1 to nmax (0 when a method stops before its first)
    std::int64_t evaluations = 0;  // evaluations of f, each derivative value counting as one more
    Stop stop = Stop::Rule;
    // An open method's starting point (the secant method's second one): where
    // its first step starts from. The order estimate counts that step too.
    std::optional<double> start;
};

// The range an estimate of a method's order should fall in at a simple root.
struct OrderBand {
    double low;
    double high;

    bool holds(double order) const { return order >= low && order <= high; }
};

struct Method {
    const char* key;       // "bisection": rownania-cli's rows
    const char* title;     // "Bisekcja": the window's pages
    const char* fileName;  // "bisekcja": the method column of the iteration CSV
    MethodKind kind;
    std::span<const TraceColumn> columns;
    // Runs the method on the problem, telling the observer of every
    // iteration. The outcome is written as the run goes, so after a fault
    // (which leaves as ArithmeticFault) it holds the last point, the count
    // reached and the evaluations made.
    void (*runInto)(const Problem& problem, const IterationObserver& observer, Outcome& outcome);
    // "bisekcja": the name in running text and the plots' legends, where it
    // differs from the title.
    const char* name = nullptr;

    const char* nameInText() const { return name ? name : title; }
    // "Newton (iloraz różnicowy)": the title where all methods stand side by
    // side (the comparison, --list-methods), where it says more than the title.
    const char* fullTitle = nullptr;
    const char* titleBesideOthers() const { return fullTitle ? fullTitle : title; }
    // Newton with the exact derivative and Halley: f' (and f'') from the
    // function's derivatives, which a typed function has.
    bool needsDerivatives = false;
    // What the literature says of the method at a simple root: the order of
    // convergence per step, and the band in which an order estimated from a
    // run in doubles should lie.
    double order = 1;
    OrderBand band{0.8, 1.2};
    // Values of f per iteration once the run is under way (a derivative value
    // counts as one, as Outcome::evaluations counts them): with the order it
    // gives Ostrowski's efficiency index order^(1 / evaluationsPerStep).
    int evaluationsPerStep = 1;
    // Steps of several kinds that gain digits at their own pace: Illinois and
    // Anderson–Björck alternate plain false-position steps with scaled ones,
    // Brent mixes interpolation, secant and bisection steps. Their order is
    // the mean growth of the digits over the steps, not a fit of one step
    // against the one before.
    bool mixedSteps = false;
    // The picture of a step in the iteration window and the handout, and
    // the meaning of the d column.
    StepPicture picture = StepPicture::Plain;
    SlopeMeaning slope = SlopeMeaning::LineSlope;
    // The help paragraph (Polish, HTML): formula, order, cost, when it fails.
    const char* help = "";

    Outcome run(const Problem& problem, const IterationObserver& observer = {}) const {
        Outcome outcome;
        runInto(problem, observer, outcome);
        return outcome;
    }
};

// Every method, in the order the views show them; the main window's three
// rows are the first three.
std::span<const Method> methods();

// Entries that a test program adds after the table's own, to show that a
// method added with its entry alone reaches every view. Only such a program
// defines it; everywhere else the reference is null and the table is its
// own entries.
[[gnu::weak]] std::span<const Method> addedMethods();

// The entry with this key, or null.
const Method* findMethod(std::string_view key);

// The position of an entry in methods(); of the entry with this key
// (std::out_of_range when there is none).
std::size_t methodIndex(const Method& method);
std::size_t methodIndex(std::string_view key);

}  // namespace roots
