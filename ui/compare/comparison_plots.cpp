/*
 * Draws the comparison's two plots into any painter area and lays out the legend of the Newton
 * basins strip. paintRootsPlot widens the x range to converged roots that lie near [a, b] and
 * reserves the bottom of the area for the basins strip and its legend. It draws f from precomputed
 * samples, marks each converged root on the axis, and places the method legend where it covers the
 * fewest markers and curve points. paintResidualsPlot draws log10 |f(x_n)| per step for every
 * method, with a dashed eps line. The strip and its legend both get their colours from rootColour,
 * so they always agree. The widgets only store a pointer to a picture that their caller keeps
 * alive, and they repaint from it.
 */
#include "ui/compare/comparison_plots.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <optional>

#include "core/math/arithmetic_fault.h"
#include "core/math/math_library.h"
#include "platform/number_text.h"
#include "ui/iterations/method_style.h"
#include "ui/iterations/plot_axes.h"

namespace {

// eps on the |f(x_n)| plot: a red that no method has, 6:1 on white.
const QColor kEpsColour(200, 0, 0);
// The basins strip's coloured bar, its legend's squares and the room
// around them.
constexpr double kStripBar = 12;
constexpr double kSwatch = 10;
constexpr double kSwatchGap = 3;     // between a square and its text
constexpr double kEntryGap = 12;     // between entries on a line
constexpr double kLegendMargin = 4;  // the legend's lines from the area's edges
// Samples of f for the plots, over the interval widened by twice its width
// on each side, where open methods may wander.
constexpr int kSamples = 1200;

// The frame of a plot of f: the interval, widened to the roots found near
// it, and the range of the samples there.
struct FunctionFrame {
    AxisSpan x, y;
};

// The x span is [min(a, extraLow), max(b, extraHigh)] passed through paddedSpan. The y range uses
// only finite samples inside that span, so samples out to two widths beyond the interval do not
// stretch the y range.
FunctionFrame functionFrame(const ComparisonPicture& picture, double extraLow, double extraHigh) {
    const compare::ComparisonProblem& p = picture.comparison.problem;
    const AxisSpan x = paddedSpan(std::min(p.a, extraLow), std::max(p.b, extraHigh), 0.02);
    double low = INFINITY, high = -INFINITY;
    for (const auto& [sx, sy] : picture.samples)
        if (std::isfinite(sy) && sx >= x.low && sx <= x.high) {
            low = std::min(low, sy);
            high = std::max(high, sy);
        }
    // If no finite sample is in view, low stays INFINITY and high stays -INFINITY. The negated
    // comparison catches that case, and NaN too, and falls back to [-1, 1].
    if (!(low <= high)) low = -1, high = 1;
    low = std::min(low, 0.0);  // the axis y = 0, where the roots are, in view
    // For example, samples from 2 to 5 give the range [0, 5], and samples from -3 to -1 give [-3,
    // 0].
    high = std::max(high, 0.0);
    return {x, paddedSpan(low, high)};
}

// Draws f as one path made of several subpaths, then the line y = 0 in gray with a cosmetic pen.
void drawCurve(QPainter& painter, const PlotAxes& axes, const ComparisonPicture& picture) {
    QPainterPath path;
    bool open = false;
    for (const auto& [x, y] : picture.samples) {
        // A non-finite y ends the current subpath, and the next finite sample starts a new one
        // with moveTo. This leaves gaps where f is undefined instead of a line drawn across them.
        if (!std::isfinite(y)) {
            open = false;
            continue;
        }
        const QPointF at = axes.map(x, y);
        if (open)
            path.lineTo(at);
        else
            path.moveTo(at);
        open = true;
    }
    painter.setPen(QPen(QColor(0, 150, 0), 1.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
    painter.setPen(QPen(Qt::gray, 0));
    // The zero line spans the frame's whole width. It is always inside the frame because
    // functionFrame keeps 0 in the y range.
    painter.drawLine(QPointF(axes.frame().left(), axes.mapY(0)), QPointF(axes.frame().right(), axes.mapY(0)));
}

// A legend row: a line sample when `line` has a style, the method's marker
// in the middle of it when there is one.
struct LegendEntry {
    QString text;
    QPen line = QPen(Qt::NoPen);
    std::optional<std::size_t> marker;
};

// The legend, where it covers the fewest of `points`.
void drawLegend(QPainter& painter, const QRectF& frame, const QFont& font,
                const std::vector<LegendEntry>& entries, const std::vector<QPointF>& points) {
    // With no entries, no empty box is drawn.
    if (entries.empty()) return;
    const QFontMetrics metrics(font);
    const int line = metrics.height();
    int width = 0;
    for (const LegendEntry& e : entries) width = std::max(width, metrics.horizontalAdvance(e.text));
    // The width is the widest text plus 40: the line sample runs from 4 to 30, and the text starts
    // at 35. The height is one font line per entry plus 3 px at the top and bottom.
    const QRectF box =
        placeLegend(frame, QSizeF(width + 40, line * static_cast<double>(entries.size()) + 6), points);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::gray, 0));
    painter.setBrush(QColor(255, 255, 255, 230));
    painter.drawRect(box);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const LegendEntry& e = entries[i];
        // This is the vertical middle of row i. For example, with a 16 px line and i = 2: top + 3
        // + 32 + 8 = top + 43.
        const double y = box.top() + 3 + line * static_cast<double>(i) + line / 2.0;
        if (e.line.style() != Qt::NoPen) {
            painter.setPen(e.line);
            painter.drawLine(QPointF(box.left() + 4, y), QPointF(box.left() + 30, y));
        }
        // The marker sits at 17, the middle of the line sample that runs from 4 to 30.
        if (e.marker) drawMethodMarker(painter, *e.marker, QPointF(box.left() + 17, y), 4);
        painter.setPen(Qt::black);
        // Putting the baseline half the ascent below the row's middle, less 1, centres the text on
        // the line sample.
        painter.drawText(QPointF(box.left() + 35, y + metrics.ascent() / 2.0 - 1), e.text);
    }
    painter.restore();
}

// The method's place in roots' method list. It picks the colour, dash and marker, so a method
// looks the same on every plot and in the step pictures.
std::size_t tableIndex(const compare::MethodRow& row) { return roots::methodIndex(*row.method); }

}  // namespace

ComparisonPlot::ComparisonPlot(char decimalSeparator, QWidget* parent)
    : QWidget(parent), separator_(decimalSeparator) {
    // The white background with black text comes from the palette, filled automatically, so the
    // widget matches the plots, which are drawn for white.
    setMinimumSize(320, 200);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    setPalette(palette);
}

void ComparisonPlot::setPicture(const ComparisonPicture* picture) {
    // Only the pointer is kept, so the picture must outlive its use here. A null pointer leaves
    // both plots blank.
    picture_ = picture;
    update();
}

// f with the root of every method that found one: the method's marker on
// the axis at (x, 0), in its colour.
void RootsPlot::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The legend of this drawing is kept. With no picture it is reset to empty, so
    // lastBasinsLegend never reports entries from an earlier picture.
    legend_ = picture_ ? paintRootsPlot(painter, rect(), *picture_, separator_) : BasinsLegend{};
}

void ResidualsPlot::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (picture_) paintResidualsPlot(painter, rect(), *picture_, separator_);
}

BasinsLegend paintRootsPlot(QPainter& painter, const QRectF& area, const ComparisonPicture& picture,
                            char separator, bool hideRootDigits) {
    const QFont font = painter.font();
    painter.save();
    const compare::Comparison& c = picture.comparison;
    // Converged roots no more than one interval width beyond either end widen the x range, and
    // farther ones are left out. For example, with [0, 1], a root at 1.8 widens the range to 1.8,
    // while a root at 2.5 is ignored. The samples reach two widths out, so the curve is there
    // under any root that is shown.
    const double width = c.problem.b - c.problem.a;
    double low = c.problem.a, high = c.problem.b;
    for (const compare::MethodRow& row : c.rows)
        if (row.end == compare::RowEnd::Converged && row.outcome.x >= c.problem.a - width &&
            row.outcome.x <= c.problem.b + width) {
            low = std::min(low, row.outcome.x);
            high = std::max(high, row.outcome.x);
        }
    FunctionFrame frame = functionFrame(picture, low, high);
    frame.x.title = QStringLiteral("x");
    frame.y.title = QStringLiteral("f(x)");
    // the basins strip under the plot, on the plot's x axis, and under it
    // its legend across the whole area, in as many lines as it takes
    BasinsLegend legend;
    // The legend is first laid out at y = 0, because the strip's position is known only once its
    // height has shrunk the axes. Its entries are moved down later.
    double strip = 0;
    if (!picture.basins.empty()) {
        legend =
            layOutBasinsLegend(font, picture.basins, separator, hideRootDigits,
                               QRectF(area.left() + kLegendMargin, 0, area.width() - 2 * kLegendMargin, 0));
        // The strip takes a 12 px bar, a 6 px gap and the legend's height.
        strip = kStripBar + 6 + legend.height;
    }
    const PlotAxes axes(area.adjusted(0, 0, 0, -strip), frame.x, frame.y,
                        QStringLiteral("f(x) i znalezione miejsca zerowe"));
    axes.draw(painter, separator);
    if (strip > 0) {
        // The bar spans the pixels of the basins' a to b on the plot's own x axis, so each start's
        // colour sits under its own x.
        const double left = axes.mapX(picture.basins.a), right = axes.mapX(picture.basins.b);
        const double top = area.bottom() - strip + 2;
        paintBasinsStrip(painter, QRectF(left, top, right - left, kStripBar), picture.basins);
        // This moves the legend to 4 px under the bar. Its x positions already include the area's
        // left edge and margin.
        for (BasinsLegend::Entry& e : legend.entries) e.box.translate(0, top + kStripBar + 4);
        paintBasinsLegend(painter, legend);
    }
    // The clip is 6 px larger than the frame, so markers at the frame's edge are drawn whole while
    // the curve beyond it is cut off.
    painter.setClipRect(axes.frame().adjusted(-6, -6, 6, 6));
    painter.setRenderHint(QPainter::Antialiasing);
    drawCurve(painter, axes, picture);
    std::vector<LegendEntry> methods;
    std::vector<QPointF> points;
    for (const compare::MethodRow& row : c.rows) {
        // Only converged rows get a marker and a legend entry. Failed methods have no root to
        // mark.
        if (row.end != compare::RowEnd::Converged) continue;
        const std::size_t index = tableIndex(row);
        const QPointF at = axes.map(row.outcome.x, 0);
        drawMethodMarker(painter, index, at, 5);
        points.push_back(at);
        methods.push_back({QString::fromUtf8(row.method->titleBesideOthers()), QPen(Qt::NoPen), index});
    }
    // Curve points join the markers in the points the legend avoids, so it covers as little of f
    // as it can.
    for (const auto& [x, y] : picture.samples)
        if (std::isfinite(y)) points.push_back(axes.map(x, y));
    // Clipping is switched off first, so the legend box is not cut by the plot's clip.
    painter.setClipping(false);
    drawLegend(painter, axes.frame(), font, methods, points);
    painter.restore();
    // The legend is returned in the painter's coordinates, after the move above.
    return legend;
}

QColor basinColour(int root) {
    // Any negative root index gets gray. The eight colours repeat by modulo, so the ninth root
    // inside (i = 8) reuses the first.
    if (root < 0) return {170, 170, 170};
    static const QColor colours[] = {{31, 119, 180}, {230, 120, 20}, {148, 103, 189}, {23, 160, 180},
                                     {140, 86, 75},  {214, 90, 170}, {188, 189, 34},  {214, 39, 40}};
    return colours[static_cast<std::size_t>(root) % std::size(colours)];
}

const QColor kOutsideColour(80, 80, 80);

namespace {

// Roots within a start's share of [a, b] of it count as inside.
bool inside(const compare::Basins& basins, double root) {
    // The slack is one start's share of [a, b]: width divided by the number of starts, with at
    // least 1 so an empty basins does not divide by zero. For example, [0, 2] with 100 starts
    // gives a slack of 0.02, so a root at -0.01 counts as inside.
    const double slack =
        (basins.b - basins.a) / static_cast<double>(std::max<std::size_t>(basins.rootOf.size(), 1));
    return root >= basins.a - slack && root <= basins.b + slack;
}

// The roots below a, which come first.
std::size_t rootsBelow(const compare::Basins& basins) {
    std::size_t below = 0;
    // Counts from the front while roots lie below a, beyond the slack. The first root that does
    // not ends the count.
    while (below < basins.roots.size() && basins.roots[below] < basins.a &&
           !inside(basins, basins.roots[below]))
        ++below;
    return below;
}

}  // namespace

QColor rootColour(const compare::Basins& basins, int root) {
    if (root < 0) return basinColour(compare::Basins::kNoRoot);
    // root must be a valid index into basins.roots.
    if (!inside(basins, basins.roots[static_cast<std::size_t>(root)])) return kOutsideColour;
    // Subtracting the leading outside roots makes the first inside root take the first colour. For
    // example, with roots {-5, 0.3, 0.9} on [0, 1], rootsBelow is 1, so root 1 gets colour 0 and
    // root 2 gets colour 1.
    return basinColour(root - static_cast<int>(rootsBelow(basins)));
}

void paintBasinsStrip(QPainter& painter, const QRectF& strip, const compare::Basins& basins) {
    // Empty basins draw nothing, just as layOutBasinsLegend returns an empty legend for them.
    if (basins.empty()) return;
    painter.save();
    // Antialiasing is off, so neighbouring rectangles meet on whole pixels without blended edges.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    // Each start gets an equal share of the strip's width.
    const double width = strip.width() / static_cast<double>(basins.rootOf.size());
    // a run of starts with one colour is one rectangle
    for (std::size_t i = 0; i < basins.rootOf.size();) {
        // For example, rootOf {0, 0, 1, 1, 1} on a 100 px strip gives rectangles 0–40 and 40–100.
        std::size_t j = i;
        while (j < basins.rootOf.size() && basins.rootOf[j] == basins.rootOf[i]) ++j;
        painter.setBrush(rootColour(basins, basins.rootOf[i]));
        painter.drawRect(QRectF(strip.left() + width * static_cast<double>(i), strip.top(),
                                width * static_cast<double>(j - i), strip.height()));
        i = j;
    }
    painter.setPen(QPen(Qt::gray, 0));
    painter.setBrush(Qt::NoBrush);
    // The gray frame is drawn after the fills, so it lies on top of them.
    painter.drawRect(strip);
    painter.restore();
}

BasinsLegend layOutBasinsLegend(const QFont& font, const compare::Basins& basins, char separator,
                                bool hideRootDigits, const QRectF& area) {
    BasinsLegend legend;
    if (basins.empty()) return legend;
    const QFontMetricsF metrics(font);
    const double line = metrics.lineSpacing();
    double x = area.left(), y = area.top();
    // The width of an entry is its square and gap, if it has a colour (the title's QColor is
    // invalid), plus its text. A line breaks only when the entry is not first on it, so an entry
    // wider than the area gets a line of its own instead of an endless break. For example, with
    // the right edge at 300, x at 250 and an 80 px entry, 330 is past the edge, so the entry goes
    // to the next line.
    auto place = [&](const QColor& colour, const QString& text) {
        const double width = (colour.isValid() ? kSwatch + kSwatchGap : 0) + metrics.horizontalAdvance(text);
        if (x > area.left() && x + width > area.right()) {
            x = area.left();
            y += line;
        }
        legend.entries.push_back({colour, text, QRectF(x, y, width, line)});
        x += width + kEntryGap;
    };
    const auto number = [separator](double v) {
        return QString::fromStdString(numtext::rootText(v, separator));
    };
    place(QColor(), QString::fromUtf8("Baseny Newtona (start x₀ → miejsce zerowe):"));
    std::vector<double> outside;
    int shown = 0;
    // Each root inside gets its own entry. With hideRootDigits they are numbered 1, 2, … in their
    // order in roots. Roots outside are gathered in that same order for a single shared entry.
    for (std::size_t r = 0; r < basins.roots.size(); ++r) {
        if (!inside(basins, basins.roots[r])) {
            outside.push_back(basins.roots[r]);
            continue;
        }
        place(rootColour(basins, static_cast<int>(r)),
              hideRootDigits ? QString::fromUtf8("miejsce zerowe %1").arg(++shown) : number(basins.roots[r]));
    }
    // the roots that starts are thrown to beyond [a, b]: one colour, their
    // number and span (every one of them is in the plot's description)
    if (!outside.empty()) {
        QString text = QString::fromUtf8("poza [%1; %2]").arg(number(basins.a), number(basins.b));
        // The count is added only when there is more than one outside root.
        if (outside.size() > 1) text += QStringLiteral(" (%1)").arg(outside.size());
        if (!hideRootDigits)
            text +=
                outside.size() == 1
                    ? QStringLiteral(": ") + number(outside.front())
                    : QString::fromUtf8(": od %1 do %2").arg(number(outside.front()), number(outside.back()));
        place(kOutsideColour, text);
    }
    // The no-convergence entry always comes last, whether or not any start failed.
    place(basinColour(compare::Basins::kNoRoot), QString::fromUtf8("brak zbieżności"));
    // The height is from the area's top to the bottom of the last line. For example, three lines
    // leave y at top + 2·line, which gives a height of 3·line.
    legend.height = y + line - area.top();
    return legend;
}

void paintBasinsLegend(QPainter& painter, const BasinsLegend& legend) {
    painter.save();
    const QFontMetricsF metrics(painter.font());
    for (const BasinsLegend::Entry& e : legend.entries) {
        // the text's middle on the middle of its line
        const double baseline = e.box.center().y() + (metrics.ascent() - metrics.descent()) / 2;
        double left = e.box.left();
        if (e.colour.isValid()) {
            painter.setRenderHint(QPainter::Antialiasing, false);
            painter.setPen(Qt::NoPen);
            painter.setBrush(e.colour);
            // The square is centred vertically on the line. The text then starts after the square
            // and its gap.
            painter.drawRect(QRectF(left, e.box.center().y() - kSwatch / 2, kSwatch, kSwatch));
            left += kSwatch + kSwatchGap;
        }
        painter.setPen(Qt::black);
        painter.drawText(QPointF(left, baseline), e.text);
    }
    painter.restore();
}

// log10 |f(x_n)| against n for every method, eps as a dashed red line.
// The legend shows each method's line with its marker, and eps when it is
// above zero.
void paintResidualsPlot(QPainter& painter, const QRectF& area, const ComparisonPicture& picture,
                        char separator) {
    const QFont font = painter.font();
    painter.save();
    const compare::Comparison& c = picture.comparison;
    // Finds the range of log10 |f| over every step of every row. Zeros and non-finite values are
    // skipped because log10 of 0 is -inf. longest starts at 2, so the n axis spans at least [1, 2]
    // even for one-step runs.
    double low = INFINITY, high = -INFINITY;
    std::size_t longest = 2;
    for (const compare::MethodRow& row : c.rows) {
        longest = std::max(longest, row.steps.size());
        for (const roots::IterationStep& s : row.steps) {
            const long double v = std::fabs(s.fx);
            if (v == 0 || !std::isfinite(v)) continue;
            const double l = static_cast<double>(std::log10(v));
            low = std::min(low, l);
            high = std::max(high, l);
        }
    }
    const double eps = std::fabs(c.problem.eps);
    // A positive, finite eps widens the range, so its line is always in view.
    if (eps > 0 && std::isfinite(eps)) {
        low = std::min(low, std::log10(eps));
        high = std::max(high, std::log10(eps));
    }
    // With no usable value at all, the range falls back to [-1, 1].
    if (!(low <= high)) low = -1, high = 1;
    // The range is rounded out to whole decades. For example, -7.3 to 0.4 gives -8 to 1.
    AxisSpan y{std::floor(low), std::ceil(high), true, false, QStringLiteral("|f(x_n)|")};
    // The range spans at least one decade. For example, a single value of exactly -3 gives -3 to
    // -2.
    if (y.high - y.low < 1) y.high = y.low + 1;
    const PlotAxes axes(area, {1, static_cast<double>(longest), false, false, QStringLiteral("n")}, y,
                        QStringLiteral("|f(x_n)| w kolejnych iteracjach"));
    axes.draw(painter, separator);
    painter.setClipRect(axes.frame().adjusted(-4, -4, 4, 4));
    const QPen epsPen(kEpsColour, 1.5, Qt::DashLine);
    if (eps > 0 && std::isfinite(eps)) {
        painter.setPen(epsPen);
        const double py = axes.mapY(std::log10(eps));
        painter.drawLine(QPointF(axes.frame().left(), py), QPointF(axes.frame().right(), py));
    }
    painter.setRenderHint(QPainter::Antialiasing);
    std::vector<LegendEntry> legend;
    std::vector<QPointF> points;
    for (const compare::MethodRow& row : c.rows) {
        // Rows without steps get neither a line nor a legend entry.
        if (row.steps.empty()) continue;
        const std::size_t index = tableIndex(row);
        const QPen pen(methodLineColour(index), 1.5, methodDash(index));
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        QPainterPath path;
        bool open = false;
        // thousands of steps: at most one point per pixel column
        double lastX = -INFINITY;
        for (const roots::IterationStep& s : row.steps) {
            const long double v = std::fabs(s.fx);
            // an exact zero sits on the bottom edge
            const double l = v == 0 ? y.low : std::isfinite(v) ? static_cast<double>(std::log10(v)) : NAN;
            if (!std::isfinite(l)) {
                open = false;
                continue;
            }
            const QPointF at = axes.map(s.n, l);
            // A point less than half a pixel to the right of the last one drawn is skipped. For
            // example, 5000 steps over 500 px keep about one point per pixel column. The last step
            // is always kept so the line ends at the true final value, and so is the first point
            // after a break.
            if (open && at.x() - lastX < 0.5 && &s != &row.steps.back()) continue;
            points.push_back(at);
            if (open)
                path.lineTo(at);
            else
                path.moveTo(at);
            open = true;
            lastX = at.x();
        }
        painter.drawPath(path);
        // the last step marked, where the eye looks for the end of a line
        if (!path.isEmpty()) drawMethodMarker(painter, index, path.currentPosition(), 3.5);
        legend.push_back({QString::fromUtf8(row.method->titleBesideOthers()), pen, index});
    }
    // The eps entry shows only its dashed line, with no marker.
    if (eps > 0 && std::isfinite(eps)) legend.push_back({QStringLiteral("eps"), epsPen, std::nullopt});
    painter.setClipping(false);
    drawLegend(painter, axes.frame(), font, legend, points);
    painter.restore();
}

std::vector<std::pair<double, double>> sampleComparisonFunction(const expr::Program& program, std::int32_t p,
                                                                double a, double b) {
    // When b ≤ a, the width falls back to 1, so the sampled range still runs upward. For example,
    // a = 0 and b = 1 give 1201 samples over [-2, 3], 5/1200 apart.
    const double width = b > a ? b - a : 1.0;
    const double low = a - 2 * width, high = b + 2 * width;
    std::vector<std::pair<double, double>> samples;
    samples.reserve(kSamples + 1);
    // quiet lives through the whole loop, so math library reports raised while sampling are
    // counted, not shown.
    mathlib::ThreadReportCounter quiet;
    for (int i = 0; i <= kSamples; ++i) {
        const double x = low + (high - low) * i / kSamples;
        double y = NAN;
        try {
            y = static_cast<double>(program.evaluate(x, p));
        } catch (const ArithmeticFault&) {}
        samples.emplace_back(x, y);
    }
    return samples;
}
