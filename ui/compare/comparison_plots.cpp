#include "ui/compare/comparison_plots.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "platform/number_text.h"
#include "ui/iterations/plot_axes.h"

namespace {

// The frame of a plot of f: the interval, widened to the roots found near
// it, and the range of the samples there.
struct FunctionFrame {
    AxisSpan x, y;
};

FunctionFrame functionFrame(const ComparisonPicture& picture, double extraLow, double extraHigh) {
    const compare::ComparisonProblem& p = picture.comparison.problem;
    const AxisSpan x = paddedSpan(std::min(p.a, extraLow), std::max(p.b, extraHigh), 0.02);
    double low = INFINITY, high = -INFINITY;
    for (const auto& [sx, sy] : picture.samples)
        if (std::isfinite(sy) && sx >= x.low && sx <= x.high) {
            low = std::min(low, sy);
            high = std::max(high, sy);
        }
    if (!(low <= high)) low = -1, high = 1;
    low = std::min(low, 0.0);  // the axis y = 0, where the roots are, in view
    high = std::max(high, 0.0);
    return {x, paddedSpan(low, high)};
}

void drawCurve(QPainter& painter, const PlotAxes& axes, const ComparisonPicture& picture) {
    QPainterPath path;
    bool open = false;
    for (const auto& [x, y] : picture.samples) {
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
    painter.drawLine(QPointF(axes.frame().left(), axes.mapY(0)), QPointF(axes.frame().right(), axes.mapY(0)));
}

void drawLegend(QPainter& painter, const QRectF& frame, const QFont& font,
                const std::vector<std::pair<QString, std::size_t>>& entries) {
    if (entries.empty()) return;
    const QFontMetrics metrics(font);
    const int line = metrics.height();
    int width = 0;
    for (const auto& e : entries) width = std::max(width, metrics.horizontalAdvance(e.first));
    const QRectF box(frame.right() - width - 44, frame.top() + 6, width + 38,
                     line * static_cast<double>(entries.size()) + 6);
    painter.setPen(QPen(Qt::gray, 0));
    painter.setBrush(QColor(255, 255, 255, 230));
    painter.drawRect(box);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const double y = box.top() + 3 + line * static_cast<double>(i) + line / 2.0;
        const std::size_t index = entries[i].second;
        painter.setPen(QPen(ComparisonMethodColour(index), 2, ComparisonMethodDash(index)));
        painter.drawLine(QPointF(box.left() + 4, y), QPointF(box.left() + 28, y));
        painter.setPen(Qt::black);
        painter.drawText(QPointF(box.left() + 33, y + metrics.ascent() / 2.0 - 1), entries[i].first);
    }
}

std::size_t tableIndex(const compare::MethodRow& row) { return roots::methodIndex(*row.method); }

}  // namespace

QColor ComparisonMethodColour(std::size_t tableIndex) {
    static const QColor colours[] = {
        QColor(196, 160, 0), QColor(0, 140, 0),   QColor(40, 40, 40),  QColor(0, 90, 200),
        QColor(200, 0, 0),   QColor(150, 0, 170), QColor(0, 150, 160), QColor(230, 110, 0),
        QColor(120, 70, 20), QColor(220, 0, 130),
    };
    return colours[tableIndex % std::size(colours)];
}

Qt::PenStyle ComparisonMethodDash(std::size_t tableIndex) {
    static const Qt::PenStyle dashes[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                          Qt::DashDotDotLine};
    return dashes[tableIndex % std::size(dashes)];
}

ComparisonPlot::ComparisonPlot(char decimalSeparator, QWidget* parent)
    : QWidget(parent), separator_(decimalSeparator) {
    setMinimumSize(320, 200);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    setPalette(palette);
}

void ComparisonPlot::setPicture(const ComparisonPicture* picture) {
    picture_ = picture;
    update();
}

// f with the root of every method that found one, marked in its colour.
void RootsPlot::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!picture_) return;
    const compare::Comparison& c = picture_->comparison;
    const double width = c.problem.b - c.problem.a;
    double low = c.problem.a, high = c.problem.b;
    for (const compare::MethodRow& row : c.rows)
        if (row.end == compare::RowEnd::Converged && row.outcome.x >= c.problem.a - width &&
            row.outcome.x <= c.problem.b + width) {
            low = std::min(low, row.outcome.x);
            high = std::max(high, row.outcome.x);
        }
    const FunctionFrame frame = functionFrame(*picture_, low, high);
    const PlotAxes axes(rect(), frame.x, frame.y, QStringLiteral("f(x) i znalezione miejsca zerowe"));
    axes.draw(painter, separator_);
    painter.setClipRect(axes.frame());
    painter.setRenderHint(QPainter::Antialiasing);
    drawCurve(painter, axes, *picture_);
    std::vector<std::pair<QString, std::size_t>> legend;
    int stack = 0;
    for (const compare::MethodRow& row : c.rows) {
        if (row.end != compare::RowEnd::Converged) continue;
        const std::size_t index = tableIndex(row);
        // marks of equal roots stand one above the other
        const QPointF at = axes.map(row.outcome.x, 0) + QPointF(0, -7.0 * (stack++ % 5));
        painter.setPen(QPen(ComparisonMethodColour(index).darker(130), 1));
        painter.setBrush(ComparisonMethodColour(index));
        painter.drawEllipse(at, 4, 4);
        legend.emplace_back(QString::fromUtf8(row.method->titleBesideOthers()), index);
    }
    painter.setClipping(false);
    drawLegend(painter, axes.frame(), font(), legend);
}

// log10 |f(x_n)| against n for every method, eps as a dashed red line.
void ResidualsPlot::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!picture_) return;
    const compare::Comparison& c = picture_->comparison;
    double low = INFINITY, high = -INFINITY;
    std::size_t longest = 2;
    for (const compare::MethodRow& row : c.rows) {
        longest = std::max(longest, row.steps.size());
        for (const IterationStep& s : row.steps) {
            const long double v = std::fabs(s.fx);
            if (v == 0 || !std::isfinite(v)) continue;
            const double l = static_cast<double>(std::log10(v));
            low = std::min(low, l);
            high = std::max(high, l);
        }
    }
    const double eps = std::fabs(c.problem.eps);
    if (eps > 0 && std::isfinite(eps)) {
        low = std::min(low, std::log10(eps));
        high = std::max(high, std::log10(eps));
    }
    if (!(low <= high)) low = -1, high = 1;
    AxisSpan y{std::floor(low), std::ceil(high), true};
    if (y.high - y.low < 1) y.high = y.low + 1;
    const PlotAxes axes(rect(), {1, static_cast<double>(longest), false}, y,
                        QStringLiteral("|f(x_n)| w kolejnych iteracjach"));
    axes.draw(painter, separator_);
    painter.setClipRect(axes.frame().adjusted(-4, -4, 4, 4));
    if (eps > 0 && std::isfinite(eps)) {
        painter.setPen(QPen(Qt::red, 1, Qt::DashLine));
        const double py = axes.mapY(std::log10(eps));
        painter.drawLine(QPointF(axes.frame().left(), py), QPointF(axes.frame().right(), py));
    }
    painter.setRenderHint(QPainter::Antialiasing);
    std::vector<std::pair<QString, std::size_t>> legend;
    for (const compare::MethodRow& row : c.rows) {
        if (row.steps.empty()) continue;
        const std::size_t index = tableIndex(row);
        QPen pen(ComparisonMethodColour(index), 1.5, ComparisonMethodDash(index));
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        QPainterPath path;
        bool open = false;
        // thousands of steps: at most one point per pixel column
        double lastX = -INFINITY;
        for (const IterationStep& s : row.steps) {
            const long double v = std::fabs(s.fx);
            // an exact zero sits on the bottom edge
            const double l = v == 0 ? y.low : std::isfinite(v) ? static_cast<double>(std::log10(v)) : NAN;
            if (!std::isfinite(l)) {
                open = false;
                continue;
            }
            const QPointF at = axes.map(s.n, l);
            if (open && at.x() - lastX < 0.5 && &s != &row.steps.back()) continue;
            if (open)
                path.lineTo(at);
            else
                path.moveTo(at);
            open = true;
            lastX = at.x();
        }
        painter.drawPath(path);
        legend.emplace_back(QString::fromUtf8(row.method->titleBesideOthers()), index);
    }
    painter.setClipping(false);
    drawLegend(painter, axes.frame(), font(), legend);
}
