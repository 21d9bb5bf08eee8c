#include "platform/picture_save_dialog.h"

#include "platform/picture_preview_label.h"

#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QIcon>
#include <QListView>
#include <QMimeDatabase>
#include <QScrollBar>
#include <QSplitter>
#include <QTreeView>

#include <algorithm>

namespace {
constexpr QSize kPreviewBox(160, 160);
constexpr QSize kDialogSize(920, 520);

// Qt's dialog keeps fixed column widths and a narrow side panel, which cut
// the longer Polish texts ("Komputer", "Data modyfikacji", the dates). The
// columns after the name fit their contents, the name takes the rest, the
// side panel fits its entries, and the dialog opens big enough for all of
// it beside the preview.
// Qt's file list asks the file's type from its contents when its name does
// not tell it, on the window's thread when a name is selected or typed: a
// pseudo file such as /proc/kmsg (a "regular" file that blocks on read)
// froze the dialog for good. Types and icons here come from the name only.
class NameOnlyIconProvider : public QFileIconProvider {
public:
    QIcon icon(const QFileInfo& info) const override {
        if (info.isDir() || info.isRoot()) return QFileIconProvider::icon(info);
        const QMimeType mime = mimeOf(info);
        QIcon themed = QIcon::fromTheme(mime.iconName());
        if (themed.isNull()) themed = QIcon::fromTheme(mime.genericIconName());
        return themed.isNull() ? QFileIconProvider::icon(QAbstractFileIconProvider::File) : themed;
    }
    QString type(const QFileInfo& info) const override {
        if (info.isDir() || info.isRoot()) return QFileIconProvider::type(info);
        return mimeOf(info).comment();
    }

private:
    QMimeType mimeOf(const QFileInfo& info) const {
        return mimes_.mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
    }
    QMimeDatabase mimes_;
};

void fitContents(QFileDialog& dialog) {
    if (auto* tree = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        QHeaderView* header = tree->header();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int i = 1; i < header->count(); ++i)
            header->setSectionResizeMode(i, QHeaderView::ResizeToContents);
    }
    dialog.resize(dialog.sizeHint().expandedTo(kDialogSize));
    auto* sidebar = dialog.findChild<QListView*>(QStringLiteral("sidebar"));
    auto* splitter = dialog.findChild<QSplitter*>(QStringLiteral("splitter"));
    if (sidebar && splitter && splitter->count() == 2) {
        const int wanted = sidebar->sizeHintForColumn(0) + 2 * sidebar->frameWidth() +
                           sidebar->verticalScrollBar()->sizeHint().width() + 8;
        const int total = splitter->sizes().value(0) + splitter->sizes().value(1);
        splitter->setSizes({wanted, std::max(total - wanted, 0)});
    }
}
}  // namespace

PictureSaveDialog::PictureSaveDialog(QWidget* parent) : parent_(parent) {}

PictureSaveDialog::~PictureSaveDialog() = default;

QStringList PictureSaveDialog::nameFilters() {
    return {
        QStringLiteral("Wszystkie (*.bmp *.ico *.emf *.wmf)"),
        QStringLiteral("Mapy bitowe (*.bmp)"),
        QStringLiteral("Ikony (*.ico)"),
        QStringLiteral("Rozszerzone metapliki (*.emf)"),
        QStringLiteral("Metapliki (*.wmf)"),
    };
}

std::optional<QString> PictureSaveDialog::execute() {
    NameOnlyIconProvider icons;  // outlives the dialog
    QFileDialog dialog(parent_);
    dialog.setIconProvider(&icons);
    dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(nameFilters());
    dialog.setDefaultSuffix(QString());
    if (!filter_.isEmpty()) dialog.selectNameFilter(filter_);
    if (!fileName_.isEmpty()) dialog.selectFile(fileName_);

    // The preview beside the file list.
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
        auto* preview = new PicturePreviewLabel(kPreviewBox, &dialog);
        preview->setObjectName(QStringLiteral("picturePreview"));
        // A picture has no text of its own for a screen reader to read.
        preview->setAccessibleName(QString::fromUtf8("Podgląd wybranego obrazu"));
        grid->addWidget(preview, 0, grid->columnCount(), grid->rowCount(), 1);
        QObject::connect(&dialog, &QFileDialog::currentChanged, preview, &PicturePreviewLabel::showPreviewOf);
        if (!fileName_.isEmpty()) preview->showPreviewOf(fileName_);
    }
    fitContents(dialog);

    if (!runDialog(dialog)) return std::nullopt;
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty() || files.front().isEmpty()) return std::nullopt;
    fileName_ = files.front();
    filter_ = dialog.selectedNameFilter();
    return fileName_;
}

bool PictureSaveDialog::runDialog(QFileDialog& dialog) { return dialog.exec() == QDialog::Accepted; }
