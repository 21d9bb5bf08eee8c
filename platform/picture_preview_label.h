#pragma once
// The save dialog's preview box. It loads the picture away from the
// window's thread and shows it when it arrives; Windows metafiles are drawn
// by the separate preview program (metafile_preview_process.h). A newer
// selection makes an older load's result stale: it is dropped, and a
// drawing still running for it is killed, as it is when the box goes away.
// A file that has no preview shows "Brak podglądu" (no preview); no file
// shows nothing.
#include <QLabel>
#include <QSize>
#include <QString>

class MetafilePreviewProcess;

class PicturePreviewLabel : public QLabel {
    Q_OBJECT
public:
    PicturePreviewLabel(QSize box, QWidget* parent = nullptr);
    ~PicturePreviewLabel() override;

    // Starts showing the preview of `fileName` (a folder or an empty name
    // clears the box) and returns at once.
    void showPreviewOf(const QString& fileName);

    // The drawing of a metafile in progress, for tests.
    const MetafilePreviewProcess& metafileDrawing() const { return *drawing_; }

    static QString noPreviewText();

signals:
    // The box shows what the latest selection asked for.
    void previewShown();

private:
    void show(const QImage& picture);

    QSize box_;
    quint64 generation_ = 0;
    MetafilePreviewProcess* drawing_;
};
