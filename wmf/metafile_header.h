#pragma once
// The size of a saved chart picture and the two headers in front of its
// records: the 22-byte placeable header and the standard metafile header.
#include <array>
#include <cstdint>

// What the screen tells about its resolution: its physical size in
// millimetres and its size in pixels.
struct ScreenResolution {
    double widthMm = 0;
    double heightMm = 0;
    int widthPx = 0;
    int heightPx = 0;
};

struct MetafileExtent {
    int nominalWidthPx = 1;   // the chart's width - 1, at least 1
    int nominalHeightPx = 1;  // the chart's height - 1, at least 1
    int widthHmm = 0;         // physical size in 0.01 mm
    int heightHmm = 0;
    int right = 0;  // bounding box in 1/96 inch (left and top are 0)
    int bottom = 0;
};

// The picture of a chart of `chartWidthPx` x `chartHeightPx` pixels: its
// nominal size, turned into 0.01 mm with the screen's resolution and then into
// 1/96 inch, each step rounded to the nearest whole unit.
MetafileExtent metafileExtent(int chartWidthPx, int chartHeightPx, const ScreenResolution& screen);

// Key 0x9AC6CDD7, handle 0, box (0, 0, right, bottom), 96 units per inch,
// reserved 0 and the checksum of the ten words before it, little-endian.
std::array<std::uint8_t, 22> placeableHeader(int right, int bottom);

// The standard header of a metafile on disk: type 1, header size 9 words,
// version 0x0300, the size of the metafile in words (this header included),
// the number of handle table entries, the largest record in words.
std::array<std::uint8_t, 18> metaHeader(std::uint32_t sizeWords, std::uint16_t objects,
                                        std::uint32_t maxRecordWords);
