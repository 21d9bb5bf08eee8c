/*
 * Draws one step of a root-finding method over f. The setters only store a value and schedule a
 * repaint, so each paint rebuilds everything from the record, method and k. paint() asks steppic
 * for the step's points and the x range, samples f across that range, and widens the y range to
 * hold f, the visible step points and y = 0. It then draws the axes, the method's band, the curve,
 * the tangent or chord, the guide line and the dots. Last come a legend, placed where it hides the
 * fewest drawn points, and a caption beneath. paint() takes any painter and area, not only the
 * widget's.
 */
#include "ui/iterations/step_plot.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "core/roots/method.h"
#include "platform/number_text.h"
#include "solve/iteration_notes.h"
#include "solve/iteration_record.h"
#include "solve/iteration_text.h"
#include "ui/iterations/method_style.h"

namespace {

// Accepts the long double values of f and of the construction.
bool finite(long double v) { return std::isfinite(v); }

// Red for everything the method constructs: lines, guide lines and dots.
const QColor kConstruction(200, 0, 0);
const QColor kCurve(0, 128, 0);  // f, green as in the main window's chart

using steppic::Drawing;
using steppic::Mark;

// Draws one legend sample into a cell 20 pixels wide, in the colours and dash styles paint() uses
// for the same element. save/restore keeps pen, brush and antialiasing from reaching the legend
// text drawn next.
void drawMark(QPainter& painter, Mark mark, const QRectF& cell, std::size_t method) {
    const QPointF centre = cell.center();
    const QPointF left(cell.left() + 1, centre.y()), right(cell.right() - 1, centre.y());
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    switch (mark) {
        case Mark::Bracket: {
            QColor shade = methodFieldColour(method);
            shade.setAlpha(90);
            const QRectF box = cell.adjusted(1, 2, -1, -2);
            painter.fillRect(box, shade);
            painter.setPen(QPen(methodLineColour(method), 0, Qt::DashLine));
            painter.drawLine(box.topLeft(), box.bottomLeft());
            painter.drawLine(box.topRight(), box.bottomRight());
            break;
        }
        case Mark::OpenDot:
            painter.setPen(QPen(kConstruction.darker(120), 0));
            painter.setBrush(Qt::white);
            painter.drawEllipse(centre, 3.5, 3.5);
            break;
        case Mark::FilledDot:
            painter.setPen(QPen(kConstruction.darker(120), 0));
            painter.setBrush(kConstruction);
            painter.drawEllipse(centre, 4, 4);
            break;
        case Mark::Line:
            painter.setPen(QPen(kConstruction, 1.5));
            painter.drawLine(left, right);
            break;
        case Mark::Extension:
            painter.setPen(QPen(kConstruction, 1.5, Qt::DashLine));
            painter.drawLine(left, right);
            break;
        case Mark::Dotted:
            painter.setPen(QPen(kConstruction, 0, Qt::DotLine));
            painter.drawLine(QPointF(centre.x(), cell.top() + 1), QPointF(centre.x(), cell.bottom() - 1));
            break;
        case Mark::Curve:
            painter.setPen(QPen(kCurve, 1.5));
            painter.setRenderHint(QPainter::Antialiasing, false);
            painter.drawLine(left, right);
            break;
    }
    painter.restore();
}

// Looked up by position in the method table, so method must be a valid index.
steppic::Style styleOf(std::size_t method) { return steppic::styleOf(roots::methods()[method]); }

}  // namespace

StepPlot::StepPlot(const IterationRecord& record, char decimalSeparator, QWidget* parent)
    : QWidget(parent), record_(record), separator_(decimalSeparator) {
    setObjectName(QStringLiteral("StepPlot"));
    setMinimumSize(320, 220);
    // The widget fills its background white, because paint() draws no background of its own.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
}

void StepPlot::setMethod(std::size_t method) {
    method_ = method;
    update();
}

void StepPlot::setIteration(int k) {
    k_ = k;
    update();
}

void StepPlot::setWholeInterval(bool whole) {
    whole_ = whole;
    update();
}

// Recomputed from the record on every call; nothing is cached.
StepPlot::Construction StepPlot::construction() const { return steppic::construction(record_, method_, k_); }

// Follows whole_: either the step's zoomed range or the command's whole interval. No padding is
// added here.
AxisSpan StepPlot::xSpan() const {
    const steppic::Range range = steppic::xRange(record_, construction(), whole_);
    return {range.low, range.high, false, false, {}};
}

QString StepPlot::caption() const {
    return QString::fromStdString(steppic::caption(record_, method_, k_, separator_));
}

QString StepPlot::stepCaption(const roots::Method& method, int k, const Construction& c, char separator) {
    return QString::fromStdString(steppic::stepCaption(method, k, c, separator));
}

void StepPlot::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paint(painter, rect());
}

void StepPlot::paint(QPainter& painter, const QRectF& area) const {
    painter.save();
    const Construction c = construction();
    const Drawing picture = styleOf(method_).drawing;
    // Without a valid construction, only steppic's explanatory text is drawn, centred, and no
    // axes.
    if (!c.valid) {
        painter.setPen(Qt::darkGray);
        painter.drawText(area, Qt::AlignCenter, QString::fromStdString(steppic::emptyText(record_, method_)));
        painter.restore();
        return;
    }

    const QFontMetricsF metrics(painter.font());
    // Two text lines plus 6 pixels for the wrapped caption. With a font height of 15, that takes
    // 36 pixels off the bottom.
    const double captionHeight = metrics.height() * 2 + 6;
    const QRectF plotArea = area.adjusted(0, 0, 0, -captionHeight);
    const AxisSpan x = xSpan();

    // f sampled afresh over the shown range, a point every pixel or two.
    const QuietFunction f(record_.f(), record_.p());
    // One sample per pixel of width, but never fewer than 200. A 640-pixel-wide area gives 640
    // intervals, or 641 points.
    const int samples = std::max(200, static_cast<int>(plotArea.width()));
    std::vector<QPointF> curve;
    curve.reserve(static_cast<std::size_t>(samples) + 1);
    double yLow = 0, yHigh = 0;  // the axis y = 0 is always shown
    for (int i = 0; i <= samples; ++i) {
        const double xi = x.low + (x.high - x.low) * i / samples;
        const long double yi = f(xi);
        // Non-finite values and values beyond 1e300 become NaN points. They neither stretch the y
        // range nor get joined; the curve is broken there.
        if (!finite(yi) || std::fabs(yi) > 1e300L) {
            curve.emplace_back(NAN, NAN);
            continue;
        }
        curve.emplace_back(xi, static_cast<double>(yi));
        yLow = std::min(yLow, static_cast<double>(yi));
        yHigh = std::max(yHigh, static_cast<double>(yi));
    }
    // A step point widens the y range only if it lies in the shown x range and is finite. A
    // far-off point therefore cannot squash the zoomed picture.
    const auto shown = [&](double px) { return px >= x.low && px <= x.high; };
    for (const auto& [px, v] : {std::pair{c.from, c.fFrom}, std::pair{c.to, c.fTo}, std::pair{c.x, c.fx}})
        if (shown(px) && finite(v) && std::fabs(v) < 1e300L) {
            yLow = std::min(yLow, static_cast<double>(v));
            yHigh = std::max(yHigh, static_cast<double>(v));
        }
    // paddedSpan also turns a range of nothing, such as f identically 0 over the view, into a
    // usable span.
    AxisSpan y = paddedSpan(yLow, yHigh, 0.08);
    y.title = QStringLiteral("f(x)");
    AxisSpan xs = x;
    xs.title = QStringLiteral("x");

    const QString title = QString::fromStdString(steppic::title(record_, method_, k_, whole_));
    const PlotAxes axes(plotArea, xs, y, title);
    axes.draw(painter, separator_);

    painter.save();
    // Clipped to the frame, so the curve, the band and the run-on lines stop at the axes.
    painter.setClipRect(axes.frame());
    painter.setRenderHint(QPainter::Antialiasing);
    // The axis y = 0.
    painter.setPen(QPen(Qt::black, 1));
    painter.drawLine(QPointF(axes.frame().left(), axes.mapY(0)), QPointF(axes.frame().right(), axes.mapY(0)));

    // Maps a point whose y is long double, as the construction's values are.
    const auto at = [&](double px, long double py) { return axes.map(px, static_cast<double>(py)); };

    // These pictures shade the bracket [from, to] and dash its edges, matching the Bracket legend
    // mark.
    if (picture == Drawing::Midpoint || picture == Drawing::Bracket) {
        QColor shade = methodFieldColour(method_);
        shade.setAlpha(90);
        painter.fillRect(QRectF(QPointF(axes.mapX(c.from), axes.frame().top()),
                                QPointF(axes.mapX(c.to), axes.frame().bottom())),
                         shade);
        painter.setPen(QPen(methodLineColour(method_), 0, Qt::DashLine));
        for (const double end : {c.from, c.to})
            painter.drawLine(QPointF(axes.mapX(end), axes.frame().top()),
                             QPointF(axes.mapX(end), axes.frame().bottom()));
    }

    painter.setPen(QPen(kCurve, 0));  // cosmetic, as the main chart draws f
    QPainterPath path;
    bool open = false;
    std::vector<QPointF> occupied;  // where the legend should not go
    // A NaN point ends the current subpath, and the next finite point starts a new one with
    // moveTo. Every drawn point also counts against the legend's place.
    for (const QPointF& p : curve) {
        if (!std::isfinite(p.x())) {
            open = false;
            continue;
        }
        const QPointF q = axes.map(p.x(), p.y());
        occupied.push_back(q);
        if (open)
            path.lineTo(q);
        else
            path.moveTo(q);
        open = true;
    }
    painter.drawPath(path);

    // The tangent or chord, solid between the points it is made from and
    // dashed where it runs on to an x_k beyond them.
    const auto line = [&](double x0, long double y0, double x1, long double y1) {
        // Nothing is drawn for a missing value or a vertical line, where the slope would divide by
        // zero.
        if (!finite(y0) || !finite(y1) || x0 == x1) return;
        const long double slope = (y1 - y0) / (static_cast<long double>(x1) - x0);
        const auto yAt = [&](double px) { return y0 + slope * (static_cast<long double>(px) - x0); };
        const double lo = std::min(x0, x1), hi = std::max(x0, x1);
        painter.setPen(QPen(kConstruction, 1.5));
        painter.drawLine(at(lo, yAt(lo)), at(hi, yAt(hi)));
        painter.setPen(QPen(kConstruction, 1.5, Qt::DashLine));
        // When x_k lies outside [lo, hi], a dashed run-on joins the nearer end to x_k. For a chord
        // from 1 to 2 with x_k = 2.5, the line is solid on 1..2 and dashed on 2..2.5.
        if (c.x < lo) painter.drawLine(at(c.x, yAt(c.x)), at(lo, yAt(lo)));
        if (c.x > hi) painter.drawLine(at(hi, yAt(hi)), at(c.x, yAt(c.x)));
    };
    painter.setBrush(Qt::NoBrush);
    // The Line picture runs from (from, f(from)) to (x_k, 0), so it needs f at `from`. Chord joins
    // the two ends of the bracket.
    if (picture == Drawing::Line && finite(c.fFrom))
        line(c.from, c.fFrom, c.x, 0);
    else if (picture == Drawing::Chord)
        line(c.from, c.fFrom, c.to, c.fTo);
    // From x_k on the axis up or down to f(x_k).
    if (finite(c.fx)) {
        painter.setPen(QPen(kConstruction, 0, Qt::DotLine));
        painter.drawLine(at(c.x, 0), at(c.x, c.fx));
    }
    painter.setPen(QPen(kConstruction.darker(120), 0));
    painter.setBrush(Qt::white);
    const auto dot = [&](double px, long double py) {
        if (!finite(py)) return;
        painter.drawEllipse(at(px, py), 3.5, 3.5);
        occupied.push_back(at(px, py));
    };
    dot(c.from, c.fFrom);
    // Pictures built from one point have no second dot at `to`.
    if (!steppic::fromOnePoint(picture)) dot(c.to, c.fTo);
    dot(c.x, c.fx);
    // x_k on the axis is the only filled dot. It is drawn after the open dots, so it sits on top.
    painter.setBrush(kConstruction);
    painter.drawEllipse(at(c.x, 0), 4, 4);
    occupied.push_back(at(c.x, 0));
    painter.restore();

    // The legend of the marks, where it covers least of the picture.
    std::vector<std::pair<Mark, QString>> entries;
    // The legend entries come from steppic for this method, step and construction.
    for (const steppic::LegendEntry& e : steppic::legend(roots::methods()[method_], k_, c))
        entries.emplace_back(e.mark, QString::fromStdString(e.text));
    const double lineHeight = metrics.height();
    double textWidth = 0;
    for (const auto& e : entries) textWidth = std::max(textWidth, metrics.horizontalAdvance(e.second));
    // The width adds 34 pixels to the widest text: a 4-pixel inset, the 20-pixel sample, a 6-pixel
    // gap and a 4-pixel margin. The height is the lines plus 6. Three entries with a 15-pixel line
    // height give 51.
    const QRectF legend =
        placeLegend(axes.frame(), QSizeF(textWidth + 34, lineHeight * entries.size() + 6), occupied);
    painter.setPen(QPen(Qt::gray, 0));
    // Alpha 235 of 255 leaves the curve beneath faintly visible.
    painter.setBrush(QColor(255, 255, 255, 235));
    painter.drawRect(legend);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const QRectF cell(legend.left() + 4, legend.top() + 3 + lineHeight * i, 20, lineHeight);
        drawMark(painter, entries[i].first, cell, method_);
        painter.setPen(Qt::black);
        painter.drawText(QRectF(cell.right() + 6, cell.top(), textWidth + 4, lineHeight), Qt::AlignVCenter,
                         entries[i].second);
    }

    // What the picture shows, in words, under it.
    painter.setPen(Qt::black);
    // The caption fills the band below plotArea, inset 8 pixels at the sides, and wraps onto its
    // two lines.
    painter.drawText(QRectF(area.left() + 8, plotArea.bottom() + 2, area.width() - 16, captionHeight - 4),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, caption());
    // Pairs with the save at the top, so the caller's painter comes back unchanged.
    painter.restore();
}
