#pragma once
// The paint engine behind MetafileDevice: it turns what QPainter draws into
// Windows metafile records. It declares every paint-engine feature, so that
// QPainter hands over lines, paths, text and images as they are instead of
// rendering them into pixmaps first.
#include "wmf/wmf_records.h"

#include <QBrush>
#include <QFont>
#include <QPaintEngine>
#include <QPen>
#include <QRectF>
#include <QTransform>

#include <optional>

class MetafilePaintEngine : public QPaintEngine {
public:
    // `unitsPerPixel` logical units of the file for each device pixel; the
    // logical window starts at 0, 0 and spans `windowExt` units.
    MetafilePaintEngine(int unitsPerPixel, wmf::Point windowExt);

    bool begin(QPaintDevice* device) override;
    bool end() override;
    void updateState(const QPaintEngineState& state) override;

    using QPaintEngine::drawLines;
    using QPaintEngine::drawPolygon;
    using QPaintEngine::drawRects;
    void drawLines(const QLineF* lines, int lineCount) override;
    void drawRects(const QRectF* rects, int rectCount) override;
    void drawPolygon(const QPointF* points, int pointCount, PolygonDrawMode mode) override;
    void drawPath(const QPainterPath& path) override;
    void drawTextItem(const QPointF& p, const QTextItem& textItem) override;
    void drawPixmap(const QRectF& r, const QPixmap& pm, const QRectF& sr) override;
    void drawImage(const QRectF& r, const QImage& image, const QRectF& sr,
                   Qt::ImageConversionFlags flags = Qt::AutoColor) override;
    Type type() const override { return User; }

    // Closes the records; painting afterwards records nothing.
    void finish();
    const wmf::Recorder& records() const { return recorder_; }

private:
    bool penVisible() const;
    bool brushVisible() const;
    bool clippedAway() const;
    void applyPen(bool visible);
    void applyBrush(bool visible);
    void applyClip();
    wmf::Point logical(const QPointF& devicePoint) const;
    std::vector<wmf::Point> logicalPolygon(const QPolygonF& devicePolygon) const;
    void strokeDevicePolyline(const QPolygonF& devicePolyline);
    void fillDevicePolygons(const QList<QPolygonF>& polygons, Qt::FillRule rule, bool withPen);

    int unitsPerPixel_;
    wmf::Recorder recorder_;
    QPaintDevice* device_ = nullptr;

    QTransform transform_;
    QPen pen_;
    QBrush brush_;
    QFont font_;
    qreal opacity_ = 1;
    std::optional<QRectF> clip_;  // in device pixels
    bool clipEnabled_ = false;
};
