#pragma once
// |f(x_n)| against n for the three methods together, on a logarithmic axis,
// with eps as a horizontal line. A value of exactly zero has no place on
// that axis: it is marked by a triangle on the bottom edge; an infinite or
// NaN value by one on the top edge.
#include <QWidget>

class IterationRecord;

class ConvergencePlot : public QWidget {
    Q_OBJECT
public:
    ConvergencePlot(const IterationRecord& record, char decimalSeparator, QWidget* parent = nullptr);
    QSize sizeHint() const override { return {520, 300}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const IterationRecord& record_;
    char separator_;
};
