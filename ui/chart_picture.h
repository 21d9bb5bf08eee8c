#pragma once
// The chart as a picture in every format a handout needs. One drawing, many
// outputs: the chart (the chart view) draws itself over its whole client
// rectangle, with the same layout as on screen, into an SVG generator, a
// PDF writer, an image or the metafile device. SVG, PDF and the metafile
// stay vector drawings (lines, text); no bitmap stands in for the chart.
#include <QByteArray>
#include <QImage>
#include <QString>

#include "ui/picture_format.h"

class QMimeData;
class QWidget;
struct ScreenResolution;

// SVG at the chart's size in pixels, 96 to the inch.
QByteArray chartSvg(QWidget* chart);
// PDF: one page of the chart's size at 96 pixels to the inch, titled with
// the chart's title.
QByteArray chartPdf(QWidget* chart);
// The chart at twice its size, marked 192 pixels to the inch so that it
// prints at the chart's size, sharp.
QImage chartImage(QWidget* chart);
QByteArray chartPng(QWidget* chart);

// The file's bytes in `format`; the metafile as "Zapisz Wykres" writes it,
// sized with `screen`.
QByteArray chartPicture(QWidget* chart, PictureFormat format, const ScreenResolution& screen);

// Writes the picture as the file `fileName`, safely (see WriteFileSafely):
// a failed write leaves an earlier file intact and throws.
void saveChartPicture(QWidget* chart, const QString& fileName, PictureFormat format,
                      const ScreenResolution& screen);

// For the clipboard: the image, and the SVG as "image/svg+xml".
QMimeData* chartMimeData(QWidget* chart);
