#pragma once
// How the preview program hands its picture back through a pipe: "RWP1",
// the width and the height as 32-bit little-endian numbers, then the
// pixels row by row, 4 bytes each (QImage::Format_RGB32). Plain enough that
// the window reads it without any decoder of its own.
#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QtEndian>

#include <cstring>

inline constexpr char kPreviewPictureMagic[4] = {'R', 'W', 'P', '1'};
inline constexpr qsizetype kPreviewPictureHeader = 12;

// The most bytes a picture fitting `box` takes.
inline qsizetype PreviewPictureMaxBytes(QSize box) {
    return kPreviewPictureHeader + qsizetype(box.width()) * box.height() * 4;
}

inline QByteArray EncodePreviewPicture(const QImage& picture) {
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    QByteArray bytes(kPreviewPictureHeader, Qt::Uninitialized);
    std::memcpy(bytes.data(), kPreviewPictureMagic, 4);
    qToLittleEndian<quint32>(quint32(image.width()), bytes.data() + 4);
    qToLittleEndian<quint32>(quint32(image.height()), bytes.data() + 8);
    for (int y = 0; y < image.height(); ++y)
        bytes.append(reinterpret_cast<const char*>(image.constScanLine(y)), qsizetype(image.width()) * 4);
    return bytes;
}

// The picture, or a null image unless `bytes` are exactly one picture that
// fits `box`.
inline QImage DecodePreviewPicture(const QByteArray& bytes, QSize box) {
    if (bytes.size() < kPreviewPictureHeader || std::memcmp(bytes.constData(), kPreviewPictureMagic, 4) != 0)
        return {};
    const quint32 width = qFromLittleEndian<quint32>(bytes.constData() + 4);
    const quint32 height = qFromLittleEndian<quint32>(bytes.constData() + 8);
    if (width == 0 || height == 0 || width > quint32(box.width()) || height > quint32(box.height()) ||
        bytes.size() != kPreviewPictureHeader + qsizetype(width) * height * 4)
        return {};
    QImage image(int(width), int(height), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(image.scanLine(y), bytes.constData() + kPreviewPictureHeader + qsizetype(y) * width * 4,
                    std::size_t(width) * 4);
    return image;
}
