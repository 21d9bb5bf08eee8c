// The plot in every format: the pictures of the window's chart, the chart's
// context menu with its save dialog and the clipboard, and the companion
// program's plot, which must be the window's picture.
#include "ui/plot_export.h"
#include "platform/event_boundary.h"
#include "platform/format_save_dialog.h"
#include "platform/spin_edit.h"
#include "tests/file_bytes.h"
#include "tests/message_box_recorder.h"
#include "ui/chart_picture.h"
#include "ui/formularz.h"
#include "ui/picture_format.h"
#include "wmf/metafile_header.h"
#include "wmf/tests/wmf_reader.h"

#include <QAction>
#include <QApplication>
#include <QChartView>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>

namespace {

const ScreenResolution kScreen96{508, 285.75, 1920, 1080};
const QString kTitle = QStringLiteral("Wykres badanej funkcji f(x)");

TEST(pictureFormatOfFileName, ExtensionNamesTheFormatWhateverItsCase) {
    struct Case {
        const char* name;
        std::optional<PictureFormat> format;
    };
    const Case cases[] = {
        {"wykres.svg", PictureFormat::Svg},
        {"WYKRES.SVG", PictureFormat::Svg},
        {"a/b.c/wykres.Pdf", PictureFormat::Pdf},
        {"wykres.png", PictureFormat::Png},
        {"wykres.tar.wmf", PictureFormat::Wmf},
        {"wykres.txt", std::nullopt},
        {"wykres", std::nullopt},
        {"plik.svg/wykres", std::nullopt},
        {"wykres.svgz", std::nullopt},
        {".svg.", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(pictureFormatOfFileName(c.name), c.format) << c.name;
}

// A problem the window solves: the start-up one, and one whose values span
// 300 orders of magnitude.
struct Problem {
    const char* name;
    const char* a;
    const char* b;
    int p;
    int item;
};
const Problem kStartUp{"start-up", "1", "4", 1, 0};
const Problem kHugeRange{"huge-range", "0", "700", 1, 2};

class PlotExportTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        window_ = std::make_unique<TFormularz>(',');
        exporter_ = installPlotExport(*window_);
        window_->show();
        QApplication::processEvents();
    }

    void solve(const Problem& problem) {
        window_->LE1->setText(QString::fromLatin1(problem.a));
        window_->LE2->setText(QString::fromLatin1(problem.b));
        window_->setRadioGroup1ItemIndex(problem.item);
        window_->CSpinEdit1->setValue(problem.p);
        events::HandleEvent([this] { window_->BitBtn1Click(window_->BitBtn1); });
        QApplication::processEvents();
    }

    QString path(const QString& name) const { return dir_.filePath(name); }

    QTemporaryDir dir_;
    MessageBoxRecorder boxes_;
    std::unique_ptr<TFormularz> window_;
    PlotExport* exporter_ = nullptr;
};

// The SVG is well-formed, titled, and draws: text for the title, the green
// curve, no image standing in for the chart.
void expectVectorSvg(const QByteArray& svg) {
    QXmlStreamReader xml(svg);
    int images = 0, greenStrokes = 0;
    bool title = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) continue;
        if (xml.name() == u"image") ++images;
        if (xml.attributes().value(QStringLiteral("stroke")) == QStringLiteral("#008000")) ++greenStrokes;
        if (xml.name() == u"text" &&
            xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed() == kTitle)
            title = true;
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(images, 0);
    EXPECT_GE(greenStrokes, 1);
    EXPECT_TRUE(title);
}

// Every format of the window's chart, for both problems.
TEST_F(PlotExportTest, EveryFormatDrawsTheChart) {
    for (const Problem& problem : {kStartUp, kHugeRange}) {
        SCOPED_TRACE(problem.name);
        solve(problem);
        ASSERT_TRUE(boxes_.boxes.empty());
        QWidget* chart = window_->Chart1;

        expectVectorSvg(chartPicture(chart, PictureFormat::Svg, kScreen96));

        const QByteArray pdf = chartPicture(chart, PictureFormat::Pdf, kScreen96);
        EXPECT_TRUE(pdf.startsWith("%PDF-"));
        EXPECT_TRUE(pdf.trimmed().endsWith("%%EOF"));
        EXPECT_FALSE(pdf.contains("/Subtype /Image"));  // no bitmap of the chart
        // The page: 793 x 481 pixels at 96 to the inch, in whole points.
        EXPECT_TRUE(pdf.contains("/MediaBox [0 0 595.000000 361.000000]"));

        QImage png;
        ASSERT_TRUE(png.loadFromData(chartPicture(chart, PictureFormat::Png, kScreen96), "PNG"));
        EXPECT_EQ(png.size(), QSize(2 * 793, 2 * 481));
        EXPECT_NEAR(png.dotsPerMeterX() * 0.0254, 192, 0.5);
        // Inside the plot area (the middle of the picture) the curve and
        // the grid are drawn: not all white, and some pixels green.
        int notWhite = 0, green = 0;
        for (int y = 200; y < 800; ++y)
            for (int x = 200; x < 1400; ++x) {
                const QColor c = png.pixelColor(x, y);
                notWhite += c != Qt::white;
                green += c.green() > 90 && c.red() < 60 && c.blue() < 60;
            }
        EXPECT_GT(notWhite, 2000);
        EXPECT_GT(green, 100);

        const walk::Metafile wmf = walk::read(chartPicture(chart, PictureFormat::Wmf, kScreen96));
        EXPECT_TRUE(wmf.errors.empty()) << walk::describe(wmf);
        EXPECT_EQ(wmf.right, 792);
        EXPECT_EQ(wmf.bottom, 480);
    }
}

// "Zapisz wykres jako..." with a test in the user's place: it records what
// the dialog offered and answers with a filter and a name.
class AnsweringDialog : public FormatSaveDialog {
public:
    using FormatSaveDialog::FormatSaveDialog;
    QString filter, folder, typed;  // no name typed: cancel
    QString offeredFolder, offeredFilter;

protected:
    bool runDialog(QFileDialog& dialog) override {
        offeredFolder = dialog.directory().absolutePath();
        offeredFilter = dialog.selectedNameFilter();
        if (typed.isEmpty()) return false;
        // As a user does: to the folder, a filter chosen, a name typed.
        dialog.setDirectory(folder);
        dialog.selectNameFilter(filter);
        emit dialog.filterSelected(filter);
        dialog.selectFile(typed);
        return true;
    }
};

class SaveAs : public PlotExportTest {
protected:
    void SetUp() override {
        PlotExportTest::SetUp();
        // The program's own types, in the program's order.
        user_ = new AnsweringDialog(window_.get(), QStringLiteral("Zapisz wykres jako"), fileTypes());
        exporter_->setSaveDialog(std::unique_ptr<FormatSaveDialog>(user_));
    }

    static std::vector<FormatSaveDialog::FileType> fileTypes() {
        return {
            {"Obraz SVG", "svg"}, {"Dokument PDF", "pdf"}, {"Obraz PNG", "png"}, {"Metaplik Windows", "wmf"}};
    }

    // Saves with `typed` as the name typed in `folder` (dir_ when empty).
    void save(const QString& filter, const QString& typed, const QString& folder = QString()) {
        user_->filter = filter;
        user_->typed = typed;
        user_->folder = folder.isEmpty() ? dir_.path() : folder;
        exporter_->saveAction()->trigger();
    }

    AnsweringDialog* user_ = nullptr;
};

TEST_F(PlotExportTest, MenuHoldsBothItemsBesideOthers) {
    QChartView* chart = window_->Chart1;
    EXPECT_EQ(chart->contextMenuPolicy(), Qt::ActionsContextMenu);
    auto* other = new QAction(QStringLiteral("Przebieg iteracji..."), chart);
    chart->addAction(other);
    QStringList texts;
    for (QAction* action : chart->actions()) texts << action->text();
    EXPECT_EQ(texts, (QStringList{"Zapisz wykres jako...", "Kopiuj wykres", "Przebieg iteracji..."}));
    // The save dialog offers the four types, SVG first.
    EXPECT_EQ(exporter_->saveDialog().nameFilters(),
              (QStringList{"Obraz SVG (*.svg)", "Dokument PDF (*.pdf)", "Obraz PNG (*.png)",
                           "Metaplik Windows (*.wmf)"}));
}

TEST_F(SaveAs, FormatFollowsATypedExtensionElseTheFilterAndANameWithoutExtensionGetsIts) {
    struct Case {
        const char* filter;
        const char* typed;
        const char* written;
        QByteArray start;
    };
    const Case cases[] = {
        {"Obraz SVG (*.svg)", "wykres", "wykres.svg", "<?xml"},
        {"Dokument PDF (*.pdf)", "wykres", "wykres.pdf", "%PDF-"},
        {"Obraz PNG (*.png)", "rysunek.PNG", "rysunek.PNG", "\x89PNG"},
        {"Metaplik Windows (*.wmf)", "wykres", "wykres.wmf", QByteArray("\xD7\xCD\xC6\x9A", 4)},
        // A typed extension of one of the four chooses the format ...
        {"Obraz SVG (*.svg)", "x.png", "x.png", "\x89PNG"},
        {"Obraz PNG (*.png)", "x.Svg", "x.Svg", "<?xml"},
        {"Dokument PDF (*.pdf)", "x.WMF", "x.WMF", QByteArray("\xD7\xCD\xC6\x9A", 4)},
        // ... another keeps the filter's, and the name as typed.
        {"Dokument PDF (*.pdf)", "x.txt", "x.txt", "%PDF-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        save(QString::fromLatin1(c.filter), QString::fromLatin1(c.typed));
        EXPECT_TRUE(readFile(path(QString::fromLatin1(c.written))).startsWith(c.start));
    }
    EXPECT_TRUE(boxes_.boxes.empty());
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files).size(), 8);
}

// The folder and the filter of the last confirmed use are offered again; a
// cancelled use changes neither and writes nothing.
TEST_F(SaveAs, RemembersFolderAndFilterOfTheLastSave) {
    QDir(dir_.path()).mkdir(QStringLiteral("rysunki"));
    save(QStringLiteral("Dokument PDF (*.pdf)"), QStringLiteral("pierwszy"), path(QStringLiteral("rysunki")));
    save(QString(), QString());
    EXPECT_EQ(user_->offeredFolder, path(QStringLiteral("rysunki")));
    EXPECT_EQ(user_->offeredFilter, QStringLiteral("Dokument PDF (*.pdf)"));
    save(QString(), QString());
    EXPECT_EQ(user_->offeredFolder, path(QStringLiteral("rysunki")));
    EXPECT_EQ(QDir(path(QStringLiteral("rysunki"))).entryList(QDir::Files), QStringList{"pierwszy.pdf"});
}

// A failed write shows the exception report, keeps the earlier file and the
// window goes on.
TEST_F(SaveAs, FailedWriteShowsTheReportAndKeepsTheEarlierFile) {
    const QString unreachable = path(QStringLiteral("brak/wykres.svg"));
    save(QStringLiteral("Obraz SVG (*.svg)"), QStringLiteral("brak/wykres.svg"));
    ASSERT_EQ(boxes_.boxes.size(), 1u);
    EXPECT_EQ(boxes_.boxes[0].text, "Cannot create file " + unreachable.toStdString() + ".");

    // The file-size limit stands in for a full disk.
    const QString name = path(QStringLiteral("wykres.png"));
    writeFile(name, "the earlier picture");
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 1000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    save(QStringLiteral("Obraz PNG (*.png)"), QStringLiteral("wykres.png"));
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldSignal);

    ASSERT_EQ(boxes_.boxes.size(), 2u);
    EXPECT_EQ(boxes_.boxes[1].text.rfind("Cannot write file " + name.toStdString() + ": ", 0), 0u)
        << boxes_.boxes[1].text;
    EXPECT_EQ(readFile(name), QByteArray("the earlier picture"));
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"wykres.png"});
}

// "Kopiuj wykres": an image and the SVG on the clipboard.
TEST_F(PlotExportTest, CopyPutsAnImageAndSvgOnTheClipboard) {
    QApplication::clipboard()->clear();
    exporter_->copyAction()->trigger();
    const QMimeData* data = QApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    ASSERT_TRUE(data->hasImage());
    EXPECT_EQ(qvariant_cast<QImage>(data->imageData()).size(), QSize(2 * 793, 2 * 481));
    ASSERT_TRUE(data->hasFormat(QStringLiteral("image/svg+xml")));
    expectVectorSvg(data->data(QStringLiteral("image/svg+xml")));
}

// rownania-cli --plot draws the window's picture for the same problem.
TEST_F(PlotExportTest, CompanionProgramDrawsTheWindowsPicture) {
    for (const Problem& problem : {kStartUp, kHugeRange}) {
        SCOPED_TRACE(problem.name);
        solve(problem);
        const QString name = path(QStringLiteral("%1.png").arg(QString::fromLatin1(problem.name)));
        QProcess cli;
        cli.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        cli.start(QStringLiteral(ROWNANIA_CLI),
                  {"--function", QString::number(problem.item + 1), "--p", QString::number(problem.p), "--a",
                   QString::fromLatin1(problem.a), "--b", QString::fromLatin1(problem.b), "--plot", name});
        ASSERT_TRUE(cli.waitForFinished(30000));
        ASSERT_EQ(cli.exitCode(), 0);
        QImage fromCli, fromWindow;
        ASSERT_TRUE(fromCli.load(name));
        ASSERT_TRUE(fromWindow.loadFromData(chartPng(window_->Chart1), "PNG"));
        EXPECT_TRUE(fromCli == fromWindow);
    }
}

}  // namespace
