/*
 * Provides the paint device that hands painting to a MetafilePaintEngine and reports its pixel
 * size and resolution to QPainter. A size or dpi below 1 is replaced by 1 pixel or 96 dpi.
 * placeableMetafile finishes the engine's recording and joins the placeable header, the metafile
 * header and the recorded words into one byte array.
 */
#include "wmf/metafile_device.h"

#include "wmf/metafile_engine.h"
#include "wmf/metafile_header.h"

#include <algorithm>

MetafileDevice::MetafileDevice(QSize pixelSize, int logicalDpiX, int logicalDpiY)
    : size_(std::max(1, pixelSize.width()), std::max(1, pixelSize.height())),
      dpiX_(logicalDpiX > 0 ? logicalDpiX : 96),
      dpiY_(logicalDpiY > 0 ? logicalDpiY : 96) {
    auto extent = [](int pixels) {
        // 400 pixels give (400 − 1) · 8 = 3192 units; the extent stops at 0x7FFF = 32767, which is
        // reached from 4097 pixels on.
        return std::int16_t(std::min(std::max(1, pixels - 1) * kUnitsPerPixel, 0x7FFF));
    };
    const wmf::Point windowExt{extent(size_.width()), extent(size_.height())};
    engine_ = std::make_unique<MetafilePaintEngine>(kUnitsPerPixel, windowExt);
}

MetafileDevice::~MetafileDevice() = default;

QPaintEngine* MetafileDevice::paintEngine() const { return engine_.get(); }

int MetafileDevice::metric(PaintDeviceMetric metric) const {
    switch (metric) {
        case PdmWidth:
            return size_.width();
        case PdmHeight:
            return size_.height();
        case PdmWidthMM:
            // Millimetres from pixels and dpi, rounded: 800 pixels at 96 dpi give 800 · 25.4 / 96
            // + 0.5 = 212.17, so 212.
            return int(size_.width() * 25.4 / dpiX_ + 0.5);
        case PdmHeightMM:
            return int(size_.height() * 25.4 / dpiY_ + 0.5);
        case PdmNumColors:
            return 0x7FFFFFFF;
        case PdmDepth:
            return 24;
        case PdmDpiX:
        case PdmPhysicalDpiX:
            return dpiX_;
        case PdmDpiY:
        case PdmPhysicalDpiY:
            return dpiY_;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
    }
    return 0;
}

QByteArray MetafileDevice::placeableMetafile(const MetafileExtent& extent) {
    engine_->finish();
    const wmf::Recorder& records = engine_->records();
    const auto& words = records.words();

    const auto placeable = placeableHeader(extent.right, extent.bottom);
    // The file size in 16-bit words: the nine header words plus the records.
    const auto meta =
        metaHeader(std::uint32_t(9 + words.size()), records.objectTableSize(), records.maxRecordWords());
    QByteArray file;
    file.reserve(qsizetype(placeable.size() + meta.size() + 2 * words.size()));
    file.append(reinterpret_cast<const char*>(placeable.data()), qsizetype(placeable.size()));
    file.append(reinterpret_cast<const char*>(meta.data()), qsizetype(meta.size()));
    // Each word is written low byte first, the metafile's little-endian order.
    for (std::uint16_t w : words) {
        file.append(char(w & 0xFF));
        file.append(char(w >> 8));
    }
    return file;
}
