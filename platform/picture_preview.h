#pragma once
// The preview of a picture file in the save dialog. Loading never waits on
// anything but a regular file's own bytes: pipes, devices and the kernel's
// pseudo files (/proc, /sys, /dev), which can block a reader for good, are
// not opened at all, nor is anything larger than the size limit.
#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <optional>

// Files larger than this get no preview.
inline constexpr qint64 kPreviewSizeLimit = 16 * 1024 * 1024;

// The bytes of `fileName` when it is a regular, non-empty file of at most
// `limit` bytes outside /proc, /sys and /dev; nothing otherwise. Opens
// without blocking and reads only what the file holds.
std::optional<QByteArray> readPreviewBytes(const QString& fileName, qint64 limit = kPreviewSizeLimit);

// A placeable Windows metafile, or a standard one without the placeable
// header (in memory or on disk, with its 9-word header).
inline bool isWindowsMetafile(const QByteArray& bytes) {
    return (bytes.size() >= 22 + 18 && bytes.startsWith(QByteArray("\xD7\xCD\xC6\x9A", 4))) ||
           (bytes.size() >= 18 && (bytes.startsWith(QByteArray("\x01\x00\x09\x00", 4)) ||
                                   bytes.startsWith(QByteArray("\x02\x00\x09\x00", 4))));
}

// What the preview of a file is made from: a picture Qt reads (bitmaps,
// icons, ...), scaled down to fit the box, or the bytes of a Windows
// metafile, which only the separate preview program draws (see
// metafile_preview_process.h). Both empty for anything else, enhanced
// metafiles among them (no library in the system draws those). Safe to call
// from any thread; it may take a while for a large file, so the dialog
// calls it away from the window's thread.
struct LoadedPreview {
    QImage image;
    QByteArray metafile;
};
LoadedPreview loadPreview(const QString& fileName, QSize box);
