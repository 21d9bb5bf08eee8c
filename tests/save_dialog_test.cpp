// The picture-save dialog: its file types, what it offers again, names
// typed as they are, its size, and the preview that never blocks.
#include "platform/metafile_preview_process.h"
#include "platform/picture_preview.h"
#include "platform/picture_preview_label.h"
#include "platform/picture_save_dialog.h"
#include "tests/file_bytes.h"
#include "wmf/metafile_device.h"
#include "wmf/metafile_header.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QImage>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QPainter>
#include <QPixmap>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <QTimer>
#include <QTranslator>
#include <QTreeView>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <condition_variable>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// The preview program of this build, wherever the test runs from.
const bool previewProgramSet =
    (MetafilePreviewProcess::setProgram(QStringLiteral(ROWNANIA_WMF_PREVIEW)), true);

// ------------------------------------------------------------ save dialog

// A user who answers the dialog by script, and notes what it offered.
class ScriptedDialog : public PictureSaveDialog {
public:
    struct Offer {
        QString file;
        QString filter;
        QString suffix;
        bool confirmsOverwrite = true;
        bool native = true;
        QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
    };
    std::vector<Offer> offers;
    std::function<bool(QFileDialog&)> user;

protected:
    bool runDialog(QFileDialog& dialog) override {
        Offer o;
        const QStringList files = dialog.selectedFiles();
        const auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        o.file =
            edit && !edit->text().isEmpty() ? dialog.directory().absoluteFilePath(edit->text()) : QString();
        o.filter = dialog.selectedNameFilter();
        o.suffix = dialog.defaultSuffix();
        o.confirmsOverwrite = !dialog.testOption(QFileDialog::DontConfirmOverwrite);
        o.native = !dialog.testOption(QFileDialog::DontUseNativeDialog);
        o.mode = dialog.acceptMode();
        offers.push_back(o);
        return user(dialog);
    }
};

TEST(PictureSaveDialog, FiveFileTypesInOrder) {
    EXPECT_EQ(
        PictureSaveDialog::nameFilters(),
        (QStringList{QStringLiteral("Wszystkie (*.bmp *.ico *.emf *.wmf)"),
                     QStringLiteral("Mapy bitowe (*.bmp)"), QStringLiteral("Ikony (*.ico)"),
                     QStringLiteral("Rozszerzone metapliki (*.emf)"), QStringLiteral("Metapliki (*.wmf)")}));
}

TEST(PictureSaveDialog, OffersTheLastConfirmedNameAndTypeAndCancelKeepsThem) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString first = dir.filePath(QStringLiteral("wykres"));
    ScriptedDialog dialog;

    dialog.user = [&](QFileDialog& d) {
        d.selectFile(first);
        d.selectNameFilter(QStringLiteral("Metapliki (*.wmf)"));
        return true;
    };
    EXPECT_EQ(dialog.execute(), std::optional<QString>(first));

    dialog.user = [&](QFileDialog& d) {
        d.selectFile(dir.filePath(QStringLiteral("inny.bmp")));
        d.selectNameFilter(QStringLiteral("Mapy bitowe (*.bmp)"));
        return false;  // cancelled
    };
    EXPECT_EQ(dialog.execute(), std::nullopt);
    dialog.user = [](QFileDialog&) { return false; };
    EXPECT_EQ(dialog.execute(), std::nullopt);

    ASSERT_EQ(dialog.offers.size(), 3u);
    // The first use offers nothing of its own: no name, the first type.
    EXPECT_EQ(dialog.offers[0].file, QString());
    EXPECT_EQ(dialog.offers[0].filter, PictureSaveDialog::nameFilters().front());
    for (const auto& o : dialog.offers) {
        EXPECT_EQ(o.suffix, QString());
        EXPECT_FALSE(o.confirmsOverwrite);
        EXPECT_FALSE(o.native);
        EXPECT_EQ(o.mode, QFileDialog::AcceptSave);
    }
    // The uses after it offer the confirmed name and type, a cancel changing
    // neither.
    for (std::size_t i : {1u, 2u}) {
        EXPECT_EQ(dialog.offers[i].file, first);
        EXPECT_EQ(dialog.offers[i].filter, QStringLiteral("Metapliki (*.wmf)"));
    }
    EXPECT_EQ(dialog.fileName(), first);
}

// The real dialog, typed into: a name without extension that is already
// taken is accepted at once, without a question, and used as typed.
TEST(PictureSaveDialog, TypedNameOfAnExistingFileIsTakenAsTyped) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString name = dir.filePath(QStringLiteral("wykres"));
    {
        QFile f(name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("earlier");
    }

    bool typed = false;
    bool stillOpen = false;
    QString strayBox;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (!edit) {
            dialog->reject();
            return;
        }
        edit->setText(name);
        // A question the dialog asks runs its own loop inside the key press;
        // this notes it and answers it, so the test ends either way.
        QTimer::singleShot(0, [&] {
            QWidget* w = QApplication::activeModalWidget();
            if (w && w != dialog) {
                strayBox = QString::fromLatin1(w->metaObject()->className());
                if (auto* box = qobject_cast<QDialog*>(w)) box->reject();
            }
        });
        QTest::keyClick(edit, Qt::Key_Return);
        typed = true;
        if (dialog->isVisible()) {
            stillOpen = true;
            dialog->reject();
        }
    });

    PictureSaveDialog dialog;
    const auto chosen = dialog.execute();
    EXPECT_TRUE(typed);
    EXPECT_FALSE(stillOpen);
    EXPECT_EQ(strayBox, QString());
    EXPECT_EQ(chosen, std::optional<QString>(name));
}

// ------------------------------------------------------------ preview

// Runs `what` on this thread; a watchdog ends the test run with a failure
// when it does not return, instead of letting it hang.
void returnsPromptly(const char* name, const std::function<void()>& what) {
    std::mutex m;
    std::condition_variable cv;
    bool done = false;
    std::thread watchdog([&] {
        std::unique_lock<std::mutex> lock(m);
        if (!cv.wait_for(lock, std::chrono::seconds(20), [&] { return done; })) {
            std::fprintf(stderr, "FAILED: %s blocked the window's thread\n", name);
            std::_Exit(1);
        }
    });
    what();
    {
        std::lock_guard<std::mutex> lock(m);
        done = true;
    }
    cv.notify_one();
    watchdog.join();
}

// A placeable metafile written by hand as another program would: a red
// brush, a rectangle, nothing else of ours.
QByteArray foreignMetafile() {
    std::vector<std::uint16_t> w = {
        0xCDD7, 0x9AC6, 0,      0,   0,      100, 100, 96, 0, 0, 0,  // placeable header, checksum below
        1,      9,      0x0300, 0,   0,      1,   0,   7,  0,        // metafile header, sizes below
        5,      0,      0x020C, 100, 100,                            // window extent
        7,      0,      0x02FC, 0,   0x00FF, 0,   0,                 // red solid brush
        4,      0,      0x012D, 0,                                   // select it
        7,      0,      0x041B, 90,  90,     10,  10,                // rectangle
        3,      0,      0x0000,                                      // end
    };
    std::uint16_t sum = 0;
    for (int i = 0; i < 10; ++i) sum ^= w[std::size_t(i)];
    w[10] = sum;
    const std::size_t words = w.size() - 11;
    w[11 + 3] = std::uint16_t(words);
    w[11 + 4] = std::uint16_t(words >> 16);
    QByteArray bytes;
    for (std::uint16_t v : w) {
        bytes.append(char(v & 0xFF));
        bytes.append(char(v >> 8));
    }
    return bytes;
}

bool hasRed(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 200 && c.green() < 80 && c.blue() < 80) return true;
        }
    return false;
}

// The preview the dialog shows for a file: the picture Qt reads, or the
// metafile drawn by the preview program; a null image for no preview.
QImage previewAsTheDialogMakesIt(const QString& fileName, QSize box) {
    const LoadedPreview loaded = loadPreview(fileName, box);
    if (loaded.metafile.isEmpty()) return loaded.image;
    MetafilePreviewProcess drawing;
    QSignalSpy finished(&drawing, &MetafilePreviewProcess::finished);
    drawing.start(loaded.metafile, box);
    if (!finished.wait(kPreviewWallMilliseconds + 5000)) return {};
    return finished.front().front().value<QImage>();
}

// Bitmaps and both kinds of metafile show; an enhanced metafile, a broken
// one, an empty file and one over the size limit show nothing.
TEST(PicturePreview, PicturesAndMetafilesShowOthersDoNot) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QImage bitmap(320, 200, QImage::Format_RGB32);
    bitmap.fill(Qt::red);
    ASSERT_TRUE(bitmap.save(dir.filePath(QStringLiteral("obraz.bmp")), "BMP"));
    {
        MetafileDevice device(QSize(200, 100));
        QPainter painter(&device);
        painter.fillRect(QRect(20, 20, 160, 60), Qt::red);
        painter.end();
        writeFile(dir.filePath(QStringLiteral("wykres.wmf")),
                  device.placeableMetafile(metafileExtent(200, 100, {508, 285.75, 1920, 1080})));
    }
    writeFile(dir.filePath(QStringLiteral("obcy.wmf")), foreignMetafile());
    QByteArray emf(88, '\0');
    emf[0] = 1;
    emf.replace(40, 4, " EMF");
    writeFile(dir.filePath(QStringLiteral("rysunek.emf")), emf);
    writeFile(dir.filePath(QStringLiteral("zepsuty.wmf")),
              QByteArray("\xD7\xCD\xC6\x9A", 4) + QByteArray(60, '\x7F'));
    writeFile(dir.filePath(QStringLiteral("pusty.bmp")), QByteArray());
    {
        QFile big(dir.filePath(QStringLiteral("duzy.wmf")));
        ASSERT_TRUE(big.open(QIODevice::WriteOnly));
        big.write(foreignMetafile());
        ASSERT_TRUE(big.resize(kPreviewSizeLimit + 1));  // sparse: costs no disk
    }

    const struct {
        const char* file;
        bool shown;
        QSize size;  // when shown and known
    } cases[] = {
        {"obraz.bmp", true, QSize(160, 100)}, {"wykres.wmf", true, QSize()},   {"obcy.wmf", true, QSize()},
        {"rysunek.emf", false, QSize()},      {"zepsuty.wmf", false, QSize()}, {"pusty.bmp", false, QSize()},
        {"duzy.wmf", false, QSize()},
    };
    // The preview program runs in the user's locale; under a Polish one the
    // C library writes decimal commas.
    const QByteArray previous = qgetenv("LC_ALL");
    std::vector<const char*> locales{"C"};
    if (std::setlocale(LC_NUMERIC, "pl_PL.UTF-8")) {
        std::setlocale(LC_NUMERIC, "C");
        locales.push_back("pl_PL.UTF-8");
    } else {
        std::fprintf(stderr, "pl_PL.UTF-8 is not generated: previews tried in the C locale only\n");
    }
    for (const char* locale : locales) {
        qputenv("LC_ALL", locale);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(locale) + " " + c.file);
            const QImage preview =
                previewAsTheDialogMakesIt(dir.filePath(QString::fromLatin1(c.file)), QSize(160, 160));
            EXPECT_EQ(!preview.isNull(), c.shown);
            if (!c.shown) continue;
            EXPECT_LE(preview.width(), 160);
            EXPECT_LE(preview.height(), 160);
            EXPECT_TRUE(hasRed(preview));
            if (c.size.isValid()) {
                EXPECT_EQ(preview.size(), c.size);
            }
        }
    }
    if (previous.isNull())
        qunsetenv("LC_ALL");
    else
        qputenv("LC_ALL", previous);
}

// What could block a reader is never opened: pipes, devices and the
// kernel's pseudo files, which claim to be regular files.
TEST(PicturePreview, NothingThatCanBlockIsRead) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray fifo = QFile::encodeName(dir.filePath(QStringLiteral("rura.wmf")));
    ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);
    const QString link = dir.filePath(QStringLiteral("link.bmp"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/proc/self/status"), link));

    QStringList names{QFile::decodeName(fifo), QStringLiteral("/dev/zero"),
                      QStringLiteral("/proc/self/status"), link};
    if (QFileInfo::exists(QStringLiteral("/proc/kmsg")) && ::geteuid() == 0)
        names << QStringLiteral("/proc/kmsg");
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        returnsPromptly("readPreviewBytes", [&] { EXPECT_FALSE(readPreviewBytes(name)); });
        returnsPromptly("loadPreview", [&] {
            const LoadedPreview loaded = loadPreview(name, QSize(160, 160));
            EXPECT_TRUE(loaded.image.isNull());
            EXPECT_TRUE(loaded.metafile.isEmpty());
        });
    }
}

PicturePreviewLabel* previewOf(QFileDialog& dialog) {
    return dialog.findChild<PicturePreviewLabel*>(QStringLiteral("picturePreview"));
}

// Waits for the preview the latest selection asked for, noted by `shown`
// since before the selection.
bool waitForPreviewWithin(QSignalSpy& shown, int milliseconds) {
    return shown.count() > 0 || shown.wait(milliseconds);
}

bool waitForPreview(QSignalSpy& shown) { return waitForPreviewWithin(shown, 10000); }

// The real dialog, selecting files that block a reader: the window's thread
// returns at once each time, and the box says there is no preview.
TEST(PictureSaveDialog, StaysResponsiveOnFilesThatBlock) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString fifo = dir.filePath(QStringLiteral("rura.wmf"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QStringList names{fifo};
    if (QFileInfo::exists(QStringLiteral("/proc/kmsg")) && ::geteuid() == 0)
        names << QStringLiteral("/proc/kmsg");

    ScriptedDialog dialog;
    QStringList shown;
    dialog.user = [&](QFileDialog& d) {
        auto* preview = previewOf(d);
        if (!preview) return false;
        d.show();
        for (const QString& name : names) {
            QSignalSpy spy(preview, &PicturePreviewLabel::previewShown);
            returnsPromptly("selecting a file", [&] {
                d.selectFile(name);
                emit d.currentChanged(name);
                QApplication::processEvents();
            });
            if (waitForPreview(spy)) shown << preview->text();
        }
        return false;
    };
    dialog.execute();
    EXPECT_EQ(shown, QStringList(names.size(), PicturePreviewLabel::noPreviewText()));
}

// The dialog previews the program's own metafile; a selection that changes
// before the picture arrives drops it.
TEST(PictureSaveDialog, PreviewsTheSelectedMetafileAndDropsStaleOnes) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString wmf = dir.filePath(QStringLiteral("wykres.wmf"));
    writeFile(wmf, foreignMetafile());
    const QString text = dir.filePath(QStringLiteral("notatka.emf"));
    writeFile(text, QByteArray("nie obraz"));

    ScriptedDialog dialog;
    bool metafileShown = false, staleDropped = false;
    dialog.user = [&](QFileDialog& d) {
        auto* preview = previewOf(d);
        if (!preview) return false;
        QSignalSpy spy(preview, &PicturePreviewLabel::previewShown);
        emit d.currentChanged(wmf);
        metafileShown =
            waitForPreview(spy) && !preview->pixmap().isNull() && hasRed(preview->pixmap().toImage());
        emit d.currentChanged(wmf);
        emit d.currentChanged(text);
        QThreadPool::globalInstance()->waitForDone();
        QApplication::processEvents();
        QApplication::processEvents();
        staleDropped = preview->pixmap().isNull() && preview->text() == PicturePreviewLabel::noPreviewText();
        return false;
    };
    dialog.execute();
    EXPECT_TRUE(metafileShown);
    EXPECT_TRUE(staleDropped);
}

// A placeable metafile holding `records`, each given as its function and
// parameter words.
QByteArray metafileOf(const std::vector<std::vector<std::uint16_t>>& records) {
    std::vector<std::uint16_t> w = {0xCDD7, 0x9AC6, 0, 0, 0, 100, 100, 96, 0, 0, 0};
    std::uint16_t sum = 0;
    for (int i = 0; i < 10; ++i) sum ^= w[std::size_t(i)];
    w[10] = sum;
    std::vector<std::uint16_t> body;
    std::size_t largest = 3;
    for (const auto& record : records) {
        const std::size_t size = 2 + record.size();  // the size's two words, then the rest
        body.push_back(std::uint16_t(size));
        body.push_back(std::uint16_t(size >> 16));
        body.insert(body.end(), record.begin(), record.end());
        largest = std::max(largest, size);
    }
    body.insert(body.end(), {3, 0, 0x0000});  // end
    const std::size_t words = 9 + body.size();
    w.insert(w.end(), {1, 9, 0x0300, std::uint16_t(words), std::uint16_t(words >> 16), 0,
                       std::uint16_t(largest), std::uint16_t(largest >> 16), 0});
    w.insert(w.end(), body.begin(), body.end());
    QByteArray bytes;
    for (std::uint16_t v : w) {
        bytes.append(char(v & 0xFF));
        bytes.append(char(v >> 8));
    }
    return bytes;
}

// A StretchDIB record (copy 10 × 10 pixels onto 50 × 50) whose bitmap has
// the given header fields and a few bytes of colours and pixels.
std::vector<std::uint16_t> stretchDib(std::uint32_t headerSize, std::uint32_t width, std::uint32_t height,
                                      std::uint16_t bitCount, std::uint32_t compression) {
    auto split = [](std::uint32_t v) {
        return std::vector<std::uint16_t>{std::uint16_t(v), std::uint16_t(v >> 16)};
    };
    std::vector<std::uint16_t> r = {0x0F43, 0x0020, 0x00CC, 0, 10, 10, 0, 0, 50, 50, 0, 0};
    for (const auto& part :
         {split(headerSize), split(width), split(height), std::vector<std::uint16_t>{1, bitCount},
          split(compression), split(0), split(0), split(0), split(0), split(0)})
        r.insert(r.end(), part.begin(), part.end());
    r.insert(r.end(), {0, 0, 0, 0, 0x0102, 0x0100});
    return r;
}

// Metafiles made to hurt libwmf, as a user may merely select them in the
// dialog: bitmaps whose header claims a size of 4 GiB (libwmf walks it for
// seconds, one per record) and an RLE8 bitmap declared 2^31−1 pixels
// square (libwmf allocates and fills gigabytes for it). The preview program
// is stopped at its limits while the dialog goes on, a good file selected
// next previews, and a drawing still running when the dialog closes dies
// with it.
TEST(PictureSaveDialog, HostileMetafilesAreStoppedAtTheirLimits) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString slow = dir.filePath(QStringLiteral("wolny.wmf"));
    writeFile(slow,
              metafileOf(std::vector<std::vector<std::uint16_t>>(8, stretchDib(0xFFFFFFFF, 10, 10, 8, 0))));
    const QString huge = dir.filePath(QStringLiteral("ogromny.wmf"));
    writeFile(huge, metafileOf({stretchDib(40, 0x7FFFFFFF, 0x7FFFFFFF, 8, 1)}));
    const QString good = dir.filePath(QStringLiteral("dobry.wmf"));
    writeFile(good, foreignMetafile());

    struct Outcome {
        QString text;
        qint64 milliseconds = -1;
        int ticks = 0;
    };
    std::vector<Outcome> hostile;
    bool goodShown = false;
    qint64 leftRunning = 0;
    ScriptedDialog dialog;
    dialog.user = [&](QFileDialog& d) {
        auto* preview = previewOf(d);
        if (!preview) return false;
        d.show();
        auto drawingStarts = [&] {
            for (int i = 0; i < 500 && !preview->metafileDrawing().isRunning(); ++i) QTest::qWait(10);
            return preview->metafileDrawing().processId();
        };
        for (const QString& name : {slow, huge}) {
            QSignalSpy spy(preview, &PicturePreviewLabel::previewShown);
            returnsPromptly("selecting a hostile metafile", [&] {
                emit d.currentChanged(name);
                QApplication::processEvents();
            });
            Outcome outcome;
            QTimer tick;
            QObject::connect(&tick, &QTimer::timeout, [&] { ++outcome.ticks; });
            tick.start(50);
            QElapsedTimer clock;
            clock.start();
            if (drawingStarts() != 0 && waitForPreviewWithin(spy, kPreviewWallMilliseconds + 5000)) {
                outcome.milliseconds = clock.elapsed();
                outcome.text = preview->text();
            }
            hostile.push_back(outcome);
        }
        QSignalSpy spy(preview, &PicturePreviewLabel::previewShown);
        emit d.currentChanged(good);
        goodShown = waitForPreviewWithin(spy, kPreviewWallMilliseconds + 5000) &&
                    !preview->pixmap().isNull() && hasRed(preview->pixmap().toImage());

        emit d.currentChanged(slow);
        leftRunning = drawingStarts();
        return false;
    };
    returnsPromptly("closing the dialog", [&] { dialog.execute(); });

    ASSERT_EQ(hostile.size(), 2u);
    // Killed at a limit (its CPU time, or on a loaded machine the wall-clock
    // deadline), long before the 8 records were walked (about half a minute
    // of CPU time), and the window's loop ran all the while.
    EXPECT_EQ(hostile[0].text, PicturePreviewLabel::noPreviewText());
    EXPECT_GE(hostile[0].milliseconds, 0);
    EXPECT_LT(hostile[0].milliseconds, kPreviewWallMilliseconds + 3000);
    EXPECT_GE(hostile[0].ticks, 3);
    // Its allocations refused at the memory limit (or, in a sanitizer build,
    // by the sanitizer's allocator), it ended by itself or at a limit.
    EXPECT_GE(hostile[1].milliseconds, 0);
    EXPECT_LT(hostile[1].milliseconds, kPreviewWallMilliseconds + 3000);
    EXPECT_TRUE(goodShown);
    // No preview program outlives the dialog, none grew past its limit, and
    // nothing else keeps the program from ending.
    ASSERT_GT(leftRunning, 0);
    EXPECT_EQ(::kill(pid_t(leftRunning), 0), -1);
    EXPECT_EQ(errno, ESRCH);
    struct rusage children {};
    ASSERT_EQ(::getrusage(RUSAGE_CHILDREN, &children), 0);
    if (kPreviewMemoryLimited) {
        EXPECT_LT(qint64(children.ru_maxrss) * 1024, kPreviewMemoryBytes);
    }
    EXPECT_TRUE(QThreadPool::globalInstance()->waitForDone(1000));
}

// In Qt's Polish texts, as the program loads them, the dialog opens with
// every column, side entry and the preview whole.
TEST(PictureSaveDialog, OpensWhereNothingIsCut) {
    QTranslator polish;
    if (!polish.load(QLocale(QLocale::Polish, QLocale::Poland), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        GTEST_SKIP() << "Qt's Polish texts are not installed";
    QApplication::installTranslator(&polish);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    writeFile(dir.filePath(QStringLiteral("wykres.wmf")), foreignMetafile());
    writeFile(dir.filePath(QStringLiteral("obraz.bmp")), foreignMetafile());

    ScriptedDialog dialog;
    std::vector<std::string> cut;
    dialog.user = [&](QFileDialog& d) {
        QSignalSpy loaded(&d, &QFileDialog::directoryEntered);
        d.setDirectory(dir.path());
        d.show();
        auto* tree = d.findChild<QTreeView*>(QStringLiteral("treeView"));
        auto* sidebar = d.findChild<QListView*>(QStringLiteral("sidebar"));
        auto* preview = previewOf(d);
        if (!tree || !sidebar || !preview) {
            cut.push_back("the dialog's parts are missing");
            return false;
        }
        // Let the file list fill in.
        for (int i = 0; i < 50 && tree->model()->rowCount(tree->rootIndex()) < 2; ++i) QTest::qWait(50);
        QApplication::processEvents();
        QHeaderView* header = tree->header();
        for (int i = 0; i < header->count(); ++i) {
            if (header->isSectionHidden(i)) continue;
            const int wanted = std::max(header->sectionSizeHint(i),
                                        static_cast<QAbstractItemView*>(tree)->sizeHintForColumn(i));
            if (header->sectionSize(i) < wanted)
                cut.push_back("column " + std::to_string(i) + ": " + std::to_string(header->sectionSize(i)) +
                              " < " + std::to_string(wanted));
        }
        if (header->length() > tree->viewport()->width()) cut.push_back("the columns run past the list");
        if (sidebar->viewport()->width() < sidebar->sizeHintForColumn(0))
            cut.push_back("side entries: " + std::to_string(sidebar->viewport()->width()) + " < " +
                          std::to_string(sidebar->sizeHintForColumn(0)));
        if (!d.rect().contains(preview->geometry())) cut.push_back("the preview sticks out");
        return false;
    };
    dialog.execute();
    QApplication::removeTranslator(&polish);
    EXPECT_TRUE(cut.empty()) << [&] {
        std::string all;
        for (const auto& c : cut) all += c + "\n";
        return all;
    }();
}

}  // namespace
