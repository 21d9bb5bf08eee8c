#pragma once
// The frame, ticks and labels shared by the iteration window's two plots:
// data coordinates mapped onto a rectangle of the widget, linear on both
// axes (the convergence plot passes log10 values for a logarithmic axis).
#include <QRectF>
#include <QString>
#include <utility>
#include <vector>

class QPainter;

// The iteration plots may shrink this far, so that a window fits a small or
// strongly scaled screen.
inline constexpr int kPlotMinimumHeight = 130;

struct AxisSpan {
    // Braced like the plain struct it was: {low, high}, {low, high, log}.
    AxisSpan(double low_ = 0, double high_ = 1, bool log10Labels_ = false, bool integer_ = false,
             QString title_ = {})
        : low(low_), high(high_), log10Labels(log10Labels_), integer(integer_), title(std::move(title_)) {}

    double low = 0, high = 1;
    bool log10Labels = false;  // values are decimal logarithms: label 10^v
    bool integer = false;      // ticks only at whole numbers (counts)
    QString title;             // written beside the axis when not empty
};

class PlotAxes {
public:
    // `area` is the whole picture; the axes leave room for their labels, the
    // title, and `band` pixels between the title and the frame.
    PlotAxes(const QRectF& area, AxisSpan x, AxisSpan y, const QString& title, double band = 0);

    const QRectF& frame() const { return frame_; }
    QPointF map(double x, double y) const;
    double mapX(double x) const;
    double mapY(double y) const;

    // Frame, grid, ticks and labels, the numbers with the given separator.
    void draw(QPainter& painter, char decimalSeparator) const;

private:
    QRectF frame_;
    QRectF titleBox_;
    AxisSpan x_, y_;
    QString title_;
};

// low..high widened to a little more than the values it holds; a span of
// nothing or of non-finite values becomes a usable one.
AxisSpan paddedSpan(double low, double high, double fraction = 0.05);

// Where a legend of `size` goes inside `frame`: the corner, or else the
// middle of an edge (6 pixels in), that covers the fewest of `points`; the
// top right corner on a tie.
QRectF placeLegend(const QRectF& frame, const QSizeF& size, const std::vector<QPointF>& points);
