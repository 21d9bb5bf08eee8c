#pragma once
// The comparison window's plots, drawn on white like the iteration window's
// and in the same method colours, dashes and markers: f over the interval
// with every root found marked on the axis, and |f(x_n)| of every method on
// a logarithmic axis with eps. The chosen method's steps are drawn by the
// iteration window's step picture.
#include <QWidget>
#include <utility>
#include <vector>

#include "solve/comparison.h"

class QPainter;

// What the plots show: the last comparison and the samples of f over its
// interval (a NaN y where f could not be evaluated).
struct ComparisonPicture {
    compare::Comparison comparison;
    std::vector<std::pair<double, double>> samples;
};

class ComparisonPlot : public QWidget {
    Q_OBJECT
public:
    ComparisonPlot(char decimalSeparator, QWidget* parent);
    void setPicture(const ComparisonPicture* picture);
    QSize sizeHint() const override { return {520, 320}; }

protected:
    const ComparisonPicture* picture_ = nullptr;
    char separator_;
};

class RootsPlot : public ComparisonPlot {
    Q_OBJECT
public:
    using ComparisonPlot::ComparisonPlot;

protected:
    void paintEvent(QPaintEvent* event) override;
};

class ResidualsPlot : public ComparisonPlot {
    Q_OBJECT
public:
    using ComparisonPlot::ComparisonPlot;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// f at 1201 points over [a, b] widened by twice its width on each side, a
// NaN y where f could not be evaluated; the math library's reports are
// counted away, never shown.
std::vector<std::pair<double, double>> sampleComparisonFunction(const expr::Program& program, std::int32_t p,
                                                                double a, double b);

// The two plots drawn into `area` of any painter (the window, the PDF
// handout), with the painter's font.
void paintRootsPlot(QPainter& painter, const QRectF& area, const ComparisonPicture& picture,
                    char decimalSeparator);
void paintResidualsPlot(QPainter& painter, const QRectF& area, const ComparisonPicture& picture,
                        char decimalSeparator);
