#pragma once
// The save dialog's preview box. It loads the picture away from the
// window's thread and shows it when it arrives; a newer selection makes an
// older load's result stale, and it is dropped. A file that has no preview
// shows "Brak podglądu" (no preview); no file shows nothing.
#include <QLabel>
#include <QSize>
#include <QString>

class PicturePreviewLabel : public QLabel {
    Q_OBJECT
public:
    PicturePreviewLabel(QSize box, QWidget* parent = nullptr);

    // Starts showing the preview of `fileName` (a folder or an empty name
    // clears the box) and returns at once.
    void showPreviewOf(const QString& fileName);

    static QString noPreviewText();

signals:
    // The box shows what the latest selection asked for.
    void previewShown();

private:
    QSize box_;
    quint64 generation_ = 0;
};
