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

// A Windows metafile (ours or another program's, placeable or not) drawn by
// libwmf and scaled to fit `box`; a null image when libwmf cannot draw it.
QImage renderWindowsMetafile(const QByteArray& bytes, QSize box);

// The preview of an existing picture file, scaled down to fit `box`: the
// pictures Qt reads (bitmaps, icons, ...) and Windows metafiles. A null
// image for anything else, enhanced metafiles among them (no library in
// the system draws those). Safe to call from
// any thread; it may take a while for a large file, so the dialog calls it
// away from the window's thread.
QImage picturePreview(const QString& fileName, QSize box);
