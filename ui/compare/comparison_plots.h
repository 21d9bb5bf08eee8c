#pragma once
// The comparison window's plots, drawn on white like the iteration window's
// and in the same method colours, dashes and markers: f over the interval
// with every root found marked on the axis, and |f(x_n)| of every method on
// a logarithmic axis with eps. The chosen method's steps are drawn by the
// iteration window's step picture.
#include <QColor>
#include <QRectF>
#include <QString>
#include <QWidget>
#include <optional>
#include <utility>
#include <vector>

#include "solve/basins.h"
#include "solve/comparison.h"
#include "solve/rule_comparison.h"

class QPainter;
class QFont;

// The legend under a basins strip, laid out in lines: its title, then a
// coloured square and a text for every root reached inside [a, b], for
// those outside it together and for no convergence. An entry is never split; a line breaks before an entry
// that would pass the right edge, so every entry lies inside the width given (one wider than that alone on a
// line of its own).
struct BasinsLegend {
    struct Entry {
        QColor colour;  // invalid for the title
        QString text;
        QRectF box;  // the square and the text together
    };
    std::vector<Entry> entries;  // the title first
    double height = 0;
};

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
    // The basins legend of the last drawing, in the widget's coordinates
    // (no entries when the picture had no basins).
    const BasinsLegend& lastBasinsLegend() const { return legend_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    BasinsLegend legend_;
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
// the bottom of the area for the basins strip and its legend, which takes
// the area's width in as many lines as it needs, when the picture has
// basins; it returns that legend as drawn.
// With hideRootDigits (the student's version) the basins' legend numbers
// the roots instead of giving their digits.
BasinsLegend paintRootsPlot(QPainter& painter, const QRectF& area, const ComparisonPicture& picture,
                            char decimalSeparator, bool hideRootDigits = false);
// The basins strip alone: each start's colour, [a, b] of the basins
// spanning the width of `strip`.
void paintBasinsStrip(QPainter& painter, const QRectF& strip, const compare::Basins& basins);
// The legend of `basins` laid out from the top left of `area`, within its
// width, in the metrics of `font`.
BasinsLegend layOutBasinsLegend(const QFont& font, const compare::Basins& basins, char decimalSeparator,
                                bool hideRootDigits, const QRectF& area);
void paintBasinsLegend(QPainter& painter, const BasinsLegend& legend);
// The colours of a basins strip: the i-th root inside [a, b] (i from 0)
// and no convergence (kNoRoot).
QColor basinColour(int root);
// Roots outside [a, b], which starts near a flat part of f are thrown to,
// share one colour.
extern const QColor kOutsideColour;
// The colour of `basins.roots[root]` on the strip: the roots inside [a, b]
// each the next of basinColour's, those outside kOutsideColour; kNoRoot's
// for kNoRoot.
QColor rootColour(const compare::Basins& basins, int root);
void paintResidualsPlot(QPainter& painter, const QRectF& area, const ComparisonPicture& picture,
                        char decimalSeparator);
