// The chart export: a real chart saved as a placeable metafile, the file
// handling around it and the dialog in front of it.
#include "ui/chart_export.h"
#include "platform/file_errors.h"
#include "platform/picture_save_dialog.h"
#include "tests/file_bytes.h"
#include "tests/sample_chart.h"
#include "wmf/metafile_header.h"
#include "wmf/tests/wmf_reader.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineSeries>
#include <QScreen>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cmath>
#include <csignal>

namespace {

constexpr std::uint16_t kPolyline = 0x0325;
constexpr std::uint16_t kLineTo = 0x0213;
constexpr std::uint16_t kExtTextOut = 0x0A32;
constexpr std::uint16_t kTextOut = 0x0521;
constexpr std::uint16_t kStretchDib = 0x0F43;

// A screen of exactly 96 pixels per inch.
const ScreenResolution kScreen96{508, 285.75, 1920, 1080};

QStringList entries(const QString& dir) {
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

bool isPlaceableMetafile(const QByteArray& bytes) {
    return bytes.startsWith(QByteArray("\xD7\xCD\xC6\x9A", 4));
}

// The green polylines of the plotted curve, their points in order.
std::vector<walk::Point> curvePoints(const walk::Metafile& m) {
    std::vector<walk::Point> points;
    for (const walk::Drawing* d : m.drawingsOf(kPolyline))
        if (d->pen && d->pen->color == 0x008000)
            points.insert(points.end(), d->points.begin(), d->points.end());
    return points;
}

class ChartExport : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        chart_ = makeSampleChart();
        QApplication::processEvents();
    }

    QString path(const QString& name) const { return dir_.filePath(name); }

    QTemporaryDir dir_;
    std::unique_ptr<QChartView> chart_;
};

TEST_F(ChartExport, ChartBecomesDrawingRecordsAPlayerCanWalk) {
    const QByteArray file = chartMetafile(chart_.get(), kScreen96);
    const walk::Metafile m = walk::read(file);
    ASSERT_TRUE(m.errors.empty()) << walk::describe(m);

    EXPECT_EQ(m.left, 0);
    EXPECT_EQ(m.top, 0);
    EXPECT_EQ(m.right, 792);
    EXPECT_EQ(m.bottom, 480);
    EXPECT_EQ(m.inch, 96);
    EXPECT_LE(m.objects, 8);
    EXPECT_EQ(m.objectsLeft, 0u);
    ASSERT_TRUE(m.mapMode && m.windowExt);
    EXPECT_EQ(*m.mapMode, 8);
    EXPECT_EQ(m.records.back().function, 0);

    // The curve: 101 points in one green line, across the plot from the
    // top left (f(1) = 0.908) down to f(4) = -0.635.
    const auto curve = curvePoints(m);
    EXPECT_GE(curve.size(), 101u);
    ASSERT_FALSE(curve.empty());
    EXPECT_LT(curve.front().x, curve.back().x);
    EXPECT_LT(curve.front().y, curve.back().y);
    for (const auto& p : curve) {
        EXPECT_GE(p.x, 0);
        EXPECT_LE(p.x, m.windowExt->x);
        EXPECT_GE(p.y, 0);
        EXPECT_LE(p.y, m.windowExt->y);
    }
    EXPECT_GT(m.count(kPolyline) + m.count(kLineTo), 10);  // grid and axes too

    // Text: the title and the axis labels, in Central European fonts.
    std::vector<std::string> texts;
    for (const walk::Drawing& d : m.drawings)
        if (d.function == kExtTextOut || d.function == kTextOut) {
            texts.push_back(d.text);
            ASSERT_TRUE(d.font);
            EXPECT_EQ(d.font->charSet, 238);
        }
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Wykres badanej funkcji f(x)"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "2,5"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "-0,5"), texts.end());

    // No bitmap stands in for the chart.
    for (const walk::Drawing* d : m.drawingsOf(kStretchDib)) {
        const double area = double(d->points[1].x - d->points[0].x) * (d->points[1].y - d->points[0].y);
        EXPECT_LT(area, 0.25 * m.windowExt->x * m.windowExt->y);
    }
}

// The picture's box follows the screen the chart is on.
TEST_F(ChartExport, BoxFromTheChartsScreen) {
    const QString name = path(QStringLiteral("ekran.wmf"));
    saveChartAsMetafile(chart_.get(), name);
    const walk::Metafile m = walk::read(readFile(name));
    ASSERT_TRUE(m.errors.empty()) << walk::describe(m);
    const ScreenResolution screen = screenResolutionOf(chart_.get());
    const QScreen* s = chart_->screen();
    ASSERT_NE(s, nullptr);
    EXPECT_DOUBLE_EQ(screen.widthMm, s->physicalSize().width());
    EXPECT_EQ(screen.heightPx, s->geometry().height());
    const MetafileExtent e = metafileExtent(793, 481, screen);
    EXPECT_EQ(m.right, e.right);
    EXPECT_EQ(m.bottom, e.bottom);
}

// Whatever the name, the file is a placeable metafile under exactly that
// name: no extension is added, a bitmap extension changes nothing.
TEST_F(ChartExport, FileGetsTheNameAsTyped) {
    for (const QString& name : {QStringLiteral("wykres"), QStringLiteral("wykres.bmp"),
                                QStringLiteral("wykres.wmf"), QStringLiteral("wykres.emf")}) {
        SCOPED_TRACE(name.toStdString());
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        saveChartAsMetafile(chart_.get(), dir.filePath(name), kScreen96);
        EXPECT_EQ(entries(dir.path()), QStringList{name});
        const QByteArray bytes = readFile(dir.filePath(name));
        EXPECT_TRUE(isPlaceableMetafile(bytes));
        EXPECT_TRUE(walk::read(bytes).errors.empty());
    }
}

// Saving again replaces the file, and the picture is the plot as it is now.
TEST_F(ChartExport, SavingAgainReplacesTheFileWithTheCurrentPlot) {
    const QString name = path(QStringLiteral("wykres.wmf"));
    saveChartAsMetafile(chart_.get(), name, kScreen96);
    const QByteArray first = readFile(name);

    auto* series = static_cast<QLineSeries*>(chart_->chart()->series().front());
    QList<QPointF> mirrored;
    for (const QPointF& p : series->points()) mirrored.append(QPointF(p.x(), -p.y()));
    series->replace(mirrored);
    QApplication::processEvents();

    saveChartAsMetafile(chart_.get(), name, kScreen96);
    const QByteArray second = readFile(name);
    EXPECT_NE(first, second);
    EXPECT_EQ(entries(dir_.path()), QStringList{QStringLiteral("wykres.wmf")});
    const walk::Metafile m = walk::read(second);
    ASSERT_TRUE(m.errors.empty()) << walk::describe(m);
    const auto curve = curvePoints(m);
    ASSERT_FALSE(curve.empty());
    EXPECT_GT(curve.front().y, curve.back().y);  // now rising from the bottom left
}

TEST_F(ChartExport, FileThatCannotBeCreatedNamesItselfAndLeavesNothing) {
    const QString name = path(QStringLiteral("brak/wykres.wmf"));
    try {
        saveChartAsMetafile(chart_.get(), name, kScreen96);
        FAIL() << "no exception";
    } catch (const FileCreateError& e) {
        EXPECT_EQ(std::string(e.what()), "Cannot create file " + name.toStdString());
    }
    EXPECT_TRUE(entries(dir_.path()).isEmpty());
}

// A write that fails part way (the file-size limit stands in for a full
// disk) leaves the earlier file of that name as it was, and nothing else.
TEST_F(ChartExport, FailedWriteKeepsTheEarlierFile) {
    const QString name = path(QStringLiteral("wykres.wmf"));
    const QByteArray earlier("the earlier picture");
    {
        QFile f(name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(earlier);
    }

    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 1000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string message;
    bool wrongError = false;
    try {
        saveChartAsMetafile(chart_.get(), name, kScreen96);
    } catch (const FileCreateError&) {
        wrongError = true;
    } catch (const std::runtime_error& e) {
        message = e.what();
    }
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldSignal);

    EXPECT_FALSE(wrongError);
    EXPECT_EQ(message.rfind("Cannot write file " + name.toStdString() + ": ", 0), 0u) << message;
    EXPECT_EQ(message.find("Unknown error"), std::string::npos) << message;
    EXPECT_EQ(readFile(name), earlier);
    EXPECT_EQ(entries(dir_.path()), QStringList{QStringLiteral("wykres.wmf")});
}

class AnsweringDialog : public PictureSaveDialog {
public:
    std::optional<QString> answer;  // nothing: cancel

protected:
    bool runDialog(QFileDialog& dialog) override {
        if (!answer) return false;
        dialog.selectFile(*answer);
        return true;
    }
};

TEST_F(ChartExport, CancelWritesNothingConfirmSaves) {
    AnsweringDialog dialog;
    EXPECT_FALSE(saveChartWithDialog(chart_.get(), dialog));
    EXPECT_TRUE(entries(dir_.path()).isEmpty());

    const QString name = path(QStringLiteral("wykres"));
    dialog.answer = name;
    EXPECT_TRUE(saveChartWithDialog(chart_.get(), dialog));
    EXPECT_EQ(entries(dir_.path()), QStringList{QStringLiteral("wykres")});
    EXPECT_TRUE(isPlaceableMetafile(readFile(name)));
}

}  // namespace
