/*
 * Draws |f(x_n)| of every method in an IterationRecord on a log10 axis against the step number n,
 * plus the eps line if one is set. Zero values are marked on the bottom edge, and infinite or NaN
 * values in a tinted band above the frame. paint works out the ranges first, then builds PlotAxes
 * from them. It draws each method's path with its markers, then places the legend clear of the
 * points it plotted. Each paint resets layout_ and refills it, so layout_ always describes the
 * last picture.
 */
#include "ui/iterations/convergence_plot.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

#include "core/roots/method.h"
#include "solve/iteration_record.h"
#include "ui/iterations/method_style.h"
#include "ui/iterations/plot_axes.h"

namespace {

// Counts that differ by more than this put n on a logarithmic axis.
constexpr double kLogNRatio = 50;

// A filled triangle with its tip on `at`, 8 px wide and 8 px tall. With `down` set, its base lies
// above the tip, so it points down at the spot.
void triangle(QPainter& painter, QPointF at, bool down, const QColor& colour) {
    const double s = 4;
    const QPointF tip = at;
    const QPointF points[3] = {tip,
                               {tip.x() - s, tip.y() + (down ? -2 * s : 2 * s)},
                               {tip.x() + s, tip.y() + (down ? -2 * s : 2 * s)}};
    painter.setPen(QPen(colour.darker(130), 0));
    painter.setBrush(colour);
    painter.drawPolygon(points, 3);
}

// A 6 × 6 X centred on `at`; it marks infinite and NaN values in the band and in the legend.
void cross(QPainter& painter, QPointF at, const QColor& colour) {
    painter.setPen(QPen(colour, 1.5));
    painter.drawLine(at + QPointF(-3, -3), at + QPointF(3, 3));
    painter.drawLine(at + QPointF(-3, 3), at + QPointF(3, -3));
}

// The fill of the infinity band and of its legend swatch.
const QColor kBandColour(255, 228, 225);

}  // namespace

// White, automatically filled background, so the plot never shows the parent's colour; 320 × 200
// is the smallest size allowed.
ConvergencePlot::ConvergencePlot(const IterationRecord& record, char decimalSeparator, QWidget* parent)
    : QWidget(parent), record_(record), separator_(decimalSeparator) {
    setObjectName(QStringLiteral("ConvergencePlot"));
    setMinimumSize(320, 200);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
}

// Paints over the whole widget. paint takes any painter and area, so the same drawing can also go
// to other painters.
void ConvergencePlot::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paint(painter, rect());
}

// The painter's state is saved here and restored at the end, so the caller's pen, brush and clip
// are left as they were.
void ConvergencePlot::paint(QPainter& painter, const QRectF& area) const {
    painter.save();
    layout_ = Layout{};
    // The range of log10 |f(x_n)| over every finite, nonzero value, and eps.
    // Each value's logarithm once: -inf for a zero, +inf for an infinite
    // or NaN value.
    double low = INFINITY, high = -INFINITY;
    // longest starts at 1, so a record with no steps still spans an x axis. shortest stays
    // SIZE_MAX while every method is empty, because empty methods are not counted.
    std::size_t longest = 1, shortest = SIZE_MAX;
    bool anyInfinite = false;
    const std::size_t methods = record_.methodCount();
    std::vector<std::vector<double>> logs(methods);
    for (std::size_t i = 0; i < methods; ++i) {
        const auto& steps = record_.steps(i);
        longest = std::max(longest, steps.size());
        if (!steps.empty()) shortest = std::min(shortest, steps.size());
        logs[i].reserve(steps.size());
        for (const roots::IterationStep& s : steps) {
            const long double v = std::fabs(s.fx);
            const double l = v == 0             ? -INFINITY
                             : std::isfinite(v) ? static_cast<double>(std::log10(v))
                                                : INFINITY;
            logs[i].push_back(l);
            if (l == INFINITY) anyInfinite = true;
            if (!std::isfinite(l)) continue;
            low = std::min(low, l);
            high = std::max(high, l);
        }
    }
    // eps widens the y range and gets a line only when the record has a problem and eps is
    // positive and finite.
    const double eps = std::fabs(record_.eps());
    const bool epsShown = record_.hasProblem() && eps > 0 && std::isfinite(eps);
    if (epsShown) {
        low = std::min(low, std::log10(eps));
        high = std::max(high, std::log10(eps));
    }
    // Covers no finite value and no eps; the negated test also catches NaN. The axis then runs
    // from -1 to 1.
    if (!(low <= high)) low = -1, high = 1;
    // Rounded outward to whole decades, at least one wide. For example, -12.3 to 0.5 gives -13 to
    // 1, and a single value of exactly -3 gives -3 to -2.
    AxisSpan y{std::floor(low), std::ceil(high), true, false, {}};
    if (y.high - y.low < 1) y.high = y.low + 1;
    y.title = QStringLiteral("|f(x_n)|");

    // The log axis applies only when one run is over 50 times another. For example, runs of 4 and
    // 500 steps: 500 > 200, so n goes on the log axis.
    const bool logN = shortest != SIZE_MAX && static_cast<double>(longest) > kLogNRatio * shortest;
    layout_.logN = logN;
    // A linear axis reaches at least 2, so a run of one step still has width. The log axis runs
    // from log10 1 = 0 to log10 of the longest run.
    AxisSpan x = logN ? AxisSpan{0, std::log10(static_cast<double>(longest)), true, true, {}}
                      : AxisSpan{1, static_cast<double>(std::max<std::size_t>(longest, 2)), false, true, {}};
    if (logN && x.high - x.low < 1) x.high = 1;
    x.title = logN ? QStringLiteral("n (skala logarytmiczna)") : QStringLiteral("n");
    const auto nAt = [logN](std::int32_t n) { return logN ? std::log10(static_cast<double>(n)) : double(n); };

    const QFontMetricsF metrics(painter.font());
    // Extra height above the frame is reserved only when some value is infinite or NaN: one text
    // line plus 10 px.
    const double band = anyInfinite ? metrics.height() + 10 : 0;
    const PlotAxes axes(area, x, y, QStringLiteral("|f(x_n)| w kolejnych iteracjach"), band);
    axes.draw(painter, separator_);
    if (anyInfinite) {
        // Outside the finite range, above it: a value there is not a size.
        layout_.band = QRectF(axes.frame().left(), axes.frame().top() - band, axes.frame().width(), band - 2);
        painter.fillRect(layout_.band, kBandColour);
    }

    painter.save();
    // The clip is widened 6 px sideways, 10 px below, and the band plus 10 px above. This keeps
    // edge markers, bottom triangles and band crosses from being cut off.
    painter.setClipRect(axes.frame().adjusted(-6, -10 - band, 6, 10));
    if (epsShown) {
        painter.setPen(QPen(Qt::red, 1, Qt::DashLine));
        const double py = axes.mapY(std::log10(eps));
        painter.drawLine(QPointF(axes.frame().left(), py), QPointF(axes.frame().right(), py));
    }
    painter.setRenderHint(QPainter::Antialiasing);
    std::vector<QPointF>& points = layout_.points;
    for (std::size_t i = 0; i < methods; ++i) {
        const QColor colour = methodLineColour(i);
        painter.setPen(QPen(colour, 0, methodDash(i)));  // cosmetic: no stroking of long paths
        painter.setBrush(Qt::NoBrush);
        // Thousands of steps share a pixel column: each column is drawn as
        // its first, lowest, highest and last point, which looks the same.
        QPainterPath path;
        // open says whether the path continues from the last column. A non-finite value resets it,
        // so the line breaks there and does not join across it.
        bool open = false;
        int column = INT_MIN;
        QPointF first, last;
        double top = 0, bottom = 0;
        // Emits the pending column as first, then up to top, down to bottom, then to last. It also
        // records those points so the legend avoids them. For example, points (100.2, 50), (100.7,
        // 40), (100.9, 60) become (100.2, 50), (100.2, 40), (100.2, 60), (100.9, 60); y grows
        // downward.
        const auto flush = [&] {
            if (column == INT_MIN) return;
            if (open)
                path.lineTo(first);
            else
                path.moveTo(first);
            path.lineTo(first.x(), top);
            path.lineTo(first.x(), bottom);
            path.lineTo(last);
            points.push_back(first);
            if (top != first.y()) points.emplace_back(first.x(), top);
            if (bottom != first.y()) points.emplace_back(first.x(), bottom);
            if (last != first) points.push_back(last);
            open = true;
            column = INT_MIN;
        };
        const auto& steps = record_.steps(i);
        const std::vector<double>& log = logs[i];
        for (std::size_t k = 0; k < log.size(); ++k) {
            if (!std::isfinite(log[k])) {
                flush();
                open = false;
                continue;
            }
            const QPointF at = axes.map(nAt(steps[k].n), log[k]);
            // The pixel column is the floor of x. A new column flushes the one before it.
            const int c = static_cast<int>(std::floor(at.x()));
            if (c != column) {
                flush();
                column = c;
                first = at;
                top = bottom = at.y();
            }
            top = std::min(top, at.y());
            bottom = std::max(bottom, at.y());
            last = at;
        }
        flush();
        painter.drawPath(path);
        // Every point of a short run; of a long one, about twenty spread
        // along it, enough to tell the methods apart by their markers.
        const std::size_t every = log.size() < 60 ? 1 : log.size() / 20;
        for (std::size_t k = 0; k < log.size(); k += every)
            if (std::isfinite(log[k])) drawMethodMarker(painter, i, axes.map(nAt(steps[k].n), log[k]));
        // Zeros on the bottom edge; infinite and NaN values in the band,
        // one mark per pixel column.
        int lastColumn = INT_MIN;
        for (std::size_t k = 0; k < log.size(); ++k) {
            if (std::isfinite(log[k])) continue;
            const double px = axes.mapX(nAt(steps[k].n));
            // The column is negated for zeros, so a zero mark and an infinity mark in the same
            // pixel column are not merged. Only repeats of the mark just drawn are skipped.
            const int c = static_cast<int>(std::floor(px)) * (log[k] > 0 ? 1 : -1);
            if (c == lastColumn) continue;
            lastColumn = c;
            if (log[k] == -INFINITY) {
                triangle(painter, {px, axes.frame().bottom()}, true, colour);
                // The recorded point sits 4 px above the edge, inside the triangle, so the legend
                // avoids it.
                points.emplace_back(px, axes.frame().bottom() - 4);
            } else {
                // Crosses sit on the band's vertical centre.
                const QPointF at(px, layout_.band.center().y());
                cross(painter, at, colour);
                points.push_back(at);
            }
        }
        // Where each method ended: a ring around its last point.
        if (!log.empty() && std::isfinite(log.back())) {
            painter.setPen(QPen(colour, 1.5));
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(axes.map(nAt(steps.back().n), log.back()), 5, 5);
        }
    }
    painter.restore();
    if (anyInfinite) {
        // The band's name, over its marks at its left end.
        const QString name = QString::fromUtf8("|f| = ∞ lub NaN");
        // The label box is the text width plus 8 px and the band's height minus 2. The near-opaque
        // white lets the crosses show only faintly through it.
        const QRectF label(layout_.band.left() + 4, layout_.band.top() + 1,
                           metrics.horizontalAdvance(name) + 8, layout_.band.height() - 2);
        painter.fillRect(label, QColor(255, 255, 255, 220));
        painter.setPen(QPen(QColor(176, 0, 0), 0));
        painter.drawText(label, Qt::AlignCenter, name);
    }

    // The legend, in the corner of the frame that covers no point.
    const double line = metrics.height();
    QStringList& texts = layout_.legendTexts;
    // Rows in order: the methods, then eps if shown, then the zero entry, then the band entry if
    // any value is infinite. The row loop below relies on this order.
    for (std::size_t i = 0; i < methods; ++i) texts << QString::fromUtf8(roots::methods()[i].nameInText());
    if (epsShown) texts << QStringLiteral("eps");
    texts << QString::fromUtf8("f(x_n) = 0 (na dole)");
    if (anyInfinite) texts << QString::fromUtf8("|f(x_n)| = ∞ lub NaN (u góry)");
    double width = 0;
    for (const QString& t : texts) width = std::max(width, metrics.horizontalAdvance(t));
    // The extra 34 px holds the 16 px swatch and its margins. Each row is one line tall, plus 6 px
    // of padding.
    const QRectF box = placeLegend(axes.frame(), QSizeF(width + 34, line * texts.size() + 6), points);
    layout_.legend = box;
    painter.setPen(QPen(Qt::gray, 0));
    painter.setBrush(QColor(255, 255, 255, 230));
    painter.drawRect(box);
    for (int i = 0; i < texts.size(); ++i) {
        // The row's vertical centre, below a 3 px top margin.
        const double yLine = box.top() + 3 + line * i + line / 2.0;
        const QPointF from(box.left() + 4, yLine), to(box.left() + 20, yLine);
        if (static_cast<std::size_t>(i) < methods) {
            const std::size_t method = static_cast<std::size_t>(i);
            painter.setPen(QPen(methodLineColour(method), 1.5, methodDash(method)));
            painter.drawLine(from, to);
            drawMethodMarker(painter, method, (from + to) / 2);
        } else if (epsShown && static_cast<std::size_t>(i) == methods) {
            painter.setPen(QPen(Qt::red, 1, Qt::DashLine));
            painter.drawLine(from, to);
        } else if (anyInfinite && i == texts.size() - 1) {
            painter.fillRect(QRectF(from.x(), yLine - line / 2 + 1, 16, line - 2), kBandColour);
            cross(painter, {box.left() + 12, yLine}, Qt::darkGray);
        } else {
            // What is left is the zero row: a small grey triangle like the bottom-edge marks.
            triangle(painter, {box.left() + 12, yLine + 4}, true, Qt::gray);
        }
        painter.setPen(Qt::black);
        // The text starts after the swatch, its baseline set to centre it on the row.
        painter.drawText(QPointF(box.left() + 25, yLine + metrics.ascent() / 2.0 - 1), texts[i]);
    }
    painter.restore();
}
