/*
 * Turns QPainter's drawing calls into metafile records through a wmf::Recorder. updateState keeps
 * its own copy of the pen, brush, font, opacity, transform and a rectangular clip in device
 * pixels. Each draw call maps its geometry to device pixels and cuts it at a square that keeps the
 * logical coordinates within 16 bits. It then scales it by unitsPerPixel_ and sets the recorder's
 * clip, pen, brush or font just before the record that uses them. Invisible pens and brushes
 * become null objects, and colours are mixed with white by alpha and opacity. Once the recording
 * is finished, begin fails and every draw call returns without recording.
 */
#include "wmf/metafile_engine.h"

#include "wmf/wmf_text.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QGradient>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>
#include <QTextItem>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Device coordinates beyond this (in logical units) do not fit the 16-bit
// fields once scaled; shapes are cut at this square instead of having their
// points pushed onto it, which would bend lines.
constexpr double kLogicalLimit = 32000.0;

std::int16_t toInt16(double v) { return std::int16_t(std::clamp(std::lround(v), -32768L, 32767L)); }

bool finite(const QPointF& p) { return std::isfinite(p.x()) && std::isfinite(p.y()); }

// Liang-Barsky: cuts the segment to the square [-lim, lim]^2; false when
// nothing of it is inside.
bool clipSegment(QPointF& a, QPointF& b, double lim) {
    if (!finite(a) || !finite(b)) return false;
    const QPointF d = b - a;
    // The terms for the left, right, top and bottom edges: the point a + t·d is inside edge i when
    // t·p[i] <= q[i].
    const double p[4] = {-d.x(), d.x(), -d.y(), d.y()};
    const double q[4] = {a.x() + lim, lim - a.x(), a.y() + lim, lim - a.y()};
    double t0 = 0, t1 = 1;
    for (int i = 0; i < 4; ++i) {
        // A segment parallel to an edge is either wholly outside it (q < 0) or not limited by it.
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        // With a = (-40000, 0), b = (0, 0) and lim = 4000, the left edge gives t = -36000 / -40000
        // = 0.9, so a moves to (-4000, 0).
        const double t = q[i] / p[i];
        // Where p < 0 the segment enters across the edge and raises t0; where p > 0 it leaves and
        // lowers t1. Once t0 passes t1, the segment misses the square.
        if (p[i] < 0) {
            if (t > t1) return false;
            t0 = std::max(t0, t);
        } else {
            if (t < t0) return false;
            t1 = std::min(t1, t);
        }
    }
    // Both ends are computed from the original a, because a is overwritten first.
    const QPointF start = a;
    if (t0 > 0) a = start + t0 * d;
    if (t1 < 1) b = start + t1 * d;
    return true;
}

// Sutherland-Hodgman against the same square.
QPolygonF clipPolygon(const QPolygonF& polygon, double lim) {
    // A polygon wholly inside the square is returned as it is, without the four passes.
    const bool inside = std::all_of(polygon.begin(), polygon.end(), [lim](const QPointF& p) {
        return finite(p) && std::abs(p.x()) <= lim && std::abs(p.y()) <= lim;
    });
    if (inside) return polygon;

    // Points with NaN or infinite coordinates are dropped first, so the crossings below are
    // computed between finite points only.
    QPolygonF out;
    for (const QPointF& p : polygon)
        if (finite(p)) out << p;
    // Each edge keeps the points with coordinate `axis` on the inner side.
    for (int edge = 0; edge < 4 && !out.isEmpty(); ++edge) {
        // Edges 0 to 3 are x ≥ -lim, x ≤ lim, y ≥ -lim and y ≤ lim; sign turns each of them into
        // sign·coord ≤ lim.
        const bool isX = edge < 2;
        const double sign = edge % 2 == 0 ? -1 : 1;
        auto coord = [isX](const QPointF& p) { return isX ? p.x() : p.y(); };
        auto in = [&](const QPointF& p) { return sign * coord(p) <= lim; };
        QPolygonF next;
        for (int i = 0; i < out.size(); ++i) {
            const QPointF cur = out[i];
            // The previous point wraps around to the last one, so the closing edge is cut as well.
            const QPointF prev = out[(i + out.size() - 1) % out.size()];
            auto crossing = [&] {
                // The point where prev–cur meets coord = sign·lim. It is used only when one end is
                // inside and the other outside, so the divisor is never zero.
                const double t = (sign * lim - coord(prev)) / (coord(cur) - coord(prev));
                return prev + t * (cur - prev);
            };
            if (in(cur)) {
                if (!in(prev)) next << crossing();
                next << cur;
            } else if (in(prev)) {
                next << crossing();
            }
        }
        // A pass that keeps no point ends the loop, and the empty polygon is returned.
        out = next;
    }
    return out;
}

// A colour with its transparency laid over white, as the picture has no
// transparency.
wmf::ColorRef colorRef(const QColor& color, qreal alpha) {
    const QColor c = color.toRgb();
    const qreal a = std::clamp(alpha, 0.0, 1.0);
    // Red 200 at alpha 0.5 becomes 200·0.5 + 255·0.5 = 227.5, rounded to 228.
    auto mix = [a](int v) { return int(std::lround(v * a + 255 * (1 - a))); };
    return wmf::rgb(mix(c.red()), mix(c.green()), mix(c.blue()));
}

// The one colour that stands for a brush: gradients and textures become the
// average of their colours.
QColor flatColor(const QBrush& brush) {
    if (const QGradient* g = brush.gradient()) {
        const auto stops = g->stops();
        if (stops.isEmpty()) return brush.color();
        // Each stop counts equally, whatever its position: a black stop and a white one average to
        // mid grey.
        double r = 0, gr = 0, b = 0, a = 0;
        for (const auto& stop : stops) {
            r += stop.second.redF();
            gr += stop.second.greenF();
            b += stop.second.blueF();
            a += stop.second.alphaF();
        }
        const double n = double(stops.size());
        return QColor::fromRgbF(float(r / n), float(gr / n), float(b / n), float(a / n));
    }
    if (brush.style() == Qt::TexturePattern) {
        const QImage texture =
            brush.textureImage().isNull() ? brush.texture().toImage() : brush.textureImage();
        if (!texture.isNull())
            return texture.scaled(1, 1, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).pixelColor(0, 0);
    }
    return brush.color();
}

// How much of its colour a dense pattern puts down.
double patternDensity(Qt::BrushStyle style) {
    // The share of its colour each dense pattern keeps. applyBrush draws such a brush solid in a
    // colour mixed with white by that share, and brushVisible multiplies the share into its test.
    switch (style) {
        case Qt::Dense1Pattern:
            return 0.94;
        case Qt::Dense2Pattern:
            return 0.88;
        case Qt::Dense3Pattern:
            return 0.63;
        case Qt::Dense4Pattern:
            return 0.50;
        case Qt::Dense5Pattern:
            return 0.37;
        case Qt::Dense6Pattern:
            return 0.12;
        case Qt::Dense7Pattern:
            return 0.06;
        default:
            return 1.0;
    }
}

std::uint8_t pitchAndFamily(const QFont& font) {
    // QFontInfo describes the font actually matched, so the pitch follows the face that is used
    // rather than the one requested.
    const std::uint8_t pitch = QFontInfo(font).fixedPitch() ? wmf::FIXED_PITCH : wmf::VARIABLE_PITCH;
    switch (font.styleHint()) {
        case QFont::SansSerif:
            return pitch | wmf::FF_SWISS;
        case QFont::Serif:
            return pitch | wmf::FF_ROMAN;
        case QFont::TypeWriter:
            return pitch | wmf::FF_MODERN;
        default:
            return pitch | wmf::FF_DONTCARE;
    }
}

std::string cp1250(const QString& text) {
    std::string out;
    for (char32_t c : text.toUcs4()) out.push_back(char(cp1250Byte(c)));
    return out;
}

}  // namespace

MetafilePaintEngine::MetafilePaintEngine(int unitsPerPixel, wmf::Point windowExt)
    : QPaintEngine(AllFeatures), unitsPerPixel_(unitsPerPixel), recorder_({0, 0}, windowExt) {}

bool MetafilePaintEngine::begin(QPaintDevice* device) {
    // A finished recording cannot be reopened: begin fails, so the painter does not become active.
    if (recorder_.finished()) return false;
    device_ = device;
    // The kept state is reset to defaults so that nothing of an earlier painter carries over into
    // the next records.
    transform_ = QTransform();
    pen_ = QPen();
    brush_ = QBrush();
    font_ = QFont();
    opacity_ = 1;
    clip_.reset();
    clipEnabled_ = false;
    return true;
}

// Lines still being gathered are written when the recording is finished.
bool MetafilePaintEngine::end() { return true; }

void MetafilePaintEngine::finish() { recorder_.finish(); }

void MetafilePaintEngine::updateState(const QPaintEngineState& state) {
    const DirtyFlags flags = state.state();
    // The transform first: a clip arrives in the coordinates of the
    // transform that was current when it was set.
    if (flags & DirtyTransform) transform_ = state.transform();
    if (flags & DirtyPen) pen_ = state.pen();
    if (flags & DirtyBrush) brush_ = state.brush();
    if (flags & DirtyFont) font_ = state.font();
    if (flags & DirtyOpacity) opacity_ = state.opacity();

    // Clips are kept as one rectangle in device pixels, combined by the painter's operation; a
    // clip region or path counts as its bounding rectangle.
    auto combineClip = [this, &state](const QRectF& rect) {
        switch (state.clipOperation()) {
            case Qt::NoClip:
                clip_.reset();
                break;
            case Qt::ReplaceClip:
                clip_ = rect;
                break;
            case Qt::IntersectClip:
                clip_ = clip_ ? clip_->intersected(rect) : rect;
                break;
        }
    };
    // Both the region and the path are mapped through transform_, which the flags above have
    // already brought up to date.
    if (flags & DirtyClipRegion) combineClip(transform_.mapRect(QRectF(state.clipRegion().boundingRect())));
    if (flags & DirtyClipPath) combineClip(transform_.map(state.clipPath()).boundingRect());
    if (flags & DirtyClipEnabled) clipEnabled_ = state.isClipEnabled();
}

// ------------------------------------------------------------ conversions

wmf::Point MetafilePaintEngine::logical(const QPointF& p) const {
    // At 8 units per pixel, the device point (12.3, 4.06) becomes (98, 32).
    return {toInt16(p.x() * unitsPerPixel_), toInt16(p.y() * unitsPerPixel_)};
}

std::vector<wmf::Point> MetafilePaintEngine::logicalPolygon(const QPolygonF& polygon) const {
    std::vector<wmf::Point> out;
    out.reserve(std::size_t(polygon.size()));
    // The square is kLogicalLimit in logical units, so 32000 / 8 = 4000 device pixels at 8 units
    // per pixel.
    for (const QPointF& p : clipPolygon(polygon, kLogicalLimit / unitsPerPixel_)) {
        const wmf::Point q = logical(p);
        // Consecutive points that round to the same logical point are merged; the last point is
        // not compared with the first.
        if (out.empty() || !(out.back() == q)) out.push_back(q);
    }
    return out;
}

bool MetafilePaintEngine::penVisible() const {
    // The pen counts as visible only when its alpha times the opacity exceeds 0.002, about half of
    // one 8-bit step.
    return pen_.style() != Qt::NoPen && flatColor(pen_.brush()).alphaF() * opacity_ > 0.002;
}

bool MetafilePaintEngine::brushVisible() const {
    return brush_.style() != Qt::NoBrush &&
           flatColor(brush_).alphaF() * opacity_ * patternDensity(brush_.style()) > 0.002;
}

bool MetafilePaintEngine::clippedAway() const {
    // With clipping on, an empty or invalid clip rectangle hides everything, so the draw calls
    // return before recording.
    return clipEnabled_ && clip_ && (clip_->isEmpty() || !clip_->isValid());
}

void MetafilePaintEngine::applyPen(bool visible) {
    if (!visible) {
        recorder_.setPen({wmf::PS_NULL, 0, 0});
        return;
    }
    wmf::Pen pen;
    switch (pen_.style()) {
        case Qt::DashLine:
        case Qt::CustomDashLine:
            pen.style = wmf::PS_DASH;
            break;
        case Qt::DotLine:
            pen.style = wmf::PS_DOT;
            break;
        case Qt::DashDotLine:
            pen.style = wmf::PS_DASHDOT;
            break;
        case Qt::DashDotDotLine:
            pen.style = wmf::PS_DASHDOTDOT;
            break;
        default:
            pen.style = wmf::PS_SOLID;
            break;
    }
    switch (pen_.capStyle()) {
        case Qt::FlatCap:
            pen.style |= wmf::PS_ENDCAP_FLAT;
            break;
        case Qt::SquareCap:
            pen.style |= wmf::PS_ENDCAP_SQUARE;
            break;
        default:
            pen.style |= wmf::PS_ENDCAP_ROUND;
            break;
    }
    switch (pen_.joinStyle()) {
        case Qt::MiterJoin:
        case Qt::SvgMiterJoin:
            pen.style |= wmf::PS_JOIN_MITER;
            break;
        case Qt::BevelJoin:
            pen.style |= wmf::PS_JOIN_BEVEL;
            break;
        default:
            pen.style |= wmf::PS_JOIN_ROUND;
            break;
    }
    // Width 0 is one device pixel wherever the picture is shown. Wider pens
    // scale with the picture; so do one-pixel solid pens, but one-pixel
    // dashed pens stay hairlines, as a wider dashed pen would be drawn solid.
    const qreal width = pen_.widthF();
    // Non-cosmetic widths scale by the transform's area factor: a 2-pixel pen under a scale of 3
    // becomes 6 pixels, which is 48 logical units.
    const qreal devWidth =
        pen_.isCosmetic() || width == 0 ? width : width * std::sqrt(std::abs(transform_.determinant()));
    // The low four bits hold the line style; the end-cap and join flags sit above them.
    const bool dashed = (pen.style & 0x0F) != wmf::PS_SOLID;
    // A dashed pen 1.0 wide gets width 0, while a solid one 1.0 wide gets 8 units.
    pen.width = width == 0 || (dashed && devWidth <= 1.0) ? 0 : toInt16(devWidth * unitsPerPixel_);
    pen.color = colorRef(flatColor(pen_.brush()), flatColor(pen_.brush()).alphaF() * opacity_);
    recorder_.setPen(pen);
}

void MetafilePaintEngine::applyBrush(bool visible) {
    if (!visible) {
        recorder_.setBrush({wmf::BS_NULL, 0, 0});
        return;
    }
    const QColor color = flatColor(brush_);
    wmf::Brush brush;
    brush.color = colorRef(color, color.alphaF() * opacity_);
    switch (brush_.style()) {
        case Qt::HorPattern:
            brush.style = wmf::BS_HATCHED;
            brush.hatch = wmf::HS_HORIZONTAL;
            break;
        case Qt::VerPattern:
            brush.style = wmf::BS_HATCHED;
            brush.hatch = wmf::HS_VERTICAL;
            break;
        case Qt::CrossPattern:
            brush.style = wmf::BS_HATCHED;
            brush.hatch = wmf::HS_CROSS;
            break;
        case Qt::BDiagPattern:
            brush.style = wmf::BS_HATCHED;
            brush.hatch = wmf::HS_BDIAGONAL;
            break;
        case Qt::FDiagPattern:
            brush.style = wmf::BS_HATCHED;
            brush.hatch = wmf::HS_FDIAGONAL;
            break;
        case Qt::DiagCrossPattern:
            brush.style = wmf::BS_HATCHED;
            brush.hatch = wmf::HS_DIAGCROSS;
            break;
        default:
            brush.style = wmf::BS_SOLID;
            // Dense patterns and solid brushes are written solid, with the pattern's share
            // lightening the colour: Dense4 at full alpha is mixed half with white.
            brush.color = colorRef(color, color.alphaF() * opacity_ * patternDensity(brush_.style()));
            break;
    }
    recorder_.setBrush(brush);
}

// A clip that covers the whole picture is left out: it would cost a saved
// context and change nothing.
void MetafilePaintEngine::applyClip() {
    if (!clipEnabled_ || !clip_) {
        recorder_.setClip(std::nullopt);
        return;
    }
    const double k = unitsPerPixel_;
    // Left and top round down and right and bottom round up, so pixels partly inside the clip stay
    // inside the recorded rectangle.
    const wmf::Rect r{toInt16(std::floor(clip_->left() * k)), toInt16(std::floor(clip_->top() * k)),
                      toInt16(std::ceil(clip_->right() * k)), toInt16(std::ceil(clip_->bottom() * k))};
    const QSizeF size(device_ ? device_->width() : 0, device_ ? device_->height() : 0);
    // The test is in logical units: a clip of (0, 0)–(800, 600) pixels on an 800×600 device gives
    // (0, 0)–(6400, 4800) and is dropped.
    if (r.left <= 0 && r.top <= 0 && r.right >= size.width() * k && r.bottom >= size.height() * k)
        recorder_.setClip(std::nullopt);
    else
        recorder_.setClip(r);
}

// --------------------------------------------------------------- drawing

void MetafilePaintEngine::strokeDevicePolyline(const QPolygonF& polyline) {
    const double lim = kLogicalLimit / unitsPerPixel_;
    std::vector<wmf::Point> run;
    // Writes the gathered run as one polyline when it has at least two points, then starts a new
    // run.
    auto flush = [&] {
        if (run.size() >= 2) recorder_.polyline(run);
        run.clear();
    };
    for (int i = 0; i + 1 < polyline.size(); ++i) {
        QPointF a = polyline[i], b = polyline[i + 1];
        if (!clipSegment(a, b, lim)) {
            flush();
            continue;
        }
        const wmf::Point la = logical(a), lb = logical(b);
        // A segment that does not start at the run's end, as happens after a cut, begins a new
        // polyline, so no line joins the pieces across the cut.
        if (run.empty() || !(run.back() == la)) {
            flush();
            run.push_back(la);
        }
        // A segment that rounds to a single logical point adds nothing.
        if (!(run.back() == lb)) run.push_back(lb);
    }
    flush();
}

void MetafilePaintEngine::fillDevicePolygons(const QList<QPolygonF>& polygons, Qt::FillRule rule,
                                             bool withPen) {
    std::vector<std::vector<wmf::Point>> logicalPolygons;
    for (const QPolygonF& p : polygons) {
        auto lp = logicalPolygon(p);
        // A polygon left with fewer than two points is dropped; if none remains, nothing is
        // recorded, not even the clip or the pen.
        if (lp.size() >= 2) logicalPolygons.push_back(std::move(lp));
    }
    if (logicalPolygons.empty()) return;
    applyClip();
    applyPen(withPen);
    applyBrush(brushVisible());
    recorder_.setPolyFillMode(rule == Qt::WindingFill ? wmf::WINDING : wmf::ALTERNATE);
    // One polygon becomes a polygon record; several become one poly-polygon, so holes follow the
    // fill mode set just before.
    if (logicalPolygons.size() == 1)
        recorder_.polygon(logicalPolygons.front());
    else
        recorder_.polyPolygon(logicalPolygons);
}

void MetafilePaintEngine::drawLines(const QLineF* lines, int lineCount) {
    // Lines use only the pen, so the brush is not set.
    if (recorder_.finished() || clippedAway() || !penVisible()) return;
    applyClip();
    applyPen(true);
    const double lim = kLogicalLimit / unitsPerPixel_;
    for (int i = 0; i < lineCount; ++i) {
        QPointF a = transform_.map(lines[i].p1()), b = transform_.map(lines[i].p2());
        if (!clipSegment(a, b, lim)) continue;
        const wmf::Point la = logical(a), lb = logical(b);
        // Segments that collapse to one logical point are skipped.
        if (!(la == lb)) recorder_.line(la, lb);
    }
}

void MetafilePaintEngine::drawRects(const QRectF* rects, int rectCount) {
    if (recorder_.finished() || clippedAway()) return;
    const bool pen = penVisible(), brush = brushVisible();
    if (!pen && !brush) return;
    for (int i = 0; i < rectCount; ++i) {
        // With only translation and scaling the rectangle stays axis-aligned and is written as a
        // rectangle record. Clamping its corners still leaves a rectangle, unlike moving the
        // points of a rotated shape.
        if (transform_.type() <= QTransform::TxScale) {
            const QRectF r = transform_.mapRect(rects[i].normalized());
            const double k = unitsPerPixel_;
            auto clampCoord = [](double v) { return std::clamp(v, -kLogicalLimit, kLogicalLimit); };
            const wmf::Rect lr{toInt16(clampCoord(r.left() * k)), toInt16(clampCoord(r.top() * k)),
                               toInt16(clampCoord(r.right() * k)), toInt16(clampCoord(r.bottom() * k))};
            applyClip();
            applyPen(pen);
            applyBrush(brush);
            recorder_.rectangle(lr);
        } else {
            // Rotated or sheared rectangles go through the polygon path, which cuts them at the
            // square.
            fillDevicePolygons({transform_.map(QPolygonF(rects[i]))}, Qt::OddEvenFill, pen);
        }
    }
}

void MetafilePaintEngine::drawPolygon(const QPointF* points, int pointCount, PolygonDrawMode mode) {
    if (recorder_.finished() || clippedAway() || pointCount < 2) return;
    QPolygonF polygon;
    polygon.reserve(pointCount);
    for (int i = 0; i < pointCount; ++i) polygon << points[i];
    // Points are mapped to device pixels before any cutting.
    polygon = transform_.map(polygon);

    // PolylineMode strokes the open outline with the pen only; the other modes fill with the brush
    // and outline with the pen in the same polygon record.
    if (mode == PolylineMode) {
        if (!penVisible()) return;
        applyClip();
        applyPen(true);
        strokeDevicePolyline(polygon);
        return;
    }
    if (!penVisible() && !brushVisible()) return;
    fillDevicePolygons({polygon}, mode == WindingMode ? Qt::WindingFill : Qt::OddEvenFill, penVisible());
}

// Curves are flattened in device coordinates. Closed outlines go with the
// fill into the same polygons; open ones are stroked as polylines.
void MetafilePaintEngine::drawPath(const QPainterPath& path) {
    if (recorder_.finished() || clippedAway() || path.isEmpty()) return;
    const bool pen = penVisible(), brush = brushVisible();
    if (!pen && !brush) return;
    // Curves are flattened with the transform applied, giving one polygon per subpath.
    const QList<QPolygonF> polygons = path.toSubpathPolygons(transform_);
    const bool allClosed =
        std::all_of(polygons.begin(), polygons.end(), [](const QPolygonF& p) { return p.isClosed(); });
    // The fill carries the outline only when every subpath is closed; otherwise the pen is stroked
    // separately below, so that a polygon record does not close the open subpaths.
    if (brush) fillDevicePolygons(polygons, path.fillRule(), pen && allClosed);
    if (pen && !(brush && allClosed)) {
        applyClip();
        applyPen(true);
        for (const QPolygonF& p : polygons) strokeDevicePolyline(p);
    }
}

void MetafilePaintEngine::drawTextItem(const QPointF& p, const QTextItem& textItem) {
    const QString text = textItem.text();
    if (recorder_.finished() || clippedAway() || text.isEmpty() || !penVisible()) return;
    // Qt gives the start of the baseline; the record takes the top of the
    // character cell, one ascent further up along the text's own up.
    const QFont font = textItem.font();
    const QFontMetricsF metrics(font, device_);
    // A font with ascent 11 drawn at baseline (10, 20) under the identity gives the cell top (10,
    // 9).
    const QPointF origin = transform_.map(p - QPointF(0, metrics.ascent()));
    // Text whose origin falls outside the logical square is skipped rather than moved.
    if (!finite(origin) || std::abs(origin.x() * unitsPerPixel_) > kLogicalLimit ||
        std::abs(origin.y() * unitsPerPixel_) > kLogicalLimit)
        return;

    // The transform's scale along and across the baseline, and the
    // baseline's angle as seen on the screen (y grows downwards there).
    const qreal sx = std::hypot(transform_.m11(), transform_.m12());
    const qreal sy = std::hypot(transform_.m21(), transform_.m22());
    // Tenths of a degree, counter-clockwise on screen: a quarter turn clockwise (m11 = 0, m12 = 1)
    // gives atan2(-1, 0) = -90°, which is -900 and becomes 2700.
    double angle = std::atan2(-transform_.m12(), transform_.m11()) * 1800.0 / M_PI;
    int tenths = int(std::lround(angle)) % 3600;
    if (tenths < 0) tenths += 3600;

    const int dpiY = device_ ? device_->logicalDpiY() : 96;
    // Point sizes become pixels at the device's logical dpi: 9 pt at 96 dpi is 12 pixels.
    const qreal pixelSize = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * dpiY / 72.0;

    wmf::Font f;
    // A negative height asks for the character height rather than the cell height; 12 pixels at
    // scale 1 give -96 units.
    f.height = toInt16(-pixelSize * sy * unitsPerPixel_);
    f.escapement = std::int16_t(tenths);
    f.orientation = std::int16_t(tenths);
    f.weight = std::int16_t(font.weight());
    f.italic = font.italic() ? 1 : 0;
    // Underline and strike-out are drawn by QPainter as lines of their own.
    f.pitchAndFamily = pitchAndFamily(font);
    // The face name is cut to 31 bytes, leaving room for the terminating zero in the record's
    // 32-byte field.
    f.faceName = cp1250(QFontInfo(font).family()).substr(0, 31);

    // A condensed or expanded font, or one the transform stretches, keeps
    // its width through the average character width.
    const bool stretched = font.stretch() != 0 && font.stretch() != QFont::Unstretched;
    // A transform that scales x by 2 and y by 1 differs by more than the tolerance, so the width
    // becomes averageCharWidth · 2 · 8 units.
    if (stretched || std::abs(sx - sy) > 1e-6 * std::max(sx, sy))
        f.width = toInt16(metrics.averageCharWidth() * sx * unitsPerPixel_);

    // A clip that cuts nothing of the text as Qt lays it out is left off:
    // players that set the font in another width (LibreOffice ignores the
    // narrowing of a condensed font) or substitute another face would cut
    // the text's end at it. Text the clip really cuts keeps it.
    const QRectF box(p.x(), p.y() - metrics.ascent(), metrics.horizontalAdvance(text),
                     metrics.ascent() + metrics.descent());
    // The clip is grown by half a pixel each way, so rounding at its edge does not count as a cut.
    if (clipEnabled_ && clip_ && clip_->adjusted(-0.5, -0.5, 0.5, 0.5).contains(transform_.mapRect(box)))
        recorder_.setClip(std::nullopt);
    else
        applyClip();
    recorder_.setFont(f);
    recorder_.setTextColor(colorRef(flatColor(pen_.brush()), flatColor(pen_.brush()).alphaF() * opacity_));
    // The text is placed at the cell's top-left corner computed above, in logical units.
    recorder_.text(logical(origin), cp1250(text));
}

void MetafilePaintEngine::drawPixmap(const QRectF& r, const QPixmap& pm, const QRectF& sr) {
    drawImage(r, pm.toImage(), sr);
}

// Pictures that arrive as pixels are kept as a 24-bit DIB over white.
void MetafilePaintEngine::drawImage(const QRectF& r, const QImage& image, const QRectF& sr,
                                    Qt::ImageConversionFlags) {
    if (recorder_.finished() || clippedAway() || image.isNull()) return;
    // Only the source rectangle, widened to whole pixels, is copied.
    const QImage part = image.copy(sr.toAlignedRect());
    // Widths or heights above 0x7FFF do not fit 16-bit fields, so such images are not recorded.
    if (part.isNull() || part.width() > 0x7FFF || part.height() > 0x7FFF) return;
    // The image is painted over white at the current opacity, because the DIB keeps no alpha.
    QImage flat(part.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    {
        QPainter painter(&flat);
        painter.setOpacity(opacity_);
        painter.drawImage(0, 0, part);
    }

    const int w = flat.width(), h = flat.height();
    // Each row of 24-bit pixels is padded to a multiple of four bytes: a width of 5 needs 15 bytes
    // and takes 16.
    const int stride = (w * 3 + 3) & ~3;
    std::vector<std::uint8_t> dib(40 + std::size_t(stride) * std::size_t(h), 0);
    auto put32 = [&dib](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) dib[at + std::size_t(i)] = std::uint8_t(v >> (8 * i));
    };
    put32(0, 40);  // header size
    put32(4, std::uint32_t(w));
    put32(8, std::uint32_t(h));  // positive: bottom-up rows
    dib[12] = 1;                 // planes
    dib[14] = 24;                // bits per pixel
    put32(20, std::uint32_t(stride * h));
    for (int y = 0; y < h; ++y) {
        // Rows are copied last to first to match the positive height, and each pixel is stored as
        // blue, green, red.
        const QRgb* line = reinterpret_cast<const QRgb*>(flat.constScanLine(h - 1 - y));
        std::uint8_t* row = dib.data() + 40 + std::size_t(y) * std::size_t(stride);
        for (int x = 0; x < w; ++x) {
            row[3 * x] = std::uint8_t(qBlue(line[x]));
            row[3 * x + 1] = std::uint8_t(qGreen(line[x]));
            row[3 * x + 2] = std::uint8_t(qRed(line[x]));
        }
    }

    const QRectF dest = transform_.mapRect(r);
    const double k = unitsPerPixel_;
    // Destination corners are clamped to the limit rather than cut, so the image is stretched into
    // whatever part of the rectangle remains.
    auto coord = [k](double v) { return toInt16(std::clamp(v * k, -kLogicalLimit, kLogicalLimit)); };
    applyClip();
    recorder_.stretchDib({coord(dest.left()), coord(dest.top()), coord(dest.right()), coord(dest.bottom())},
                         w, h, dib);
}
