#include "picture_save_dialog.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>

namespace {
constexpr QSize kPreviewBox(160, 160);
}

PictureSaveDialog::PictureSaveDialog(QWidget* parent) : parent_(parent) {}

PictureSaveDialog::~PictureSaveDialog() = default;

QStringList PictureSaveDialog::nameFilters()
{
    return {
        QStringLiteral("Wszystkie (*.bmp *.ico *.emf *.wmf)"),
        QStringLiteral("Mapy bitowe (*.bmp)"),
        QStringLiteral("Ikony (*.ico)"),
        QStringLiteral("Rozszerzone metapliki (*.emf)"),
        QStringLiteral("Metapliki (*.wmf)"),
    };
}

std::optional<QString> PictureSaveDialog::execute()
{
    QFileDialog dialog(parent_);
    dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(nameFilters());
    dialog.setDefaultSuffix(QString());
    if (!filter_.isEmpty())
        dialog.selectNameFilter(filter_);
    if (!fileName_.isEmpty())
        dialog.selectFile(fileName_);

    // The preview beside the file list.
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
        auto* preview = new QLabel(&dialog);
        preview->setObjectName(QStringLiteral("picturePreview"));
        preview->setFixedSize(kPreviewBox);
        preview->setAlignment(Qt::AlignCenter);
        preview->setFrameShape(QFrame::StyledPanel);
        grid->addWidget(preview, 0, grid->columnCount(), grid->rowCount(), 1);
        QObject::connect(&dialog, &QFileDialog::currentChanged, preview, [preview](const QString& path) {
            preview->setPixmap(picturePreview(path, kPreviewBox));
        });
    }

    if (!runDialog(dialog))
        return std::nullopt;
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty() || files.front().isEmpty())
        return std::nullopt;
    fileName_ = files.front();
    filter_ = dialog.selectedNameFilter();
    return fileName_;
}

bool PictureSaveDialog::runDialog(QFileDialog& dialog)
{
    return dialog.exec() == QDialog::Accepted;
}

QPixmap picturePreview(const QString& fileName, QSize box)
{
    QImageReader reader(fileName);
    const QImage image = reader.read();
    if (image.isNull())
        return {};
    const QImage fitted = image.width() > box.width() || image.height() > box.height()
                              ? image.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                              : image;
    return QPixmap::fromImage(fitted);
}
