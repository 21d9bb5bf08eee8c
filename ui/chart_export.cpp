/*
 * Records the chart as a placeable Windows metafile. chartMetafile renders the widget into a
 * MetafileDevice, then takes the device's bytes headed by an extent from metafileExtent, built
 * from the widget's pixel size and the screen's physical and pixel size. The save functions settle
 * on a file name and a screen resolution and hand the bytes to WriteFileSafely.
 */
#include "ui/chart_export.h"

#include "platform/file_errors.h"
#include "platform/picture_save_dialog.h"
#include "platform/safe_file.h"
#include "wmf/metafile_device.h"
#include "wmf/metafile_header.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QWidget>

#include <stdexcept>

bool saveChartWithDialog(QWidget* chart, PictureSaveDialog& dialog) {
    const std::optional<QString> fileName = dialog.execute();
    // A cancelled dialog yields no name, so nothing is rendered or written.
    if (!fileName) return false;
    saveChartAsMetafile(chart, *fileName);
    return true;
}

ScreenResolution screenResolutionOf(const QWidget* widget) {
    const QScreen* screen = widget ? widget->screen() : nullptr;
    if (!screen) screen = QGuiApplication::primaryScreen();
    // When Qt reports no screen at all, a value-initialised ScreenResolution is returned.
    if (!screen) return {};
    return {screen->physicalSize().width(), screen->physicalSize().height(), screen->geometry().width(),
            screen->geometry().height()};
}

QByteArray chartMetafile(QWidget* chart, const ScreenResolution& screen) {
    const QSize size = chart->size();
    MetafileDevice device(size, chart->logicalDpiX(), chart->logicalDpiY());
    QPainter painter;
    if (!painter.begin(&device)) throw std::runtime_error("Cannot record the chart's picture");
    chart->render(&painter, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    // The recording is finished before the device is asked for its bytes.
    painter.end();
    return device.placeableMetafile(metafileExtent(size.width(), size.height(), screen));
}

void saveChartAsMetafile(QWidget* chart, const QString& fileName) {
    saveChartAsMetafile(chart, fileName, screenResolutionOf(chart));
}

// The picture is written safely: a failure part way leaves an earlier file
// of that name untouched and no partial file behind.
void saveChartAsMetafile(QWidget* chart, const QString& fileName, const ScreenResolution& screen) {
    WriteFileSafely(fileName, chartMetafile(chart, screen));
}
