/*
 * Builds a chart view laid out like the window's chart and hands it to the caller, already shown.
 * A white, flat QChart with no legend and Polish number labels gets one line series sampled from
 * cos(x) + exp(-x). Both value axes join the chart, and only then does the series, already added,
 * attach to them.
 */
#include "tests/sample_chart.h"

#include <QChart>
#include <QChartView>
#include <QFont>
#include <QLineSeries>
#include <QLocale>
#include <QPalette>
#include <QPen>
#include <QValueAxis>

#include <cmath>

std::unique_ptr<QChartView> makeSampleChart() {
    // Every text uses the same sans-serif face at a pixel size, narrowed to 90% stretch.
    auto font = [](int pixelSize) {
        QFont f(QStringLiteral("Liberation Sans"));
        f.setStyleHint(QFont::SansSerif);
        f.setPixelSize(pixelSize);
        f.setStretch(90);
        return f;
    };

    auto* chart = new QChart();
    chart->setTitle(QStringLiteral("Wykres badanej funkcji f(x)"));
    chart->setTitleFont(font(13));
    chart->legend()->hide();
    chart->setBackgroundBrush(Qt::white);
    chart->setBackgroundRoundness(0);
    chart->setDropShadowEnabled(false);
    chart->setPlotAreaBackgroundVisible(false);
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setLocalizeNumbers(true);  // labels with the Polish decimal comma, as the window shows them
    chart->setLocale(QLocale(QLocale::Polish, QLocale::Poland));

    auto* series = new QLineSeries();
    series->setColor(Qt::red);
    // The pen set after the colour decides the line: green, one pixel wide.
    series->setPen(QPen(QColor(0, 128, 0), 1));
    // 101 points, i = 0 to 100, so x runs from 1 to 1 + 0.03 × 100 = 4, the X axis range.
    for (int i = 0; i <= 100; ++i) {
        const double x = 1 + 0.03 * i;
        series->append(x, std::cos(x) + std::exp(-x));
    }
    chart->addSeries(series);

    auto* axisX = new QValueAxis();
    auto* axisY = new QValueAxis();
    axisX->setRange(1, 4);
    // Seven ticks over 1 to 4 give a label every 0.5; five over −1 to 1 likewise.
    axisX->setTickCount(7);
    axisX->setLabelFormat(QStringLiteral("%.1f"));
    axisY->setRange(-1, 1);
    axisY->setTickCount(5);
    axisY->setLabelFormat(QStringLiteral("%.1f"));
    for (QValueAxis* axis : {axisX, axisY}) {
        axis->setLabelsFont(font(11));
        axis->setMinorTickCount(0);
    }
    chart->addAxis(axisX, Qt::AlignBottom);
    chart->addAxis(axisY, Qt::AlignLeft);
    series->attachAxis(axisX);
    series->attachAxis(axisY);

    // The view takes ownership of the chart.
    auto view = std::make_unique<QChartView>(chart);
    // The window is white, and the chart view takes its background from it.
    QPalette palette = view->palette();
    palette.setColor(QPalette::Window, Qt::white);
    view->setPalette(palette);
    view->setFrameShape(QFrame::NoFrame);
    view->setRenderHint(QPainter::Antialiasing);
    view->resize(793, 481);
    view->show();
    return view;
}
