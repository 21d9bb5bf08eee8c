#pragma once
// The comparison window's plots, drawn on white like the iteration window's:
// f over the interval with every root found marked; |f(x_n)| of every method
// on a logarithmic axis; and the steps of the method chosen in the table
// drawn over f, one step of it picked out.
#include <QWidget>
#include <utility>
#include <vector>

#include "solve/comparison.h"

// What the plots show: the last comparison and the samples of f over its
// interval (a NaN y where f could not be evaluated).
struct ComparisonPicture {
    compare::Comparison comparison;
    std::vector<std::pair<double, double>> samples;
};

// The colour and the dash of a method, by its place in the method table:
// apart in hue and in dash, so that the lines part in grey too.
QColor ComparisonMethodColour(std::size_t tableIndex);
Qt::PenStyle ComparisonMethodDash(std::size_t tableIndex);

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

class StepsPlot : public ComparisonPlot {
    Q_OBJECT
public:
    using ComparisonPlot::ComparisonPlot;
    // The row of the comparison drawn (-1: none) and its step k (1-based).
    void setRow(int row);
    void setIteration(int k);
    int iteration() const { return k_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int row_ = -1;
    int k_ = 1;
};
