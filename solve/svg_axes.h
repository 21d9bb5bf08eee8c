#pragma once
// The frame of an SVG plot: data coordinates mapped linearly onto a
// rectangle, with the grid, the ticks of the program's one tick rule, their
// labels written as the program writes numbers, the axis titles and the
// title above. Plain C++, no Qt.
#include <string>
#include <vector>

#include "solve/svg_document.h"

namespace svg {

struct Span {
    double low;
    double high;
};

// The ticks inside a span: multiples of a step of 1, 2 or 5 times a power
// of ten, about `parts` of them; none for a span that is no span.
std::vector<double> ticks(Span span, int parts);

class Axes {
public:
    // The frame inside `document`, leaving room for the title lines above
    // it, the tick labels and the axis titles.
    Axes(const Document& document, Span x, Span y, int titleLines);

    double mapX(double x) const;
    double mapY(double y) const;
    Point map(double x, double y) const { return {mapX(x), mapY(y)}; }
    Span x() const { return x_; }
    Span y() const { return y_; }
    double left() const { return left_; }
    double top() const { return top_; }
    double right() const { return right_; }
    double bottom() const { return bottom_; }
    // Whether a point lies in the frame.
    bool holds(double x, double y) const;
    // The part of the line from (x0, y0) to (x1, y1) inside the frame;
    // nothing when none is. Pictures clip their marks themselves: not every
    // reader of SVG files honours clip paths.
    void line(Document& document, double x0, double y0, double x1, double y1,
              const std::string& attributes) const;

    // Grid, frame, ticks and their labels, y = 0 when shown, the axis
    // titles and the title lines (the first one bold).
    void draw(Document& document, char decimalSeparator, const std::string& xTitle, const std::string& yTitle,
              const std::vector<std::string>& titles) const;

private:
    Span x_, y_;
    double left_, top_, right_, bottom_;
};

}  // namespace svg
