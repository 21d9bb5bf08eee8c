/*
 * Draws one iteration of a method as a complete SVG document. StepPictureSvg takes the
 * construction, range, title, caption and legend from steppic, samples f afresh over the x range,
 * and lets the curve and the step's points set the y range. It then draws in layers: bracket
 * shading, curve, construction line, dotted drop, dots, and last the legend box in the corner
 * covering the fewest drawn points. Without a valid step it returns a document holding only the
 * empty text.
 */
#include "solve/step_picture_svg.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "core/roots/method.h"
#include "solve/axis_step.h"
#include "solve/iteration_notes.h"
#include "solve/step_picture.h"
#include "solve/svg_axes.h"

namespace {

using steppic::Drawing;
using steppic::Mark;

const char* const kConstruction = "#c80000";
const char* const kDots = "#a60000";
const char* const kCurve = "#008000";  // f, green as in the main window's chart
// Pale enough to read under, also where a reader ignores the opacity.
const char* const kBracketShade = "fill=\"#f7eca0\" fill-opacity=\"0.6\"";
const char* const kBracketEnd = "stroke=\"#6b5a00\" stroke-dasharray=\"5 3\"";

// Values of size 1e300 or more count as not finite, so a huge f neither stretches the y range nor
// reaches the mapping.
bool finite(Extended v) { return ext::isfinite(v) && ext::fabs(v) < Extended(1e300); }

// For example, pen(kCurve, 1.5) gives the stroke colour, then a stroke-width from svg::coordinate,
// and a dasharray only when dash is given.
std::string pen(const char* colour, double width, const char* dash = nullptr) {
    std::string attributes =
        std::string("stroke=\"") + colour + "\" stroke-width=\"" + svg::coordinate(width) + "\"";
    if (dash) attributes += std::string(" stroke-dasharray=\"") + dash + "\"";
    return attributes;
}

const std::string kOpenDot = std::string("fill=\"#ffffff\" ") + pen(kDots, 1.2);
const std::string kFilledDot = std::string("fill=\"") + kConstruction + "\" " + pen(kDots, 1.2);

void drawMark(svg::Document& document, Mark mark, double x, double y) {
    // Each legend mark fills a 20 px cell starting at x, centred vertically on y.
    const svg::Point left{x, y}, right{x + 20, y}, centre{x + 10, y};
    switch (mark) {
        case Mark::Curve:
            document.line(left, right, pen(kCurve, 1.5));
            break;
        case Mark::Bracket:
            document.rect(x, y - 6, 20, 12, kBracketShade);
            document.line({x, y - 6}, {x, y + 6}, kBracketEnd);
            document.line({x + 20, y - 6}, {x + 20, y + 6}, kBracketEnd);
            break;
        case Mark::OpenDot:
            document.circle(centre, 3.5, kOpenDot);
            break;
        case Mark::Line:
            document.line(left, right, pen(kConstruction, 1.5));
            break;
        case Mark::Extension:
            document.line(left, right, pen(kConstruction, 1.5, "5 3"));
            break;
        case Mark::FilledDot:
            document.circle(centre, 4, kFilledDot);
            break;
        case Mark::Dotted:
            document.line({centre.x, y - 6}, {centre.x, y + 6}, pen(kConstruction, 1, "2 2"));
            break;
    }
}

// Where the legend goes inside the frame: the corner that covers the fewest
// of the picture's points, the top right one on a tie.
svg::Point legendCorner(const svg::Axes& axes, double width, double height,
                        const std::vector<svg::Point>& occupied) {
    const double m = 6;
    const svg::Point corners[] = {{axes.right() - m - width, axes.top() + m},
                                  {axes.left() + m, axes.top() + m},
                                  {axes.right() - m - width, axes.bottom() - m - height},
                                  {axes.left() + m, axes.bottom() - m - height}};
    svg::Point best = corners[0];
    // The candidates sit 6 px inside the frame; a later corner wins only with strictly fewer
    // covered points.
    std::size_t fewest = SIZE_MAX;
    for (const svg::Point& corner : corners) {
        const std::size_t covered = static_cast<std::size_t>(
            std::count_if(occupied.begin(), occupied.end(), [&](const svg::Point& p) {
                return p.x >= corner.x && p.x <= corner.x + width && p.y >= corner.y &&
                       p.y <= corner.y + height;
            }));
        if (covered < fewest) {
            fewest = covered;
            best = corner;
        }
    }
    return best;
}

// A text's width at the picture's 12 px, near enough to size a box around it.
double textWidth(const std::string& text) {
    std::size_t characters = 0;
    // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted, so "ś" counts
    // once; each character is taken as 6.6 px.
    for (const unsigned char c : text) characters += (c & 0xC0) != 0x80;
    return static_cast<double>(characters) * 6.6;
}

}  // namespace

std::string StepPictureSvg(const IterationRecord& record, std::size_t method, int k, bool whole,
                           char decimalSeparator, double width, double height) {
    const steppic::Construction c = steppic::construction(record, method, k);
    // A missing step gives a picture of the empty text alone, which also serves as its title and
    // description.
    if (!c.valid) {
        const std::string empty = steppic::emptyText(record, method);
        svg::Document document(width, height, empty, empty);
        document.text({width / 2, height / 2}, empty, "middle", "fill=\"#555555\"");
        return document.finish();
    }
    const roots::Method& entry = roots::methods()[method];
    const Drawing picture = steppic::styleOf(entry).drawing;
    const std::string title = steppic::title(record, method, k, whole);
    svg::Document document(width, height, title, steppic::caption(record, method, k, decimalSeparator));

    // f sampled afresh over the shown range, a point every pixel or two.
    const steppic::Range x = steppic::xRange(record, c, whole);
    const QuietFunction f(record.f(), record.p());
    // The curve gets at least 200 intervals, or one per pixel for wider pictures: a width of 640
    // samples f at 641 points.
    const int samples = std::max(200, static_cast<int>(width));
    std::vector<std::pair<double, double>> curve;
    curve.reserve(static_cast<std::size_t>(samples) + 1);
    double yLow = 0, yHigh = 0;  // the axis y = 0 is always shown
    for (int i = 0; i <= samples; ++i) {
        const double xi = x.low + (x.high - x.low) * i / samples;
        const Extended yi = f(xi);
        // A non-finite sample is kept in place as a NaN pair and left out of the y range.
        if (!finite(yi)) {
            curve.emplace_back(NAN, NAN);
            continue;
        }
        const double y = static_cast<double>(yi);
        curve.emplace_back(xi, y);
        yLow = std::min(yLow, y);
        yHigh = std::max(yHigh, y);
    }
    const auto shown = [&](double px) { return px >= x.low && px <= x.high; };
    // The step's points widen the y range only when their x lies in the shown range, so a far-off
    // x_{k−1} cannot squash the curve.
    for (const auto& [px, v] : {std::pair{c.from, c.fFrom}, std::pair{c.to, c.fTo}, std::pair{c.x, c.fx}})
        if (shown(px) && finite(v)) {
            yLow = std::min(yLow, static_cast<double>(v));
            yHigh = std::max(yHigh, static_cast<double>(v));
        }
    const PaddedRange y = paddedRange(yLow, yHigh, 0.08);
    const svg::Axes axes(document, {x.low, x.high}, {y.low, y.high}, 1);
    axes.draw(document, decimalSeparator, "x", "f(x)", {title});
    const auto at = [&](double px, Extended py) { return axes.map(px, static_cast<double>(py)); };
    if (picture == Drawing::Midpoint || picture == Drawing::Bracket) {
        // The shading is clipped to the frame and drawn only when some of the bracket is left
        // inside it.
        const double left = std::max(axes.left(), axes.mapX(std::min(c.from, c.to))),
                     right = std::min(axes.right(), axes.mapX(std::max(c.from, c.to)));
        if (right > left)
            document.rect(left, axes.top(), right - left, axes.bottom() - axes.top(), kBracketShade);
        // Each bracket end is a dashed vertical line across the whole y range.
        for (const double end : {c.from, c.to})
            axes.line(document, end, axes.y().low, end, axes.y().high, kBracketEnd);
    }

    std::vector<svg::Point> path, occupied;  // occupied: where the legend should not go
    path.reserve(curve.size());
    for (const auto& [px, py] : curve) {
        path.push_back(std::isfinite(px) ? axes.map(px, py) : svg::Point{NAN, NAN});
        // Only real samples mark places the legend should avoid; the NaN gaps stay in the path.
        if (std::isfinite(px)) occupied.push_back(path.back());
    }
    // The shown range and the samples' y range hold every point of the curve.
    document.polyline(path, pen(kCurve, 1.5));

    // The tangent or chord, solid between the points it is made from and
    // dashed where it runs on to an x_k beyond them.
    const auto line = [&](double x0, Extended y0, double x1, Extended y1) {
        // A vertical pair (x0 == x1) has no slope, and non-finite ends give none either, so
        // nothing is drawn.
        if (!ext::isfinite(y0) || !ext::isfinite(y1) || x0 == x1) return;
        const double slope = static_cast<double>(y1 - y0) / (x1 - x0);
        const auto yAt = [&](double px) { return static_cast<double>(y0) + slope * (px - x0); };
        const double lo = std::min(x0, x1), hi = std::max(x0, x1);
        axes.line(document, lo, yAt(lo), hi, yAt(hi), pen(kConstruction, 1.5));
        // At most one of these two conditions holds; an x_k inside [lo, hi] gets no dashed part.
        if (c.x < lo) axes.line(document, c.x, yAt(c.x), lo, yAt(lo), pen(kConstruction, 1.5, "5 3"));
        if (c.x > hi) axes.line(document, hi, yAt(hi), c.x, yAt(c.x), pen(kConstruction, 1.5, "5 3"));
    };
    // For an open method the line is drawn through (x_{k−1}, f(x_{k−1})) and (x_k, 0) rather than
    // from the stored slope; a chord joins the bracket's end values.
    if (picture == Drawing::Line && ext::isfinite(c.fFrom))
        line(c.from, c.fFrom, c.x, 0);
    else if (picture == Drawing::Chord)
        line(c.from, c.fFrom, c.to, c.fTo);
    // From x_k on the axis up or down to f(x_k).
    if (finite(c.fx))
        axes.line(document, c.x, 0, c.x, static_cast<double>(c.fx), pen(kConstruction, 1, "2 2"));
    const auto dot = [&](double px, Extended py) {
        // A dot outside the axes or with a huge value is skipped, and each drawn dot is added to
        // occupied.
        if (!finite(py) || !axes.holds(px, static_cast<double>(py))) return;
        document.circle(at(px, py), 3.5, kOpenDot);
        occupied.push_back(at(px, py));
    };
    dot(c.from, c.fFrom);
    // In one-point drawings, to equals from, so a second dot would repeat the first.
    if (!steppic::fromOnePoint(picture)) dot(c.to, c.fTo);
    dot(c.x, c.fx);
    // This dot is drawn after the open dots, so where f(x_k) is 0 the filled dot covers the open
    // one.
    if (axes.holds(c.x, 0)) {
        document.circle(at(c.x, 0), 4, kFilledDot);
        occupied.push_back(at(c.x, 0));
    }

    // The legend of the marks, where it covers least of the picture.
    const std::vector<steppic::LegendEntry> entries = steppic::legend(entry, k, c);
    double widest = 0;
    for (const steppic::LegendEntry& e : entries) widest = std::max(widest, textWidth(e.text));
    // The box is 38 px wider than the longest text: a 5 px margin, the 20 px mark, a 6 px gap and
    // 7 px on the right. With 7 entries the box is 17·7 + 6 = 125 px high.
    const double lineHeight = 17, boxWidth = widest + 38,
                 boxHeight = lineHeight * static_cast<double>(entries.size()) + 6;
    const svg::Point corner = legendCorner(axes, boxWidth, boxHeight, occupied);
    document.rect(corner.x, corner.y, boxWidth, boxHeight,
                  "fill=\"#ffffff\" fill-opacity=\"0.92\" stroke=\"#999999\"");
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Rows start 3 px inside the box, and each text's baseline sits 4 px below its row's
        // centre.
        const double rowY = corner.y + 3 + lineHeight * (static_cast<double>(i) + 0.5);
        drawMark(document, entries[i].mark, corner.x + 5, rowY);
        document.text({corner.x + 31, rowY + 4}, entries[i].text, "start", "fill=\"#111111\"");
    }
    return document.finish();
}
