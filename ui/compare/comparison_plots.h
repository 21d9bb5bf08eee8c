#pragma once
// The comparison window's plots, drawn on white like the iteration window's
// and in the same method colours, dashes and markers: f over the interval
// with every root found marked on the axis, and |f(x_n)| of every method on
// a logarithmic axis with eps. The chosen method's steps are drawn by the
// iteration window's step picture.
#include <QWidget>
#include <optional>
#include <utility>
#include <vector>

#include "solve/basins.h"
#include "solve/comparison.h"
#include "solve/rule_comparison.h"

class QPainter;
class QColor;
class QFont;

// What the plots show: the last comparison and the samples of f over its
// interval (a NaN y where f could not be evaluated); Newton's basins on the
// interval, drawn as a strip under f where there are any; the chosen
// method under every stopping rule, where that was asked for.
struct ComparisonPicture {
    compare::Comparison comparison;
    std::vector<std::pair<double, double>> samples;
    compare::Basins basins;
    std::optional<compare::RuleComparison> rules;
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
// handout, a saved picture), with the painter's font. The plot of f keeps
// the bottom of the area for the basins strip when the picture has one.
// With hideRootDigits (the student's version) the basins' legend numbers
// the roots instead of giving their digits.
void paintRootsPlot(QPainter& painter, const QRectF& area, const ComparisonPicture& picture,
                    char decimalSeparator, bool hideRootDigits = false);
// The basins strip alone: each start's colour, [a, b] of the basins
// spanning the width of `strip`, and a line of legend under it.
void paintBasinsStrip(QPainter& painter, const QRectF& strip, const compare::Basins& basins,
                      char decimalSeparator, bool hideRootDigits = false);
// The height the strip and its legend take with the painter's font.
double basinsStripHeight(const QFont& font);
// The colour of root i of a basins strip, and of no convergence.
QColor basinColour(int root);
void paintResidualsPlot(QPainter& painter, const QRectF& area, const ComparisonPicture& picture,
                        char decimalSeparator);
