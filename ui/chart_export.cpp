#include "chart_export.h"

#include "file_errors.h"
#include "metafile_device.h"
#include "metafile_header.h"
#include "picture_save_dialog.h"

#include <QGuiApplication>
#include <QPainter>
#include <QSaveFile>
#include <QScreen>
#include <QWidget>

#include <cerrno>
#include <stdexcept>

bool SaveChartWithDialog(QWidget* chart, PictureSaveDialog& dialog)
{
    const std::optional<QString> fileName = dialog.execute();
    if (!fileName)
        return false;
    SaveChartAsMetafile(chart, *fileName);
    return true;
}

ScreenResolution ScreenResolutionOf(const QWidget* widget)
{
    const QScreen* screen = widget ? widget->screen() : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    return {screen->physicalSize().width(), screen->physicalSize().height(),
            screen->geometry().width(), screen->geometry().height()};
}

QByteArray ChartMetafile(QWidget* chart, const ScreenResolution& screen)
{
    const QSize size = chart->size();
    MetafileDevice device(size, chart->logicalDpiX(), chart->logicalDpiY());
    QPainter painter;
    if (!painter.begin(&device))
        throw std::runtime_error("Cannot record the chart's picture");
    chart->render(&painter, QPoint(), QRegion(),
                  QWidget::DrawWindowBackground | QWidget::DrawChildren);
    painter.end();
    return device.placeableMetafile(metafileExtent(size.width(), size.height(), screen));
}

void SaveChartAsMetafile(QWidget* chart, const QString& fileName)
{
    SaveChartAsMetafile(chart, fileName, ScreenResolutionOf(chart));
}

// The picture goes to a temporary file beside the target, which takes the
// target's place only once it is complete: a failure part way leaves an
// earlier file of that name untouched and no partial file behind.
void SaveChartAsMetafile(QWidget* chart, const QString& fileName, const ScreenResolution& screen)
{
    const QByteArray picture = ChartMetafile(chart, screen);

    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw FileCreateError(fileName);
    // commit() of Qt 6.4 misses a write that fails while its buffer is
    // flushed (a disk that fills up part way): flush first and check. Such
    // a short write also leaves Qt without the system's reason, so it is
    // taken from errno.
    errno = 0;
    if (file.write(picture) != picture.size() || !file.flush()) {
        const QString reason = errno != 0 ? qt_error_string(errno) : file.errorString();
        file.cancelWriting();
        file.commit();  // removes the temporary file
        throw std::runtime_error(("Cannot write file " + fileName + ": " + reason).toStdString());
    }
    if (!file.commit())
        throw std::runtime_error(("Cannot write file " + fileName + ": " + file.errorString()).toStdString());
}
