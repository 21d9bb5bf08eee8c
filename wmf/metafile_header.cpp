/*
 * Computes the picture size of a saved chart and builds the two fixed headers that go in front of
 * its records. Both headers are filled byte by byte through putWord and putDword, so the output is
 * little-endian whatever the host's byte order. metafileExtent turns pixels into 0.01 mm and then
 * into 1/96 inch. placeableHeader takes its right and bottom in those same 1/96-inch units.
 */
#include "wmf/metafile_header.h"

#include <algorithm>
#include <cmath>

namespace {

// std::lround rounds halves away from zero, so 2.5 becomes 3 and -2.5 becomes -3.
int roundToInt(double v) { return int(std::lround(v)); }

void putWord(std::uint8_t* at, std::uint16_t v) {
    at[0] = std::uint8_t(v & 0xFF);
    at[1] = std::uint8_t(v >> 8);
}

// A dword is its low word followed by its high word, so 0x12345678 is stored as the bytes 78 56 34
// 12.
void putDword(std::uint8_t* at, std::uint32_t v) {
    putWord(at, std::uint16_t(v & 0xFFFF));
    putWord(at + 2, std::uint16_t(v >> 16));
}

}  // namespace

MetafileExtent metafileExtent(int chartWidthPx, int chartHeightPx, const ScreenResolution& screen) {
    MetafileExtent e;
    // A chart of 0 or 1 pixels still gets a nominal size of 1, so the extent is never zero.
    e.nominalWidthPx = std::max(1, chartWidthPx - 1);
    e.nominalHeightPx = std::max(1, chartHeightPx - 1);
    // Pixels times millimetres first, then the division, as a MulDiv would.
    // A screen that reports no size counts as 96 pixels per inch.
    auto toHmm = [](int px, double screenMm, int screenPx) {
        // Example: 800 px on a screen reporting 508 mm over 1920 px gives 800*508*100/1920 =
        // 21166.67, which rounds to 21167.
        if (screenMm > 0 && screenPx > 0) return roundToInt(px * screenMm * 100.0 / screenPx);
        return roundToInt(px * 2540.0 / 96.0);
    };
    e.widthHmm = toHmm(e.nominalWidthPx, screen.widthMm, screen.widthPx);
    e.heightHmm = toHmm(e.nominalHeightPx, screen.heightMm, screen.heightPx);
    // At 96 pixels per inch the round trip returns the nominal pixels: 21167*96/2540 = 800.01,
    // which rounds to 800. At other resolutions the box differs from the pixel size.
    e.right = roundToInt(e.widthHmm * 96.0 / 2540.0);
    e.bottom = roundToInt(e.heightHmm * 96.0 / 2540.0);
    return e;
}

std::array<std::uint8_t, 22> placeableHeader(int right, int bottom) {
    std::array<std::uint8_t, 22> h{};
    putDword(&h[0], 0x9AC6CDD7u);
    putWord(&h[4], 0);  // handle
    putWord(&h[6], 0);  // left
    putWord(&h[8], 0);  // top
    putWord(&h[10], std::uint16_t(right));
    putWord(&h[12], std::uint16_t(bottom));
    putWord(&h[14], 96);  // units per inch
    putDword(&h[16], 0);  // reserved
    std::uint16_t sum = 0;
    // The checksum is the XOR of the ten little-endian words in bytes 0 to 19, reserved included.
    // Every field it covers must be written before this loop.
    for (int i = 0; i < 20; i += 2) sum ^= std::uint16_t(h[std::size_t(i)] | h[std::size_t(i) + 1] << 8);
    putWord(&h[20], sum);
    return h;
}

std::array<std::uint8_t, 18> metaHeader(std::uint32_t sizeWords, std::uint16_t objects,
                                        std::uint32_t maxRecordWords) {
    std::array<std::uint8_t, 18> h{};
    putWord(&h[0], 1);  // in a file
    putWord(&h[2], 9);  // header size in words
    putWord(&h[4], 0x0300);
    putDword(&h[6], sizeWords);
    putWord(&h[10], objects);
    putDword(&h[12], maxRecordWords);
    putWord(&h[16], 0);
    return h;
}
