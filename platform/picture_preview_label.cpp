#include "platform/picture_preview_label.h"

#include "platform/picture_preview.h"

#include <QFileInfo>
#include <QFutureWatcher>
#include <QPixmap>
#include <QtConcurrent/QtConcurrentRun>

#include <optional>

PicturePreviewLabel::PicturePreviewLabel(QSize box, QWidget* parent) : QLabel(parent), box_(box) {
    setFixedSize(box);
    setAlignment(Qt::AlignCenter);
    setWordWrap(true);
    setFrameShape(QFrame::StyledPanel);
}

QString PicturePreviewLabel::noPreviewText() { return QStringLiteral("Brak podglądu"); }

void PicturePreviewLabel::showPreviewOf(const QString& fileName) {
    const quint64 generation = ++generation_;
    // Only the name is looked at here: no call on this thread touches the
    // file's contents.
    if (fileName.isEmpty() || fileName.endsWith(QLatin1Char('/'))) {
        clear();
        emit previewShown();
        return;
    }
    // Nothing for a folder, else the picture or a null image.
    using Preview = std::optional<QImage>;
    auto* watcher = new QFutureWatcher<Preview>(this);
    connect(watcher, &QFutureWatcher<Preview>::finished, this, [this, watcher, generation] {
        watcher->deleteLater();
        if (generation != generation_) return;  // a newer selection is on its way
        const Preview preview = watcher->result();
        if (!preview)
            clear();
        else if (preview->isNull())
            setText(noPreviewText());
        else
            setPixmap(QPixmap::fromImage(*preview));
        emit previewShown();
    });
    // Whether it is a folder is asked on the worker too: stat can wait on a
    // slow or hung file system.
    watcher->setFuture(QtConcurrent::run([fileName, box = box_]() -> Preview {
        if (QFileInfo(fileName).isDir()) return std::nullopt;
        return picturePreview(fileName, box);
    }));
}
