#pragma once
// Windows metafile records and the graphics state they play back into.
//
// The recorder keeps the device context the way a player will see it: which
// pen, brush and font are selected, the text colour and fill mode, the clip
// rectangle and the handle table. Drawing calls first bring that context to
// what they need, so a state change costs records only when something is
// drawn with it. GDI objects are made on demand, reused while they live and
// deleted as soon as nothing selects them, so the handle table stays small.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace wmf {

// Record functions (the low byte is the function, the high byte the number
// of parameter words of the fixed-size records).
enum Function : std::uint16_t {
    META_EOF = 0x0000,
    META_SAVEDC = 0x001E,
    META_SETBKMODE = 0x0102,
    META_SETMAPMODE = 0x0103,
    META_SETPOLYFILLMODE = 0x0106,
    META_RESTOREDC = 0x0127,
    META_SELECTOBJECT = 0x012D,
    META_SETTEXTALIGN = 0x012E,
    META_DELETEOBJECT = 0x01F0,
    META_SETTEXTCOLOR = 0x0209,
    META_SETWINDOWORG = 0x020B,
    META_SETWINDOWEXT = 0x020C,
    META_LINETO = 0x0213,
    META_MOVETO = 0x0214,
    META_CREATEPENINDIRECT = 0x02FA,
    META_CREATEFONTINDIRECT = 0x02FB,
    META_CREATEBRUSHINDIRECT = 0x02FC,
    META_POLYGON = 0x0324,
    META_POLYLINE = 0x0325,
    META_INTERSECTCLIPRECT = 0x0416,
    META_RECTANGLE = 0x041B,
    META_POLYPOLYGON = 0x0538,
    META_EXTTEXTOUT = 0x0A32,
    META_STRETCHDIB = 0x0F43,
};

// Pen styles (the low nibble) and the cap and join flags of wide pens.
enum : std::uint16_t {
    PS_SOLID = 0,
    PS_DASH = 1,
    PS_DOT = 2,
    PS_DASHDOT = 3,
    PS_DASHDOTDOT = 4,
    PS_NULL = 5,
    PS_ENDCAP_ROUND = 0x0000,
    PS_ENDCAP_SQUARE = 0x0100,
    PS_ENDCAP_FLAT = 0x0200,
    PS_JOIN_ROUND = 0x0000,
    PS_JOIN_BEVEL = 0x1000,
    PS_JOIN_MITER = 0x2000,
};

enum : std::uint16_t { BS_SOLID = 0, BS_NULL = 1, BS_HATCHED = 2 };
enum : std::uint16_t {
    HS_HORIZONTAL = 0,
    HS_VERTICAL = 1,
    HS_FDIAGONAL = 2,
    HS_BDIAGONAL = 3,
    HS_CROSS = 4,
    HS_DIAGCROSS = 5,
};
enum : std::uint16_t { ALTERNATE = 1, WINDING = 2 };
enum : std::uint16_t { TRANSPARENT = 1 };
enum : std::uint16_t { MM_ANISOTROPIC = 8 };
enum : std::uint16_t { TA_TOP = 0, TA_BASELINE = 24 };
enum : std::uint8_t { EASTEUROPE_CHARSET = 238 };
enum : std::uint8_t {
    DEFAULT_PITCH = 0,
    FIXED_PITCH = 1,
    VARIABLE_PITCH = 2,
    FF_DONTCARE = 0x00,
    FF_ROMAN = 0x10,
    FF_SWISS = 0x20,
    FF_MODERN = 0x30,
};
enum : std::uint32_t { SRCCOPY = 0x00CC0020 };

// 0x00BBGGRR
using ColorRef = std::uint32_t;
constexpr ColorRef rgb(int r, int g, int b) {
    return ColorRef(r & 0xFF) | ColorRef(g & 0xFF) << 8 | ColorRef(b & 0xFF) << 16;
}

struct Point {
    std::int16_t x = 0, y = 0;
    bool operator==(const Point&) const = default;
};

struct Rect {
    std::int16_t left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const Rect&) const = default;
};

struct Pen {
    std::uint16_t style = PS_SOLID;
    std::int16_t width = 0;
    ColorRef color = 0;
    bool operator==(const Pen&) const = default;
};

struct Brush {
    std::uint16_t style = BS_SOLID;
    ColorRef color = 0;
    std::uint16_t hatch = 0;
    bool operator==(const Brush&) const = default;
};

struct Font {
    std::int16_t height = 0;  // negative: the character height
    std::int16_t width = 0;
    std::int16_t escapement = 0;  // tenths of a degree, counter-clockwise
    std::int16_t orientation = 0;
    std::int16_t weight = 400;
    std::uint8_t italic = 0, underline = 0, strikeOut = 0;
    std::uint8_t charSet = EASTEUROPE_CHARSET;
    std::uint8_t pitchAndFamily = 0;
    std::string faceName;  // already in the font's code page, at most 31 bytes
    bool operator==(const Font&) const = default;
};

class Recorder {
public:
    // The picture's logical window: the mapping mode, origin and extent come
    // first, then transparent text placed by its top left corner (GDI's
    // default, and the only placing some players, libwmf among them, know). The whole drawing then
    // runs inside one saved context, so that finishing can restore the
    // player's own objects and delete every object of ours.
    Recorder(Point windowOrg, Point windowExt);

    // What the next drawing calls use. Nothing is recorded until something
    // is drawn.
    void setPen(const Pen& pen);
    void setBrush(const Brush& brush);
    void setFont(const Font& font);
    void setTextColor(ColorRef color);
    void setPolyFillMode(std::uint16_t mode);
    void setClip(std::optional<Rect> clip);

    // One straight line with the current pen. Lines that go on from where the
    // previous one ended, with nothing else in between, are gathered into one
    // polyline.
    void line(Point from, Point to);
    // Two points go out as a move and a line to, more as a polyline.
    void polyline(std::span<const Point> points);
    // Filled with the current brush and outlined with the current pen.
    void polygon(std::span<const Point> points);
    void polyPolygon(std::span<const std::vector<Point>> polygons);
    void rectangle(const Rect& rect);
    // Text in the current font and text colour, the top left corner of its
    // first character cell at `origin`. The text carries no character advances: players that honour
    // them (libwmf among them) place every character on its own, which
    // leaves converted pictures without whole words.
    void text(Point origin, std::string_view text);
    // A bottom-up 24-bit DIB (BITMAPINFOHEADER and pixel rows) stretched
    // into `dest`.
    void stretchDib(const Rect& dest, int srcWidth, int srcHeight, std::span<const std::uint8_t> dib);

    // Restores the player's context, deletes every object and ends with the
    // end-of-file record. Nothing can be recorded afterwards.
    void finish();
    bool finished() const { return finished_; }

    // The records, in 16-bit words.
    const std::vector<std::uint16_t>& words() const { return words_; }
    // The largest handle table the records need and the largest record, in
    // words: the two figures of the metafile header.
    std::uint16_t objectTableSize() const { return std::uint16_t(tableSize_); }
    std::uint32_t maxRecordWords() const { return maxRecord_; }

private:
    enum class Kind { Pen, Brush, Font };
    struct Object {
        Kind kind;
        Pen pen;
        Brush brush;
        Font font;
    };
    // The objects and attributes selected into one context; `-1` stands for
    // the player's own object.
    struct Context {
        int pen = -1, brush = -1, font = -1;
        ColorRef textColor = 0;
        std::uint16_t polyFillMode = ALTERNATE;
        std::optional<Rect> clip;
    };

    void begin(std::uint16_t function);
    void put(std::uint16_t word);
    void put32(std::uint32_t value);
    void put(Point p);
    void end();
    void record(std::uint16_t function, std::initializer_list<std::uint16_t> params);

    void flushLine();
    void prepare(bool pen, bool brush, bool font, bool text, bool fill);
    void applyClip();
    int objectFor(const Object& wanted);
    bool matches(const Object& have, const Object& wanted) const;
    void select(int& slot, const Object& wanted);
    void collect();

    std::vector<std::uint16_t> words_;
    std::size_t recordStart_ = 0;
    std::uint32_t maxRecord_ = 0;

    std::vector<std::optional<Object>> table_;
    std::size_t tableSize_ = 0;

    Context dc_;                  // what the player holds now
    std::vector<Context> saved_;  // its saved contexts, innermost last

    Pen pen_;
    Brush brush_;
    Font font_;
    ColorRef textColor_ = 0;
    std::uint16_t polyFillMode_ = ALTERNATE;
    std::optional<Rect> clip_;

    std::vector<Point> pendingLine_;
    bool finished_ = false;
};

}  // namespace wmf
