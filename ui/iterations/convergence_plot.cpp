#include "ui/iterations/convergence_plot.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <vector>

#include "solve/iteration_record.h"
#include "ui/iterations/method_style.h"
#include "ui/iterations/plot_axes.h"

namespace {

const char* const kLegend[] = {"bisekcja", "Newton", "regula falsi"};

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

}  // namespace

ConvergencePlot::ConvergencePlot(const IterationRecord& record, char decimalSeparator, QWidget* parent)
    : QWidget(parent), record_(record), separator_(decimalSeparator) {
    setObjectName(QStringLiteral("ConvergencePlot"));
    setMinimumSize(320, 200);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
}

void ConvergencePlot::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The range of log10 |f(x_n)| over every finite, nonzero value, and eps.
    // Each value's logarithm once: -inf for a zero, +inf for an infinite
    // or NaN value.
    double low = INFINITY, high = -INFINITY;
    std::size_t longest = 1;
    std::array<std::vector<double>, 3> logs;
    for (std::size_t i = 0; i < 3; ++i) {
        const auto& steps = record_.steps(kIterationMethods[i]);
        longest = std::max(longest, steps.size());
        logs[i].reserve(steps.size());
        for (const IterationStep& s : steps) {
            const long double v = std::fabs(s.fx);
            const double l = v == 0             ? -INFINITY
                             : std::isfinite(v) ? static_cast<double>(std::log10(v))
                                                : INFINITY;
            logs[i].push_back(l);
            if (!std::isfinite(l)) continue;
            low = std::min(low, l);
            high = std::max(high, l);
        }
    }
    const double eps = std::fabs(record_.eps());
    const bool epsShown = record_.hasProblem() && eps > 0 && std::isfinite(eps);
    if (epsShown) {
        low = std::min(low, std::log10(eps));
        high = std::max(high, std::log10(eps));
    }
    if (!(low <= high)) low = -1, high = 1;
    AxisSpan y{std::floor(low), std::ceil(high), true};
    if (y.high - y.low < 1) y.high = y.low + 1;
    const AxisSpan x{1, static_cast<double>(std::max<std::size_t>(longest, 2)), false};
    const PlotAxes axes(rect(), x, y, QStringLiteral("|f(x_n)| w kolejnych iteracjach"));
    axes.draw(painter, separator_);

    painter.setClipRect(axes.frame().adjusted(-6, -10, 6, 10));
    if (epsShown) {
        painter.setPen(QPen(Qt::red, 1, Qt::DashLine));
        const double py = axes.mapY(std::log10(eps));
        painter.drawLine(QPointF(axes.frame().left(), py), QPointF(axes.frame().right(), py));
    }
    painter.setRenderHint(QPainter::Antialiasing);
    for (std::size_t i = 0; i < 3; ++i) {
        const ResultRow method = kIterationMethods[i];
        const QColor colour = MethodLineColour(method);
        painter.setPen(QPen(colour, 0, MethodDash(method)));  // cosmetic: no stroking of long paths
        painter.setBrush(Qt::NoBrush);
        // Thousands of steps share a pixel column: each column is drawn as
        // its first, lowest, highest and last point, which looks the same.
        QPainterPath path;
        bool open = false;
        int column = INT_MIN;
        QPointF first, last;
        double top = 0, bottom = 0;
        const auto flush = [&] {
            if (column == INT_MIN) return;
            if (open)
                path.lineTo(first);
            else
                path.moveTo(first);
            path.lineTo(first.x(), top);
            path.lineTo(first.x(), bottom);
            path.lineTo(last);
            open = true;
            column = INT_MIN;
        };
        const auto& steps = record_.steps(method);
        const std::vector<double>& log = logs[i];
        for (std::size_t k = 0; k < log.size(); ++k) {
            if (!std::isfinite(log[k])) {
                flush();
                open = false;
                continue;
            }
            const QPointF at = axes.map(steps[k].n, log[k]);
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
            if (std::isfinite(log[k])) DrawMethodMarker(painter, method, axes.map(steps[k].n, log[k]));
        for (std::size_t k = 0; k < log.size(); ++k) {
            if (log[k] == -INFINITY)
                triangle(painter, {axes.mapX(steps[k].n), axes.frame().bottom()}, true, colour);
            else if (log[k] == INFINITY)
                triangle(painter, {axes.mapX(steps[k].n), axes.frame().top()}, false, colour);
        }
    }
    painter.setClipping(false);

    // The legend in the frame's top right corner.
    const QFontMetrics metrics(font());
    const int line = metrics.height();
    QStringList texts;
    for (const char* t : kLegend) texts << QString::fromUtf8(t);
    if (epsShown) texts << QStringLiteral("eps");
    texts << QString::fromUtf8("f(x_n) = 0 (na dole)");
    int width = 0;
    for (const QString& t : texts) width = std::max(width, metrics.horizontalAdvance(t));
    const QRectF box(axes.frame().right() - width - 36, axes.frame().top() + 6, width + 30,
                     line * texts.size() + 6);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(Qt::gray, 0));
    painter.setBrush(QColor(255, 255, 255, 230));
    painter.drawRect(box);
    for (int i = 0; i < texts.size(); ++i) {
        const double yLine = box.top() + 3 + line * i + line / 2.0;
        const QPointF from(box.left() + 4, yLine), to(box.left() + 20, yLine);
        if (i < 3) {
            painter.setPen(
                QPen(MethodLineColour(kIterationMethods[i]), 1.5, MethodDash(kIterationMethods[i])));
            painter.drawLine(from, to);
            DrawMethodMarker(painter, kIterationMethods[i], (from + to) / 2);
        } else if (epsShown && i == 3) {
            painter.setPen(QPen(Qt::red, 1, Qt::DashLine));
            painter.drawLine(from, to);
        } else {
            triangle(painter, {box.left() + 12, yLine + 4}, true, Qt::gray);
        }
        painter.setPen(Qt::black);
        painter.drawText(QPointF(box.left() + 25, yLine + metrics.ascent() / 2.0 - 1), texts[i]);
    }
}
