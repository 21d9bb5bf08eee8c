#include "platform/picture_preview_label.h"

#include "platform/metafile_preview_process.h"
#include "platform/picture_preview.h"

#include <QFileInfo>
#include <QFutureWatcher>
#include <QPixmap>
#include <QtConcurrent/QtConcurrentRun>

#include <optional>

PicturePreviewLabel::PicturePreviewLabel(QSize box, QWidget* parent)
    : QLabel(parent), box_(box), drawing_(new MetafilePreviewProcess(this)) {
    setFixedSize(box);
    setAlignment(Qt::AlignCenter);
    setWordWrap(true);
    setFrameShape(QFrame::StyledPanel);
    connect(drawing_, &MetafilePreviewProcess::finished, this, &PicturePreviewLabel::show);
}

// A drawing still running is killed with the box, so a closed dialog
// leaves no preview program behind.
PicturePreviewLabel::~PicturePreviewLabel() { drawing_->stop(); }

QString PicturePreviewLabel::noPreviewText() { return QStringLiteral("Brak podglądu"); }

void PicturePreviewLabel::show(const QImage& picture) {
    if (picture.isNull())
        setText(noPreviewText());
    else
        setPixmap(QPixmap::fromImage(picture));
    emit previewShown();
}

void PicturePreviewLabel::showPreviewOf(const QString& fileName) {
    const quint64 generation = ++generation_;
    drawing_->stop();  // an older metafile's drawing is of no use any more
    // Only the name is looked at here: no call on this thread touches the
    // file's contents.
    if (fileName.isEmpty() || fileName.endsWith(QLatin1Char('/'))) {
        clear();
        emit previewShown();
        return;
    }
    // Nothing for a folder, else what the preview is made from.
    using Loaded = std::optional<LoadedPreview>;
    auto* watcher = new QFutureWatcher<Loaded>(this);
    connect(watcher, &QFutureWatcher<Loaded>::finished, this, [this, watcher, generation] {
        watcher->deleteLater();
        if (generation != generation_) return;  // a newer selection is on its way
        const Loaded loaded = watcher->result();
        if (!loaded) {
            clear();
            emit previewShown();
        } else if (!loaded->metafile.isEmpty()) {
            drawing_->start(loaded->metafile, box_);
        } else {
            show(loaded->image);
        }
    });
    // Whether it is a folder is asked on the worker too: stat can wait on a
    // slow or hung file system.
    watcher->setFuture(QtConcurrent::run([fileName, box = box_]() -> Loaded {
        if (QFileInfo(fileName).isDir()) return std::nullopt;
        return loadPreview(fileName, box);
    }));
}
