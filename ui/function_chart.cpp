#include "ui/function_chart.h"

#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QLocale>
#include <QPalette>
#include <QPen>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <limits>

#include "solve/axis_step.h"

namespace {

// Liberation Sans, a little condensed, at the pixel heights of the window's
// "MS Sans Serif".
QFont chartFont(int pixelSize) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setStretch(90);
    return font;
}

const QColor kGreen(0, 128, 0);

// Axis labels with the decimal separator of the number fields.
QLocale chartLocale(char decimalSeparator) {
    QLocale locale = decimalSeparator == ',' ? QLocale(QLocale::Polish, QLocale::Poland) : QLocale::c();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

// The axis from a multiple of `step` at or below `low` to one at or above
// `high`, labelled at every step with as many decimals as the step needs.
// The labels are worked out from the ends, not added up, so 0 shows as 0.
void setAxisRange(QValueAxis* axis, double low, double high, double minimumStep) {
    if (!(high > low)) {
        const double pad = low == 0 ? 1 : std::fabs(low) * 0.1;
        low -= pad;
        high += pad;
    }
    const double step = std::max(minimumStep, niceStep(high - low, 8));
    const double first = std::floor(low / step);
    const double last = std::ceil(high / step);
    const double ticks = last - first + 1;
    // The chart places tick i at min + i · (max − min) / (ticks − 1): near
    // the end of the doubles that product overflows, so only the ends are
    // labelled there.
    if (!std::isfinite(step) || !(step > 0) || !std::isfinite(first * step) || !std::isfinite(last * step) ||
        !std::isfinite((last - first) * step * ticks)) {
        const bool padded = std::isfinite(first * step) && std::isfinite(last * step);
        axis->setRange(padded ? first * step : low, padded ? last * step : high);
        axis->setTickCount(2);
        axis->setLabelFormat(QStringLiteral("%.3g"));
        return;
    }
    axis->setRange(first * step, last * step);
    axis->setTickCount(static_cast<int>(ticks));
    const double magnitude = std::max(std::fabs(first * step), std::fabs(last * step));
    const TickLabelFormat labels = tickLabels(magnitude, step);
    axis->setLabelFormat(QStringLiteral("%.") + QString::number(labels.precision) +
                         QChar::fromLatin1(labels.format));
}

}  // namespace

FunctionChart createFunctionChart(char decimalSeparator, QWidget* parent) {
    FunctionChart made;
    auto* chart = new QChart();
    chart->setTitle(QStringLiteral("Wykres badanej funkcji f(x)"));
    chart->legend()->hide();
    chart->setBackgroundBrush(Qt::white);
    chart->setBackgroundRoundness(0);
    chart->setDropShadowEnabled(false);
    chart->setPlotAreaBackgroundVisible(false);  // the back wall: white and clear
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setLocalizeNumbers(true);
    chart->setLocale(chartLocale(decimalSeparator));
    chart->setTitleFont(chartFont(13));

    made.series = new QLineSeries();
    made.series->setObjectName(QStringLiteral("Series1"));
    made.series->setColor(Qt::red);  // the series colour first, the line pen after it: the line is green
    QPen pen(kGreen);
    pen.setWidth(1);
    made.series->setPen(pen);
    made.series->setPointsVisible(false);
    chart->addSeries(made.series);

    made.axisX = new QValueAxis();
    made.axisY = new QValueAxis();
    for (QValueAxis* axis : {made.axisX, made.axisY}) {
        axis->setLabelsFont(chartFont(11));
        axis->setMinorTickCount(0);
    }
    chart->addAxis(made.axisX, Qt::AlignBottom);
    chart->addAxis(made.axisY, Qt::AlignLeft);
    made.series->attachAxis(made.axisX);
    made.series->attachAxis(made.axisY);
    setAxisRange(made.axisX, 0, 1, 0);
    setAxisRange(made.axisY, 0, 1, 0);

    made.view = new QChartView(chart, parent);
    made.view->resize(kFunctionChartWidth, kFunctionChartHeight);
    made.view->setFrameShape(QFrame::NoFrame);
    made.view->setRenderHint(QPainter::Antialiasing);
    // White around the chart as in the white window, also without one.
    QPalette palette = made.view->palette();
    palette.setColor(QPalette::Window, Qt::white);
    made.view->setPalette(palette);
    return made;
}

bool isDrawableSample(double x, double y) { return std::isfinite(x) && std::isfinite(y); }

void rescaleFunctionChart(const FunctionChart& chart, double a, double b) {
    double xLow = std::numeric_limits<double>::infinity(), xHigh = -xLow;
    double yLow = xLow, yHigh = -xLow;
    for (const QPointF& point : chart.series->points()) {
        if (!isDrawableSample(point.x(), point.y())) continue;
        xLow = std::min(xLow, point.x());
        xHigh = std::max(xHigh, point.x());
        yLow = std::min(yLow, point.y());
        yHigh = std::max(yHigh, point.y());
    }
    if (xLow > xHigh) {  // nothing to scale to: the interval, and y from 0 to 1
        setAxisRange(chart.axisX, std::min(a, b), std::max(a, b), 0);
        setAxisRange(chart.axisY, 0, 1, 0.1);
        return;
    }
    setAxisRange(chart.axisX, xLow, xHigh, 0);
    setAxisRange(chart.axisY, yLow, yHigh, 0.1);  // the left axis never labels finer than 0.1
}

void plotSamples(const FunctionChart& chart, const QList<QPointF>& samples, double a, double b) {
    QList<QPointF> drawable;
    drawable.reserve(samples.size());
    for (const QPointF& sample : samples)
        if (isDrawableSample(sample.x(), sample.y())) drawable.append(sample);
    chart.series->replace(drawable);
    rescaleFunctionChart(chart, a, b);
}
