#pragma once
// A reader for the metafile tests: it walks a placeable metafile the way a
// player would, keeping its own handle table and device context, and notes
// everything that breaks the format's rules.
#include <QByteArray>
#include <QString>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

// Test failures show texts as text.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace walk {

struct Pen {
    std::uint16_t style = 0;
    std::int16_t width = 0;
    std::uint32_t color = 0;
};
struct Brush {
    std::uint16_t style = 0;
    std::uint32_t color = 0;
    std::uint16_t hatch = 0;
};
struct Font {
    std::int16_t height = 0, width = 0, escapement = 0, orientation = 0, weight = 0;
    std::uint8_t italic = 0, underline = 0, strikeOut = 0, charSet = 0;
    std::string faceName;
};
struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;
};
struct Point {
    int x = 0, y = 0;
};

struct Record {
    std::size_t offset = 0;  // in the file, in bytes
    std::uint32_t sizeWords = 0;
    std::uint16_t function = 0;
    std::vector<std::uint16_t> params;
};

// A drawing record with the player's state at that moment.
struct Drawing {
    std::size_t record = 0;  // index into Metafile::records
    std::uint16_t function = 0;
    std::optional<Pen> pen;  // nothing: the player's own pen
    std::optional<Brush> brush;
    std::optional<Font> font;
    std::uint32_t textColor = 0;
    std::optional<Rect> clip;
    std::vector<Point> points;  // lines, polygons, rectangles (two corners)
    std::string text;           // text records: the bytes
    std::vector<std::int16_t> advances;
    Point origin;  // text records
};

struct Metafile {
    std::vector<std::string> errors;

    // Placeable header
    std::uint32_t key = 0;
    std::uint16_t handle = 0, left = 0, top = 0, right = 0, bottom = 0, inch = 0;
    std::uint32_t reserved = 0;
    std::uint16_t checksum = 0;
    // Metafile header
    std::uint16_t type = 0, headerSize = 0, version = 0, objects = 0;
    std::uint32_t sizeWords = 0, maxRecord = 0;

    std::vector<Record> records;
    std::vector<Drawing> drawings;
    std::size_t tableSlotsUsed = 0;  // the highest slot used + 1
    std::size_t objectsLeft = 0;     // objects never deleted
    std::optional<Point> windowOrg, windowExt;
    std::optional<std::uint16_t> mapMode;

    int count(std::uint16_t function) const;
    std::vector<const Drawing*> drawingsOf(std::uint16_t function) const;
};

Metafile read(const QByteArray& file);

// All errors on one line each, for a test's failure message.
std::string describe(const Metafile& m);

}  // namespace walk
