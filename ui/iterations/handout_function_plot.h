#pragma once
// The handouts' plot of f over [a, b]: the samples as a line, the x axis,
// axis titles, and each method's root marked on the axis with the method's
// marker and named in a legend.
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <vector>

class QPainter;

struct MarkedRoot {
    std::size_t method;  // the method's position in the method table (its colour and marker)
    QString name;        // in the legend
    double x;
};

void paintFunctionPlot(QPainter& painter, const QRectF& area, const QList<QPointF>& samples, double a,
                       double b, const std::vector<MarkedRoot>& roots, const QString& title,
                       char decimalSeparator);
