/*
 * Places a plot frame inside an SVG document. ticks picks round tick values with niceStep, and
 * Axes maps data coordinates onto the rectangle left between the margins and the title lines. Axes
 * also clips lines to the data spans itself, and draw writes the grid, labels and titles. An Axes
 * holds only its spans and pixel edges, so its map methods work before or after draw.
 */
#include "solve/svg_axes.h"

#include <algorithm>
#include <cmath>

#include "platform/number_text.h"
#include "solve/axis_step.h"

namespace svg {

namespace {

constexpr double kLineHeight = 18;
// Pixel margins: the left one holds the y labels and the rotated y title, and the bottom one holds
// the x labels and title.
constexpr double kLeft = 78, kRight = 16, kBottom = 44, kTop = 10;

}  // namespace

std::vector<double> ticks(Span span, int parts) {
    std::vector<double> list;
    // A reversed, empty or NaN span, or one whose width overflows, gives no ticks.
    if (!(span.high > span.low) || !std::isfinite(span.high - span.low)) return list;
    const double step = niceStep(span.high - span.low, parts);
    if (!(step > 0) || !std::isfinite(step)) return list;
    const double first = std::ceil(span.low / step), last = std::floor(span.high / step);
    // For range 3 and 8 parts the step is 0.5, so low 1 and high 4 give i from 2 to 8, the ticks
    // 1, 1.5 … 4. More than 100 would give none.
    if (!(last - first < 100)) return list;
    // Multiples of the step, so that 0.1 · 3 is the tick 0.3 as written.
    for (double i = first; i <= last; ++i) list.push_back(i * step == 0 ? 0 : i * step);
    return list;
}

Axes::Axes(const Document& document, Span x, Span y, int titleLines)
    : x_(x),
      y_(y),
      left_(kLeft),
      top_(kTop + kLineHeight * titleLines),
      right_(document.width() - kRight),
      bottom_(document.height() - kBottom) {
    // A flat or reversed span becomes one unit wide, so mapX and mapY never divide by zero: [2, 2]
    // becomes [2, 3].
    if (!(x_.high > x_.low)) x_.high = x_.low + 1;
    if (!(y_.high > y_.low)) y_.high = y_.low + 1;
}

double Axes::mapX(double x) const { return left_ + (x - x_.low) / (x_.high - x_.low) * (right_ - left_); }

double Axes::mapY(double y) const { return bottom_ - (y - y_.low) / (y_.high - y_.low) * (bottom_ - top_); }

bool Axes::holds(double x, double y) const {
    return x >= x_.low && x <= x_.high && y >= y_.low && y <= y_.high;
}

void Axes::line(Document& document, double x0, double y0, double x1, double y1,
                const std::string& attributes) const {
    // Liang and Barsky: the line as x0 + t·dx, y0 + t·dy for t in [0, 1],
    // cut down by each edge of the frame in turn.
    const double dx = x1 - x0, dy = y1 - y0;
    // For each edge, the point at t lies on the inner side when p·t ≤ q.
    double enter = 0, leave = 1;
    const double p[] = {-dx, dx, -dy, dy};
    const double q[] = {x0 - x_.low, x_.high - x0, y0 - y_.low, y_.high - y0};
    for (int i = 0; i < 4; ++i) {
        if (!std::isfinite(p[i]) || !std::isfinite(q[i])) return;
        if (p[i] == 0) {
            if (q[i] < 0) return;  // beside the frame and parallel to its edge
            continue;
        }
        const double t = q[i] / p[i];
        // A negative p means the line enters across that edge, so t raises enter; a positive p
        // lowers leave. For x in [0, 10], going from x −5 to 5, edge 0 gives t = −5/−10 = 0.5, and
        // drawing starts at x 0.
        if (p[i] < 0)
            enter = std::max(enter, t);
        else
            leave = std::min(leave, t);
    }
    if (enter > leave) return;
    document.line(map(x0 + enter * dx, y0 + enter * dy), map(x0 + leave * dx, y0 + leave * dy), attributes);
}

void Axes::draw(Document& document, char decimalSeparator, const std::string& xTitle,
                const std::string& yTitle, const std::vector<std::string>& titles) const {
    const std::string grid = "stroke=\"#dddddd\" stroke-width=\"1\"";
    const std::string label = "fill=\"#111111\"";
    for (const double t : ticks(x_, 8)) {
        const double px = mapX(t);
        document.line({px, top_}, {px, bottom_}, grid);
        document.line({px, bottom_}, {px, bottom_ + 4}, "stroke=\"#444444\"");
        document.text({px, bottom_ + 17}, numtext::rootText(t, decimalSeparator), "middle", label);
    }
    for (const double t : ticks(y_, 6)) {
        const double py = mapY(t);
        document.line({left_, py}, {right_, py}, grid);
        document.line({left_ - 4, py}, {left_, py}, "stroke=\"#444444\"");
        document.text({left_ - 7, py + 4}, numtext::rootText(t, decimalSeparator), "end", label);
    }
    // The zero line is drawn only when 0 lies strictly inside the y span.
    if (y_.low < 0 && y_.high > 0)
        document.line({left_, mapY(0)}, {right_, mapY(0)}, "stroke=\"#000000\" stroke-width=\"1\"");
    document.rect(left_, top_, right_ - left_, bottom_ - top_, "fill=\"none\" stroke=\"#444444\"");
    document.text({(left_ + right_) / 2, document.height() - 8}, xTitle, "middle", label);
    document.text({16, (top_ + bottom_) / 2}, yTitle, "middle",
                  "fill=\"#111111\" transform=\"rotate(-90 16 " + coordinate((top_ + bottom_) / 2) + ")\"");
    for (std::size_t i = 0; i < titles.size(); ++i)
        document.text({left_, kTop + kLineHeight * (static_cast<double>(i) + 1) - 4}, titles[i], "start",
                      i == 0 ? "font-weight=\"bold\" font-size=\"14\" fill=\"#111111\"" : label);
}

}  // namespace svg
