#pragma once
// |f(x_n)| against n for the three methods together, on a logarithmic axis,
// with eps as a horizontal line. A value of exactly zero has no place on
// that axis: it is marked by a triangle on the bottom edge. Infinite and NaN
// values are drawn in a labelled band above the finite range, never on
// it. When one method runs more than 50 times as long as another, n is
// logarithmic too, so that the short runs are not squeezed against the
// left edge. The legend goes to the corner where it covers no point.
#include <QRectF>
#include <QWidget>
#include <vector>

class IterationRecord;

class ConvergencePlot : public QWidget {
    Q_OBJECT
public:
    ConvergencePlot(const IterationRecord& record, char decimalSeparator, QWidget* parent = nullptr);
    QSize sizeHint() const override { return {520, 300}; }

    // Draws the plot into `area` of any painter (the widget, a report).
    void paint(QPainter& painter, const QRectF& area) const;

    // What the last drawing placed, for the tests: the legend's box, the
    // band of infinite and NaN values (empty when none), whether n was
    // logarithmic, and every point drawn.
    struct Layout {
        QRectF legend;
        QRectF band;
        bool logN = false;
        std::vector<QPointF> points;
        QStringList legendTexts;
    };
    const Layout& lastLayout() const { return layout_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const IterationRecord& record_;
    char separator_;
    mutable Layout layout_;
};
