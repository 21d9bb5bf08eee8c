#pragma once
// A paint device that records what is painted on it as a Windows metafile.
//
// Paint on it with QPainter (a widget renders itself with QWidget::render),
// then take the file with placeableMetafile(). The device measures in the
// pixels of the thing drawn on it; the file's logical units are an eighth of
// such a pixel, so curves keep their sub-pixel positions when the picture is
// scaled up.
//
// What it records: the placeable header and a standard (16-bit) metafile in
// the anisotropic mapping mode; lines and open curves as polylines (single
// segments as a move and a line to, which every player draws), filled shapes
// as polygons and rectangles with their pens and brushes, text in code page
// 1250 with its font (without the clip when the clip cuts nothing of it, so
// a player with wider glyphs shows it whole), rectangular clips, and
// pictures that arrive as pixels as 24-bit bitmaps. Every object is deleted
// before the end record.
// What it does not: enhanced metafiles, transparency (colours are laid over
// white), gradients and textures (their average colour), clip paths other
// than rectangles, and Bezier records (curves are flattened first).
//
// This folder needs Qt's GUI module and nothing else of the program.
#include <QByteArray>
#include <QPaintDevice>
#include <QSize>

#include <memory>

class MetafilePaintEngine;
struct MetafileExtent;

class MetafileDevice : public QPaintDevice {
public:
    static constexpr int kUnitsPerPixel = 8;

    // A picture of `pixelSize` pixels, for contents laid out at the given
    // logical resolution (that of the screen the contents come from). The
    // logical window is the nominal size: one pixel less each way, at least
    // one pixel.
    explicit MetafileDevice(QSize pixelSize, int logicalDpiX = 96, int logicalDpiY = 96);
    ~MetafileDevice() override;

    QPaintEngine* paintEngine() const override;

    // Ends the recording and returns the whole file: the placeable header
    // with the extent's bounding box, the metafile header and the records.
    QByteArray placeableMetafile(const MetafileExtent& extent);

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    QSize size_;
    int dpiX_;
    int dpiY_;
    std::unique_ptr<MetafilePaintEngine> engine_;
};
