#pragma once
// The picture of one iteration of a method drawn over f: how x_k was made
// from the state before it, as the iteration window and the browser page
// draw it. Bisection: the bracket [a_{k-1}, b_{k-1}] and its midpoint x_k;
// Newton: the line through (x_{k-1}, f(x_{k-1})) with slope d_k down to
// x_k; regula falsi: the chord from (a_{k-1}, f(a_{k-1})) to (b_{k-1},
// f(b_{k-1})) meeting the axis at x_k. The kind of picture is a fact of the
// method's entry (roots::StepPicture). Plain C++, no Qt; texts UTF-8.
#include <cstddef>
#include <string>
#include <vector>

#include "core/math/extended.h"
#include "solve/iteration_record.h"

namespace roots {
struct Method;
}

namespace steppic {

// How a step is drawn: a bracket (with its midpoint or its chord, or alone
// where the new point comes from a weighted chord or an interpolation the
// record does not hold), or an open method's line from its previous point
// (or that point alone).
enum class Drawing { Midpoint, Chord, Bracket, Line, Points };

struct Style {
    Drawing drawing;
    const char* line = nullptr;    // the open method's line, in the legend
    const char* lineAt = nullptr;  // and in the caption, before x_{k-1}
    bool halley = false;           // x_k is not on that line: the caption gives Halley's formula
};

Style styleOf(const roots::Method& method);
// An open method's picture: one previous point rather than a bracket.
bool fromOnePoint(Drawing drawing);

// The points the picture of step k is made of, in data coordinates.
struct Construction {
    bool valid = false;
    double from = 0, to = 0;  // bracket before the step, or the previous point x_{k-1} (both ends)
    Extended fFrom = 0, fTo = 0;
    double x = 0;  // x_k
    Extended fx = 0;
    Extended slope = 0;  // d_k
};

// Step k (1 .. the method's steps) of a method (its position in the
// method table); not valid when the record has no such step.
Construction construction(const IterationRecord& record, std::size_t method, int k);

// The x range the picture shows: zoomed to the step (the bracket and x_k,
// or the two points), or the command's whole interval with the step's
// points, at most twice its width beyond either end.
struct Range {
    double low;
    double high;
};
Range xRange(const IterationRecord& record, const Construction& c, bool whole);

// The sentence under the picture, how x_k was computed, for a method whose
// step is `c`, from the facts of its entry.
std::string stepCaption(const roots::Method& method, int k, const Construction& c, char separator);
// That sentence for the record's step, with the note of a point outside [a, b].
std::string caption(const IterationRecord& record, std::size_t method, int k, char separator);
// "Bisekcja, iteracja 3 z 17, powiększenie"
std::string title(const IterationRecord& record, std::size_t method, int k, bool whole);

// The marks a picture is made of, for its legend.
enum class Mark { Curve, Bracket, OpenDot, Line, Extension, FilledDot, Dotted };

struct LegendEntry {
    Mark mark;
    std::string text;
};
std::vector<LegendEntry> legend(const roots::Method& method, int k, const Construction& c);

// What a picture shows when there is no step: no command yet, or a method
// without iterations.
std::string emptyText(const IterationRecord& record, std::size_t method);

}  // namespace steppic
