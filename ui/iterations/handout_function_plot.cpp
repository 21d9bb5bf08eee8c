/*
 * Draws the function plot for the handouts: the sampled values of f over [a, b] become the y range
 * (always including 0), PlotAxes maps values to the frame and draws the axes, and the curve is
 * drawn clipped to that frame with a break wherever samples are too far apart. The roots are then
 * marked on the y = 0 line, and a legend box is placed by placeLegend, which is given the
 * positions of the marked roots. The painter's state is saved on entry and restored at the end, so
 * callers get it back unchanged.
 */
#include "ui/iterations/handout_function_plot.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "ui/iterations/method_style.h"
#include "ui/iterations/plot_axes.h"

void paintFunctionPlot(QPainter& painter, const QRectF& area, const QList<QPointF>& samples, double a,
                       double b, const std::vector<MarkedRoot>& roots, const QString& title,
                       char decimalSeparator) {
    painter.save();
    // Starting at +inf and -inf, empty samples leave low above high, which the next check catches.
    double low = INFINITY, high = -INFINITY;
    for (const QPointF& s : samples) {
        low = std::min(low, s.y());
        high = std::max(high, s.y());
    }
    // With no samples the range falls back to [-1, 1].
    if (!(low <= high)) low = -1, high = 1;
    // The axis y = 0 always in view, where the roots are marked.
    low = std::min(low, 0.0);
    high = std::max(high, 0.0);
    AxisSpan ySpan = paddedSpan(low, high);
    ySpan.title = QStringLiteral("f(x)");
    // A proper finite interval is used exactly; a reversed, empty or non-finite one goes through
    // paddedSpan instead.
    AxisSpan xSpan = a < b && std::isfinite(a) && std::isfinite(b) ? AxisSpan{a, b} : paddedSpan(a, b);
    xSpan.title = QStringLiteral("x");
    const PlotAxes axes(area, xSpan, ySpan, title);
    axes.draw(painter, decimalSeparator);

    painter.save();
    painter.setClipRect(axes.frame());
    painter.setRenderHint(QPainter::Antialiasing);
    const double zero = axes.mapY(0);
    painter.setPen(QPen(Qt::black, 0.8));
    painter.drawLine(QPointF(axes.frame().left(), zero), QPointF(axes.frame().right(), zero));
    // The samples are 1/100 of the interval apart; a wider gap is a place
    // where f has no drawable value, and the line breaks there.
    QPainterPath path;
    // 1.5 times the sample spacing: over [0, 2] the samples are 0.02 apart and the gap is 0.03, so
    // one missing sample (a 0.04 step) starts a new stroke with moveTo.
    const double gap = std::fabs(b - a) * 0.015;
    for (qsizetype i = 0; i < samples.size(); ++i) {
        const QPointF at = axes.map(samples[i].x(), samples[i].y());
        if (i == 0 || samples[i].x() - samples[i - 1].x() > gap)
            path.moveTo(at);
        else
            path.lineTo(at);
    }
    painter.setPen(QPen(QColor(0, 0, 160), 1.4));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
    painter.restore();

    // The roots on the axis, each a little lower than the one before when
    // they share a place, and a legend of the methods.
    const QFontMetricsF metrics(painter.font());
    std::vector<QPointF> points;
    for (std::size_t i = 0; i < roots.size(); ++i) {
        // A non-finite root or one outside the x span gets no mark and no entry in `points`,
        // though it still has a line in the legend.
        if (!std::isfinite(roots[i].x) || roots[i].x < xSpan.low || roots[i].x > xSpan.high) continue;
        const QPointF at(axes.mapX(roots[i].x), zero);
        painter.setPen(QPen(methodLineColour(roots[i].method), 0.8));
        painter.drawLine(at + QPointF(0, -6), at + QPointF(0, 6));
        drawMethodMarker(painter, roots[i].method, at, 3.5);
        points.push_back(at);
    }
    if (!roots.empty()) {
        double width = 0;
        // The legend's width comes from the longest name; the extra 30 points leave room for the
        // marker at 12 and the text starting at 24. Three names with 12-point lines give a box 12
        // * 3 + 8 = 44 points tall.
        for (const MarkedRoot& r : roots) width = std::max(width, metrics.horizontalAdvance(r.name));
        const double line = metrics.height() + 1;
        const QSizeF size(width + 30, line * static_cast<double>(roots.size()) + 8);
        const QRectF box = placeLegend(axes.frame(), size, points);
        painter.setPen(QPen(Qt::gray, 0));
        painter.setBrush(Qt::white);
        painter.drawRect(box);
        for (std::size_t i = 0; i < roots.size(); ++i) {
            const double y = box.top() + 4 + line * static_cast<double>(i);
            drawMethodMarker(painter, roots[i].method, QPointF(box.left() + 12, y + line / 2), 3.5);
            painter.setPen(Qt::black);
            painter.drawText(QRectF(box.left() + 24, y, width + 4, line), Qt::AlignLeft | Qt::AlignVCenter,
                             roots[i].name);
        }
    }
    // Matches the save on entry.
    painter.restore();
}
