/*
 * Renders one chart widget into several paint devices through drawChart, so the SVG, PDF and image
 * outputs share the widget's own painting and on-screen layout. Each byte-producing function
 * writes into an in-memory QBuffer. chartPicture picks the format and hands the metafile to
 * chart_export; saveChartPicture passes the bytes to WriteFileSafely. chartMimeData bundles the
 * bitmap and SVG forms for the clipboard.
 */
#include "ui/chart_picture.h"

#include "platform/safe_file.h"
#include "ui/chart_export.h"
#include "wmf/metafile_header.h"

#include <QBuffer>
#include <QChart>
#include <QChartView>
#include <QMimeData>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <QWidget>

#include <cmath>
#include <stdexcept>

namespace {

constexpr int kPixelsPerInch = 96;
constexpr int kImageScale = 2;

QString chartTitle(QWidget* chart) {
    auto* view = qobject_cast<QChartView*>(chart);
    // Only a QChartView holding a chart has a title; any other widget yields an empty one.
    return view && view->chart() ? view->chart()->title() : QString();
}

// The chart draws itself as it does on screen, into any paint device.
void drawChart(QWidget* chart, QPaintDevice& device) {
    QPainter painter;
    // A device that cannot be painted on throws, instead of leaving empty bytes to be returned as
    // a picture.
    if (!painter.begin(&device)) throw std::runtime_error("Cannot draw the chart's picture");
    chart->render(&painter, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    painter.end();
}

}  // namespace

QByteArray chartSvg(QWidget* chart) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(chart->size());
    // The view box equals the size in pixels, so one SVG unit is one widget pixel.
    svg.setViewBox(QRect(QPoint(), chart->size()));
    svg.setResolution(kPixelsPerInch);
    svg.setTitle(chartTitle(chart));
    svg.setDescription(QStringLiteral("rownania"));
    drawChart(chart, svg);
    return bytes;
}

QByteArray chartPdf(QWidget* chart) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&buffer);
        pdf.setResolution(kPixelsPerInch);
        // Points are 1/72 inch, so at 96 pixels to the inch a 640×480 chart becomes a 480×360
        // point page.
        const QSizeF points = QSizeF(chart->size()) * 72.0 / kPixelsPerInch;
        pdf.setPageLayout(QPageLayout(QPageSize(points, QPageSize::Point, QString(), QPageSize::ExactMatch),
                                      QPageLayout::Portrait, QMarginsF()));
        pdf.setTitle(chartTitle(chart));
        pdf.setCreator(QStringLiteral("rownania"));
        drawChart(chart, pdf);
    }  // the writer finishes the document when it goes
    return bytes;
}

QImage chartImage(QWidget* chart) {
    QImage image(chart->size() * kImageScale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(kImageScale);
    // 96 × 2 = 192 dots per inch, divided by 0.0254 metres per inch and rounded, gives 7559 dots
    // per metre.
    const int dotsPerMetre = static_cast<int>(std::lround(kPixelsPerInch * kImageScale / 0.0254));
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    // A new QImage holds undefined pixels; filling with white first keeps them out wherever the
    // chart paints nothing.
    image.fill(Qt::white);
    drawChart(chart, image);
    return image;
}

QByteArray chartPng(QWidget* chart) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!chartImage(chart).save(&buffer, "PNG"))
        throw std::runtime_error("Cannot make the chart's PNG picture");
    return bytes;
}

QByteArray chartPicture(QWidget* chart, PictureFormat format, const ScreenResolution& screen) {
    switch (format) {
        case PictureFormat::Svg:
            return chartSvg(chart);
        case PictureFormat::Pdf:
            return chartPdf(chart);
        case PictureFormat::Png:
            return chartPng(chart);
        case PictureFormat::Wmf:
            return chartMetafile(chart, screen);
    }
    // Each listed format returns above, so only a value outside the enum's listed members gets
    // here.
    throw std::logic_error("unknown picture format");
}

void saveChartPicture(QWidget* chart, const QString& fileName, PictureFormat format,
                      const ScreenResolution& screen) {
    WriteFileSafely(fileName, chartPicture(chart, format, screen));
}

QMimeData* chartMimeData(QWidget* chart) {
    auto* data = new QMimeData();
    data->setImageData(chartImage(chart));
    // The bitmap goes in as image data, and the SVG bytes ride alongside under their own MIME
    // type.
    data->setData(QStringLiteral("image/svg+xml"), chartSvg(chart));
    return data;
}
