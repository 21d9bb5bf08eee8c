#pragma once
// The plot of the test function: the chart with its title, fonts, series,
// axes and axis-label locale. The window shows it, and every saved picture
// and the companion program's plot draw this same chart, so they all show
// the same picture.
#include <QList>
#include <QPointF>

class QChartView;
class QLineSeries;
class QValueAxis;
class QWidget;

struct FunctionChart {
    QChartView* view = nullptr;
    QLineSeries* series = nullptr;
    QValueAxis* axisX = nullptr;
    QValueAxis* axisY = nullptr;
};

// The chart's designed size in pixels.
inline constexpr int kFunctionChartWidth = 793;
inline constexpr int kFunctionChartHeight = 481;

// A chart view of the designed size with an empty series, its axis labels
// written with `decimalSeparator`.
FunctionChart createFunctionChart(char decimalSeparator, QWidget* parent = nullptr);

// Whether a sample can go into the series: Qt Charts cannot draw NaN or an
// infinity and warns once per such value, so they are left out.
bool isDrawableSample(double x, double y);

// Scales the axes to hold every point of the series. With no point to
// scale to (every sample undrawable, or a command that ended before
// plotting) the x axis spans the interval [a, b] and the y axis 0 to 1.
void rescaleFunctionChart(const FunctionChart& chart, double a, double b);

// The samples into the series, the undrawable ones left out, and the axes
// scaled to them.
void plotSamples(const FunctionChart& chart, const QList<QPointF>& samples, double a, double b);
