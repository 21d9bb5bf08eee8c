// The metafile writer: the picture's size and headers, the records and the
// player's handle table, and what QPainter drawing turns into.
#include "wmf/metafile_device.h"
#include "wmf/metafile_header.h"
#include "wmf/tests/wmf_reader.h"
#include "wmf/wmf_records.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace {

constexpr std::uint16_t kPolyline = 0x0325;
constexpr std::uint16_t kMoveTo = 0x0214;
constexpr std::uint16_t kLineTo = 0x0213;
constexpr std::uint16_t kPolygon = 0x0324;
constexpr std::uint16_t kPolyPolygon = 0x0538;
constexpr std::uint16_t kRectangle = 0x041B;
constexpr std::uint16_t kExtTextOut = 0x0A32;
constexpr std::uint16_t kStretchDib = 0x0F43;
constexpr std::uint16_t kCreatePen = 0x02FA;

// ------------------------------------------------------------ size, headers

struct ExtentCase {
    const char* screen;
    int chartW, chartH;
    ScreenResolution resolution;
    int widthHmm, heightHmm, right, bottom;
    std::uint16_t checksum;
};

// Expected values worked out by hand: nominal pixels * mm / screen pixels
// * 100, rounded; then * 96 / 2540, rounded.
const ExtentCase kExtentCases[] = {
    {"96 ppi, 1920 x 1080 on 508 x 285.75 mm",
     793,
     481,
     {508, 285.75, 1920, 1080},
     20955,
     12700,
     792,
     480,
     0x5589},
    {"100 ppi (the offscreen screen)", 793, 481, {203.2, 203.2, 800, 800}, 20117, 12192, 760, 461, 0x5444},
    {"120 ppi, 1920 x 1200 on 406.4 x 254 mm",
     793,
     481,
     {406.4, 254, 1920, 1200},
     16764,
     10160,
     634,
     384,
     0x548B},
    {"about 72 ppi, 1024 x 768 on 361 x 271 mm",
     793,
     481,
     {361, 271, 1024, 768},
     27921,
     16938,
     1055,
     640,
     0x51EE},
    {"one pixel chart", 1, 1, {508, 285.75, 1920, 1080}, 26, 26, 1, 1, 0x5771},
    {"empty chart counts as one pixel", 0, 0, {508, 285.75, 1920, 1080}, 26, 26, 1, 1, 0x5771},
    {"2 x 3 chart", 2, 3, {508, 285.75, 1920, 1080}, 26, 53, 1, 2, 0x5772},
};

TEST(MetafileSize, NominalSizeThroughTheScreenResolution) {
    for (const auto& c : kExtentCases) {
        SCOPED_TRACE(c.screen);
        const MetafileExtent e = metafileExtent(c.chartW, c.chartH, c.resolution);
        EXPECT_EQ(e.widthHmm, c.widthHmm);
        EXPECT_EQ(e.heightHmm, c.heightHmm);
        EXPECT_EQ(e.right, c.right);
        EXPECT_EQ(e.bottom, c.bottom);
        const auto header = placeableHeader(e.right, e.bottom);
        EXPECT_EQ(header[20] | header[21] << 8, c.checksum);
    }
}

TEST(MetafileHeaders, PlaceableHeaderBytes) {
    const std::array<std::uint8_t, 22> expected = {
        0xD7, 0xCD, 0xC6, 0x9A,  // key
        0x00, 0x00,              // handle
        0x00, 0x00, 0x00, 0x00,  // left, top
        0x18, 0x03, 0xE0, 0x01,  // right 792, bottom 480
        0x60, 0x00,              // 96 per inch
        0x00, 0x00, 0x00, 0x00,  // reserved
        0x89, 0x55,              // checksum
    };
    EXPECT_EQ(placeableHeader(792, 480), expected);
}

TEST(MetafileHeaders, StandardHeaderBytes) {
    const std::array<std::uint8_t, 18> expected = {
        0x01, 0x00, 0x09, 0x00, 0x00, 0x03,  // in a file, 9 words, version 3.0
        0x34, 0x12, 0x01, 0x00,              // 0x11234 words
        0x07, 0x00,                          // 7 objects
        0x2C, 0x01, 0x00, 0x00,              // largest record 300 words
        0x00, 0x00,
    };
    EXPECT_EQ(metaHeader(0x11234, 7, 300), expected);
}

// ----------------------------------------------------------------- records

QByteArray fileOf(const wmf::Recorder& r) {
    const auto p = placeableHeader(100, 100);
    const auto h = metaHeader(std::uint32_t(9 + r.words().size()), r.objectTableSize(), r.maxRecordWords());
    QByteArray out(reinterpret_cast<const char*>(p.data()), 22);
    out.append(reinterpret_cast<const char*>(h.data()), 18);
    for (auto w : r.words()) {
        out.append(char(w & 0xFF));
        out.append(char(w >> 8));
    }
    return out;
}

wmf::Pen pen(wmf::ColorRef c) { return {wmf::PS_SOLID, 1, c}; }
wmf::Brush brush(wmf::ColorRef c) { return {wmf::BS_SOLID, c, 0}; }
wmf::Font font(std::int16_t height) {
    wmf::Font f;
    f.height = height;
    f.faceName = "Arial";
    return f;
}

// Pens, brushes, fonts and clips change all the time; each drawing must be
// played with exactly what was set for it, the handle table must stay small
// and every object must be gone at the end.
TEST(MetafileRecords, EveryDrawingPlaysWithItsOwnObjectsAndTheTableStaysSmall) {
    wmf::Recorder rec({0, 0}, {1000, 1000});
    struct Expected {
        std::uint16_t function;
        wmf::ColorRef pen, brush;
        std::int16_t fontHeight;
        std::optional<wmf::Rect> clip;
    };
    std::vector<Expected> expected;
    const std::optional<wmf::Rect> clips[] = {std::nullopt, wmf::Rect{0, 0, 500, 500},
                                              wmf::Rect{100, 100, 900, 900}, wmf::Rect{10, 20, 30, 40}};
    for (int i = 0; i < 300; ++i) {
        const wmf::ColorRef penColor = wmf::rgb(i % 7, 0, 0);
        const wmf::ColorRef brushColor = wmf::rgb(0, i % 5, 0);
        const std::int16_t height = std::int16_t(-10 - i % 3);
        const auto clip = clips[(i / 2) % 4];
        rec.setPen(pen(penColor));
        rec.setBrush(brush(brushColor));
        rec.setFont(font(height));
        rec.setClip(clip);
        switch (i % 3) {
            case 0: {
                const wmf::Point tri[] = {{0, 0}, {10, 0}, {0, 10}};
                rec.polygon(tri);
                expected.push_back({kPolygon, penColor, brushColor, 0, clip});
                break;
            }
            case 1:
                rec.text({5, 5}, "abc");
                expected.push_back({kExtTextOut, 0, 0, height, clip});
                break;
            case 2:
                rec.line({0, std::int16_t(i)}, {50, std::int16_t(i)});
                rec.line({60, 0}, {70, 0});  // not connected: a second line
                expected.push_back({kLineTo, penColor, 0, 0, clip});
                expected.push_back({kLineTo, penColor, 0, 0, clip});
                break;
        }
    }
    rec.finish();

    const walk::Metafile m = walk::read(fileOf(rec));
    ASSERT_TRUE(m.errors.empty()) << walk::describe(m);
    EXPECT_LE(m.objects, 7);  // pen, brush, font twice (clip context and outside), one new
    EXPECT_GE(m.objects, 3);
    EXPECT_EQ(m.objectsLeft, 0u);
    ASSERT_EQ(m.drawings.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        const walk::Drawing& d = m.drawings[i];
        const Expected& e = expected[i];
        EXPECT_EQ(d.function, e.function);
        if (e.function == kExtTextOut) {
            ASSERT_TRUE(d.font);
            EXPECT_EQ(d.font->height, e.fontHeight);
        } else {
            ASSERT_TRUE(d.pen);
            EXPECT_EQ(d.pen->color, e.pen);
        }
        if (e.function == kPolygon) {
            ASSERT_TRUE(d.brush);
            EXPECT_EQ(d.brush->color, e.brush);
        }
        ASSERT_EQ(d.clip.has_value(), e.clip.has_value());
        if (e.clip) {
            EXPECT_EQ(d.clip->left, e.clip->left);
            EXPECT_EQ(d.clip->top, e.clip->top);
            EXPECT_EQ(d.clip->right, e.clip->right);
            EXPECT_EQ(d.clip->bottom, e.clip->bottom);
        }
    }
}

std::vector<std::pair<int, int>> pointsOf(const walk::Drawing& d) {
    std::vector<std::pair<int, int>> out;
    for (const auto& p : d.points) out.emplace_back(p.x, p.y);
    return out;
}

// Every stroke of the pen in order: polylines and single lines.
std::vector<const walk::Drawing*> strokes(const walk::Metafile& m) {
    std::vector<const walk::Drawing*> out;
    for (const walk::Drawing& d : m.drawings)
        if (d.function == kPolyline || d.function == kLineTo) out.push_back(&d);
    return out;
}

TEST(MetafileRecords, ConnectedLinesWithOnePenBecomeOnePolyline) {
    wmf::Recorder rec({0, 0}, {100, 100});
    rec.setPen(pen(wmf::rgb(0, 128, 0)));
    rec.line({0, 0}, {10, 5});
    rec.line({10, 5}, {20, 0});
    rec.line({20, 0}, {30, 8});
    rec.line({40, 40}, {50, 50});  // a gap
    rec.setPen(pen(wmf::rgb(255, 0, 0)));
    rec.line({50, 50}, {60, 60});  // connected, but another pen
    rec.finish();

    const walk::Metafile m = walk::read(fileOf(rec));
    ASSERT_TRUE(m.errors.empty()) << walk::describe(m);
    const auto lines = strokes(m);
    ASSERT_EQ(lines.size(), 3u);
    using P = std::vector<std::pair<int, int>>;
    EXPECT_EQ(lines[0]->function, kPolyline);
    EXPECT_EQ(pointsOf(*lines[0]), (P{{0, 0}, {10, 5}, {20, 0}, {30, 8}}));
    EXPECT_EQ(pointsOf(*lines[1]), (P{{40, 40}, {50, 50}}));
    EXPECT_EQ(pointsOf(*lines[2]), (P{{50, 50}, {60, 60}}));
    EXPECT_EQ(lines[1]->pen->color, wmf::rgb(0, 128, 0));
    EXPECT_EQ(lines[2]->pen->color, wmf::rgb(255, 0, 0));
}

// ImageMagick skips polylines of two points; a single segment goes out as
// a move to its start and a line to its end, whether it comes as a line or
// as a polyline (also the last piece of a long run). Longer runs stay
// polylines.
TEST(MetafileRecords, SingleSegmentsAsMoveToAndLineTo) {
    wmf::Recorder rec({0, 0}, {10000, 100});
    rec.setPen(pen(wmf::rgb(0, 0, 255)));
    rec.line({1, 2}, {3, 4});
    const wmf::Point two[] = {{5, 6}, {7, 8}};
    rec.polyline(two);
    std::vector<wmf::Point> run;  // 4000 points a piece, sharing ends: 4000 + 2
    for (int i = 0; i < 4001; ++i) run.push_back({std::int16_t(i), std::int16_t(i % 2)});
    rec.polyline(run);
    rec.finish();

    const walk::Metafile m = walk::read(fileOf(rec));
    ASSERT_TRUE(m.errors.empty()) << walk::describe(m);
    const auto lines = strokes(m);
    ASSERT_EQ(lines.size(), 4u);
    using P = std::vector<std::pair<int, int>>;
    const std::pair<std::uint16_t, P> expected[] = {
        {kLineTo, P{{1, 2}, {3, 4}}},
        {kLineTo, P{{5, 6}, {7, 8}}},
        {kPolyline, P{}},
        {kLineTo, P{{3999, 1}, {4000, 0}}},
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(lines[i]->function, expected[i].first);
        if (expected[i].first == kLineTo) {
            EXPECT_EQ(pointsOf(*lines[i]), expected[i].second);
            // The move comes right before its line.
            ASSERT_GE(lines[i]->record, 1u);
            EXPECT_EQ(m.records[lines[i]->record - 1].function, kMoveTo);
            EXPECT_EQ(lines[i]->pen->color, wmf::rgb(0, 0, 255));
        }
    }
    EXPECT_EQ(lines[2]->points.size(), 4000u);
    EXPECT_EQ(m.count(kPolyline), 1);
}

// ------------------------------------------------------- painting into it

// Paints on a device of `w` x `h` pixels and reads the file back.
walk::Metafile paint(int w, int h, const std::function<void(QPainter&)>& draw) {
    MetafileDevice device(QSize(w, h));
    {
        QPainter painter(&device);
        draw(painter);
    }
    return walk::read(device.placeableMetafile(metafileExtent(w, h, {508, 285.75, 1920, 1080})));
}

// Logical units per pixel, from the window the picture sets up over its
// nominal size.
double unitsPerPixel(const walk::Metafile& m, int w) {
    return m.windowExt ? double(m.windowExt->x) / (w - 1) : 0;
}

TEST(MetafilePainting, AnisotropicWindowOverTheNominalSize) {
    const walk::Metafile m = paint(201, 101, [](QPainter& p) { p.drawLine(0, 0, 10, 10); });
    ASSERT_TRUE(m.errors.empty()) << walk::describe(m);
    ASSERT_TRUE(m.mapMode && m.windowOrg && m.windowExt);
    EXPECT_EQ(*m.mapMode, 8);  // MM_ANISOTROPIC
    EXPECT_EQ(m.windowOrg->x, 0);
    EXPECT_EQ(m.windowOrg->y, 0);
    // The same whole number of units per pixel both ways.
    ASSERT_GE(m.windowExt->x, 200);
    EXPECT_EQ(m.windowExt->x % 200, 0);
    EXPECT_EQ(m.windowExt->y * 2, m.windowExt->x);
    EXPECT_EQ(m.right, 200);
    EXPECT_EQ(m.bottom, 100);
}

TEST(MetafilePainting, LinesUnderTheTransformWithTheirPen) {
    const walk::Metafile m = paint(201, 101, [](QPainter& p) {
        p.setPen(QPen(QColor(0, 128, 0), 1));
        p.translate(10, 20);
        const QLineF segments[] = {{0, 0, 10, 5}, {10, 5, 20, 0}};
        p.drawLines(segments, 2);
        p.setPen(QPen(QColor(0, 0, 255), 3));
        p.scale(2, 2);
        p.drawLine(QPointF(5, 5), QPointF(15, 5));
    });
    ASSERT_TRUE(m.errors.empty()) << walk::describe(m);
    const double k = unitsPerPixel(m, 201);
    const auto lines = strokes(m);
    ASSERT_EQ(lines.size(), 2u);
    auto at = [k](double x, double y) {
        return std::pair<int, int>(int(std::lround(x * k)), int(std::lround(y * k)));
    };
    using P = std::vector<std::pair<int, int>>;
    EXPECT_EQ(pointsOf(*lines[0]), (P{at(10, 20), at(20, 25), at(30, 20)}));
    EXPECT_EQ(lines[0]->pen->color, wmf::rgb(0, 128, 0));
    EXPECT_EQ(pointsOf(*lines[1]), (P{at(20, 30), at(40, 30)}));
    EXPECT_EQ(lines[1]->pen->color, wmf::rgb(0, 0, 255));
    EXPECT_EQ(lines[1]->pen->width, std::lround(6 * k));  // 3 pixels, scaled twice
}

// A line far outside the 16-bit range is cut, not bent: what is left lies
// on the original line.
TEST(MetafilePainting, FarLinesAreCutAlongTheirDirection) {
    const walk::Metafile m =
        paint(101, 101, [](QPainter& p) { p.drawLine(QPointF(-20000, 0), QPointF(20000, 100)); });
    ASSERT_TRUE(m.errors.empty()) << walk::describe(m);
    const double k = unitsPerPixel(m, 101);
    const auto lines = strokes(m);
    ASSERT_EQ(lines.size(), 1u);
    for (const auto& q : lines[0]->points) {
        const double x = q.x / k;
        EXPECT_NEAR(q.y / k, 50 + 100 * x / 40000, 0.5 / k + 1e-9);
    }
    EXPECT_LT(lines[0]->points.front().x / k, 0);
    EXPECT_GT(lines[0]->points.back().x / k, 100);
}

TEST(MetafilePainting, ShapesAreFilledAndOutlined) {
    const walk::Metafile m = paint(301, 201, [](QPainter& p) {
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(QColor(255, 255, 0));
        p.drawRect(QRectF(10, 10, 50, 30));
        p.setBrush(QColor(255, 0, 0, 128));  // half transparent over white
        p.drawEllipse(QRectF(100, 10, 60, 40));
        QPainterPath twoSquares;
        twoSquares.addRect(200, 10, 20, 20);
        twoSquares.addRect(240, 10, 20, 20);
        p.setBrush(Qt::blue);
        p.drawPath(twoSquares);
    });
    ASSERT_TRUE(m.errors.empty()) << walk::describe(m);
    const double k = unitsPerPixel(m, 301);

    const auto rects = m.drawingsOf(kRectangle);
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0]->brush->color, wmf::rgb(255, 255, 0));
    EXPECT_EQ(rects[0]->points[0].x, std::lround(10 * k));
    EXPECT_EQ(rects[0]->points[1].y, std::lround(40 * k));

    // The ellipse flattened into one polygon, its points on the ellipse.
    const auto polygons = m.drawingsOf(kPolygon);
    ASSERT_EQ(polygons.size(), 1u);
    EXPECT_GE(polygons[0]->points.size(), 12u);
    for (const auto& q : polygons[0]->points) {
        const double dx = (q.x / k - 130) / 30, dy = (q.y / k - 30) / 20;
        EXPECT_NEAR(dx * dx + dy * dy, 1.0, 0.05);
    }
    EXPECT_EQ(polygons[0]->brush->color, wmf::rgb(255, 127, 127));

    const auto poly = m.drawingsOf(kPolyPolygon);
    ASSERT_EQ(poly.size(), 1u);
    EXPECT_EQ(poly[0]->brush->color, wmf::rgb(0, 0, 255));
    EXPECT_EQ(poly[0]->pen->color, wmf::rgb(0, 0, 0));
}

// Polish letters go into the text in code page 1250, with a font of that
// character set; the font's size follows the transform, and rotated text
// turns the font. Text is placed by the top of its character cell: one
// ascent above the baseline, along the text's own up.
TEST(MetafilePainting, TextInCodePage1250WithItsFont) {
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(20);
    const QString text = QStringLiteral("Zażółć gęślą jaźń");
    const walk::Metafile m = paint(401, 301, [&](QPainter& p) {
        p.setFont(f);
        p.setPen(QColor(0, 0, 128));
        p.drawText(QPointF(10, 50), text);
        p.save();
        p.translate(100, 100);
        p.scale(2, 2);
        p.drawText(QPointF(5, 10), QStringLiteral("x"));
        p.restore();
        QFont condensed = f;
        condensed.setStretch(50);
        p.setFont(condensed);
        p.drawText(QPointF(10, 200), QStringLiteral("wąski"));
        p.setFont(f);
        p.translate(30, 280);
        p.rotate(-90);
        p.drawText(QPointF(0, 0), QStringLiteral("y"));
    });
    ASSERT_TRUE(m.errors.empty()) << walk::describe(m);
    const double k = unitsPerPixel(m, 401);
    const double ascent = QFontMetricsF(f).ascent();
    const auto texts = m.drawingsOf(kExtTextOut);
    ASSERT_EQ(texts.size(), 4u);

    const walk::Drawing& polish = *texts[0];
    const std::string expected = "Za\xBF\xF3\xB3\xE6 g\xEA\x9Cl\xB9 ja\x9F\xF1";
    EXPECT_EQ(polish.text, expected);
    ASSERT_TRUE(polish.font);
    EXPECT_EQ(polish.font->charSet, 238);
    EXPECT_EQ(polish.font->height, std::lround(-20 * k));
    EXPECT_EQ(polish.font->escapement, 0);
    EXPECT_EQ(polish.textColor, wmf::rgb(0, 0, 128));
    EXPECT_EQ(polish.origin.x, std::lround(10 * k));
    EXPECT_EQ(polish.origin.y, std::lround((50 - ascent) * k));
    EXPECT_EQ(polish.font->width, 0);  // the face's own proportions

    const walk::Drawing& scaled = *texts[1];
    EXPECT_EQ(scaled.font->height, std::lround(-40 * k));
    EXPECT_EQ(scaled.origin.x, std::lround(110 * k));
    EXPECT_EQ(scaled.origin.y, std::lround((100 + 2 * (10 - ascent)) * k));

    // Half the normal width: the average character width says so.
    const walk::Drawing& narrow = *texts[2];
    EXPECT_EQ(narrow.text, "w\xB9ski");
    EXPECT_NEAR(narrow.font->width / k, QFontMetricsF(f).averageCharWidth() / 2, 1.0);

    const walk::Drawing& rotated = *texts[3];
    EXPECT_EQ(rotated.font->escapement, 900);
    EXPECT_EQ(rotated.font->orientation, 900);
    EXPECT_EQ(rotated.origin.x, std::lround((30 - ascent) * k));  // reading upwards, up is left
    EXPECT_EQ(rotated.origin.y, std::lround(280 * k));
}

TEST(MetafilePainting, ClipRectangles) {
    const walk::Metafile m = paint(101, 101, [](QPainter& p) {
        p.setClipRect(QRectF(10, 20, 30, 40));
        p.drawLine(0, 0, 100, 100);
        p.setClipRect(QRectF(-5, -5, 200, 200));  // all of the picture: no clip needed
        p.drawLine(0, 100, 100, 0);
        p.setClipRect(QRectF(50, 50, 0, 0));  // nothing visible: nothing drawn
        p.drawLine(0, 50, 100, 50);
        p.setClipping(false);
        p.drawLine(0, 10, 100, 10);
    });
    ASSERT_TRUE(m.errors.empty()) << walk::describe(m);
    const double k = unitsPerPixel(m, 101);
    const auto lines = strokes(m);
    ASSERT_EQ(lines.size(), 3u);
    ASSERT_TRUE(lines[0]->clip);
    EXPECT_EQ(lines[0]->clip->left, std::lround(10 * k));
    EXPECT_EQ(lines[0]->clip->top, std::lround(20 * k));
    EXPECT_EQ(lines[0]->clip->right, std::lround(40 * k));
    EXPECT_EQ(lines[0]->clip->bottom, std::lround(60 * k));
    EXPECT_FALSE(lines[1]->clip);
    EXPECT_FALSE(lines[2]->clip);
    EXPECT_EQ(lines[2]->points.front().y, std::lround(10 * k));
}

// Qt Charts clips each label to its own box. A clip that cuts nothing of
// the text as Qt lays it out is left off the text, as a player that draws
// the glyphs wider would cut the end at it; a clip that does cut the text
// stays, and so does the clip of other drawing.
TEST(MetafilePainting, TextKeepsItsClipOnlyWhereTheClipCutsIt) {
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(13);
    f.setStretch(90);
    const QString text = QStringLiteral("Wykres badanej funkcji f(x)");
    const QFontMetricsF metrics(f);
    const QRectF box(20, 30 - metrics.ascent(), metrics.horizontalAdvance(text), metrics.height());
    const walk::Metafile m = paint(401, 201, [&](QPainter& p) {
        p.setFont(f);
        p.setClipRect(box.adjusted(-1, -1, 1, 1));  // just around the text
        p.drawText(QPointF(20, 30), text);
        p.drawLine(0, 0, 400, 200);
        p.setClipRect(box.adjusted(0, 0, -box.width() / 2, 0));  // half of it
        p.drawText(QPointF(20, 30), text);
        p.translate(0, 100);
        p.setClipRect(box.adjusted(-1, -1, 1, 1));  // the same under a transform
        p.drawText(QPointF(20, 30), text);
    });
    ASSERT_TRUE(m.errors.empty()) << walk::describe(m);
    const double k = unitsPerPixel(m, 401);
    const auto texts = m.drawingsOf(kExtTextOut);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_FALSE(texts[0]->clip);
    ASSERT_TRUE(texts[1]->clip);
    EXPECT_EQ(texts[1]->clip->right, std::lround(std::ceil((20 + box.width() / 2) * k)));
    EXPECT_FALSE(texts[2]->clip);
    EXPECT_EQ(texts[2]->origin.y, std::lround((130 - metrics.ascent()) * k));
    const auto lines = strokes(m);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0]->clip);
}

// Pixels are the last resort: an image becomes one stretched DIB over its
// own rectangle.
TEST(MetafilePainting, ImagesAsStretchedBitmaps) {
    const walk::Metafile m = paint(101, 101, [](QPainter& p) {
        QImage image(4, 3, QImage::Format_RGB32);
        image.fill(Qt::red);
        p.drawImage(QRectF(10, 20, 8, 6), image);
    });
    ASSERT_TRUE(m.errors.empty()) << walk::describe(m);
    const double k = unitsPerPixel(m, 101);
    const auto dibs = m.drawingsOf(kStretchDib);
    ASSERT_EQ(dibs.size(), 1u);
    EXPECT_EQ(dibs[0]->points[0].x, std::lround(10 * k));
    EXPECT_EQ(dibs[0]->points[0].y, std::lround(20 * k));
    EXPECT_EQ(dibs[0]->points[1].x, std::lround(18 * k));
    EXPECT_EQ(dibs[0]->points[1].y, std::lround(26 * k));
    EXPECT_EQ(m.count(kCreatePen), 0);
}

}  // namespace

// Fonts and images need the GUI application; the offscreen platform unless
// another one is asked for.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
