// The picture-save dialog: its file types, what it offers again, names
// typed as they are, and the preview.
#include "metafile_device.h"
#include "metafile_header.h"
#include "picture_save_dialog.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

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
    bool runDialog(QFileDialog& dialog) override
    {
        Offer o;
        const QStringList files = dialog.selectedFiles();
        const auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        o.file = edit && !edit->text().isEmpty() ? dialog.directory().absoluteFilePath(edit->text()) : QString();
        o.filter = dialog.selectedNameFilter();
        o.suffix = dialog.defaultSuffix();
        o.confirmsOverwrite = !dialog.testOption(QFileDialog::DontConfirmOverwrite);
        o.native = !dialog.testOption(QFileDialog::DontUseNativeDialog);
        o.mode = dialog.acceptMode();
        offers.push_back(o);
        return user(dialog);
    }
};

TEST(PictureSaveDialog, FiveFileTypesInOrder)
{
    EXPECT_EQ(PictureSaveDialog::nameFilters(),
              (QStringList{QStringLiteral("Wszystkie (*.bmp *.ico *.emf *.wmf)"),
                           QStringLiteral("Mapy bitowe (*.bmp)"), QStringLiteral("Ikony (*.ico)"),
                           QStringLiteral("Rozszerzone metapliki (*.emf)"),
                           QStringLiteral("Metapliki (*.wmf)")}));
}

TEST(PictureSaveDialog, OffersTheLastConfirmedNameAndTypeAndCancelKeepsThem)
{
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
TEST(PictureSaveDialog, TypedNameOfAnExistingFileIsTakenAsTyped)
{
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
        if (!dialog)
            return;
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
                if (auto* box = qobject_cast<QDialog*>(w))
                    box->reject();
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

TEST(PictureSaveDialog, PreviewOfReadablePicturesOnly)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString bmp = dir.filePath(QStringLiteral("obraz.bmp"));
    QImage image(320, 200, QImage::Format_RGB32);
    image.fill(Qt::cyan);
    ASSERT_TRUE(image.save(bmp, "BMP"));
    const QPixmap preview = picturePreview(bmp, QSize(160, 160));
    EXPECT_EQ(preview.size(), QSize(160, 100));

    const QString wmfName = dir.filePath(QStringLiteral("wykres.wmf"));
    QFile wmfFile(wmfName);
    ASSERT_TRUE(wmfFile.open(QIODevice::WriteOnly));
    MetafileDevice device(QSize(10, 10));
    wmfFile.write(device.placeableMetafile(metafileExtent(10, 10, {})));
    wmfFile.close();
    EXPECT_TRUE(picturePreview(wmfName, QSize(160, 160)).isNull());
}

}  // namespace

