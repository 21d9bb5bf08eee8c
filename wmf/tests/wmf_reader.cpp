/*
 * Parses a placeable metafile from bytes and replays its records the way playback would, so tests
 * can check both the raw records and the drawings they produce. read validates the two headers and
 * then walks the records in order. While walking it keeps a handle table of created objects, a
 * current context and a stack of saved contexts. Each drawing record is resolved against the
 * objects that the context selects at that moment. Problems are appended to Metafile::errors
 * rather than thrown; only a short file or an unreadable record size ends the walk early.
 */
#include "wmf/tests/wmf_reader.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace walk {

namespace {

// Record functions as the format defines them.
enum : std::uint16_t {
    EOF_ = 0x0000,
    SAVEDC = 0x001E,
    SETBKMODE = 0x0102,
    SETMAPMODE = 0x0103,
    SETPOLYFILLMODE = 0x0106,
    RESTOREDC = 0x0127,
    SELECTOBJECT = 0x012D,
    SETTEXTALIGN = 0x012E,
    DELETEOBJECT = 0x01F0,
    SETTEXTCOLOR = 0x0209,
    SETWINDOWORG = 0x020B,
    SETWINDOWEXT = 0x020C,
    LINETO = 0x0213,
    MOVETO = 0x0214,
    CREATEPENINDIRECT = 0x02FA,
    CREATEFONTINDIRECT = 0x02FB,
    CREATEBRUSHINDIRECT = 0x02FC,
    POLYGON = 0x0324,
    POLYLINE = 0x0325,
    INTERSECTCLIPRECT = 0x0416,
    ELLIPSE = 0x0418,
    RECTANGLE = 0x041B,
    TEXTOUT = 0x0521,
    POLYPOLYGON = 0x0538,
    EXTTEXTOUT = 0x0A32,
    STRETCHDIB = 0x0F43,
};

// The content of one handle-table slot. Only the member that matches kind is filled; the others
// stay default.
struct Object {
    enum Kind { PenObj, BrushObj, FontObj } kind;
    Pen pen;
    Brush brush;
    Font font;
};

// The context holds slot numbers rather than copies of objects. A slot deleted after it was
// selected is therefore caught when something is drawn with it. The clip is in logical units.
struct Context {
    std::optional<int> pen, brush, font;
    std::uint32_t textColor = 0;
    std::optional<Rect> clip;
    Point position;
};

// Reads a little-endian word. It does no bounds check: read must confirm that at + 1 lies inside
// the file before calling it.
std::uint16_t word(const QByteArray& b, std::size_t at) {
    return std::uint16_t(std::uint8_t(b[qsizetype(at)]) | std::uint8_t(b[qsizetype(at + 1)]) << 8);
}

std::uint32_t dword(const QByteArray& b, std::size_t at) {
    return word(b, at) | std::uint32_t(word(b, at + 2)) << 16;
}

// Parameter words hold two bytes each, low byte first. When count is odd, the high byte of the
// last word is dropped. Example: count 3 takes both bytes of p[from] and the low byte of p[from +
// 1].
std::string bytesOf(const std::vector<std::uint16_t>& p, std::size_t from, std::size_t count) {
    std::string s;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint16_t w = p[from + i / 2];
        s.push_back(char(i % 2 == 0 ? w & 0xFF : w >> 8));
    }
    return s;
}

}  // namespace

// Counts every record with this function, not only the drawing records.
int Metafile::count(std::uint16_t function) const {
    return int(std::count_if(records.begin(), records.end(),
                             [function](const Record& r) { return r.function == function; }));
}

// The pointers point into drawings. They stay valid only while that vector is not changed.
std::vector<const Drawing*> Metafile::drawingsOf(std::uint16_t function) const {
    std::vector<const Drawing*> out;
    for (const Drawing& d : drawings)
        if (d.function == function) out.push_back(&d);
    return out;
}

// Gives an empty string when no errors were recorded, so a test can compare against "".
std::string describe(const Metafile& m) {
    std::ostringstream out;
    for (const auto& e : m.errors) out << e << '\n';
    return out.str();
}

Metafile read(const QByteArray& file) {
    Metafile m;
    auto error = [&m](const std::string& text) { m.errors.push_back(text); };
    const std::size_t size = std::size_t(file.size());
    // 22 bytes of placeable header plus 18 bytes of metafile header make 40 bytes, the least a
    // file can have before its records.
    if (size < 22 + 18) {
        error("file shorter than the two headers");
        return m;
    }

    m.key = dword(file, 0);
    m.handle = word(file, 4);
    m.left = word(file, 6);
    m.top = word(file, 8);
    m.right = word(file, 10);
    m.bottom = word(file, 12);
    m.inch = word(file, 14);
    m.reserved = dword(file, 16);
    m.checksum = word(file, 20);
    std::uint16_t sum = 0;
    // Recomputes the checksum exactly as placeableHeader writes it, as the XOR of the first ten
    // words.
    for (std::size_t i = 0; i < 20; i += 2) sum ^= word(file, i);
    if (m.key != 0x9AC6CDD7u) error("placeable key wrong");
    if (sum != m.checksum) error("placeable checksum wrong");

    m.type = word(file, 22);
    m.headerSize = word(file, 24);
    m.version = word(file, 26);
    m.sizeWords = dword(file, 28);
    m.objects = word(file, 32);
    m.maxRecord = dword(file, 34);
    if (word(file, 38) != 0) error("header's parameter count not 0");
    if (m.type != 1 || m.headerSize != 9 || m.version != 0x0300)
        error("metafile header type, size or version wrong");
    // sizeWords covers the metafile header and the records but not the placeable header. Example:
    // the 9 header words plus one 3-word end record make 12 words, so the file must be 22 + 24 =
    // 46 bytes.
    if (std::size_t(m.sizeWords) * 2 + 22 != size)
        error("header's size in words does not match the file's length");

    // The table is sized from the header's object count. An empty optional marks a free slot.
    std::vector<std::optional<Object>> table(m.objects);
    Context dc;
    std::vector<Context> saved;
    std::uint32_t largest = 0;
    // The count starts at 9 because the header's own words are part of sizeWords.
    std::uint64_t wordsSeen = 9;
    bool sawEof = false;

    std::size_t at = 40;
    while (at < size) {
        if (sawEof) {
            error("records after the end record");
            break;
        }
        // A record header is 6 bytes: a dword size in words, then the function word.
        if (at + 6 > size) {
            error("record header cut off at " + std::to_string(at));
            break;
        }
        Record r;
        r.offset = at;
        r.sizeWords = dword(file, at);
        r.function = word(file, at + 4);
        // A size under 3 cannot hold the record's own header. A size of 0 would also stop `at`
        // from advancing.
        if (r.sizeWords < 3 || at + std::size_t(r.sizeWords) * 2 > size) {
            error("record size " + std::to_string(r.sizeWords) + " at " + std::to_string(at) +
                  " does not fit the file");
            break;
        }
        // The parameters are the words after the three-word record header.
        for (std::size_t i = 3; i < r.sizeWords; ++i) r.params.push_back(word(file, at + 2 * i));
        largest = std::max(largest, r.sizeWords);
        wordsSeen += r.sizeWords;
        at += std::size_t(r.sizeWords) * 2;
        const auto& p = r.params;
        const std::size_t index = m.records.size();
        const std::string where = " (record " + std::to_string(index) + ")";
        auto need = [&](std::size_t n) {
            if (p.size() < n) {
                error("too few parameters" + where);
                return false;
            }
            return true;
        };
        // Polyline and polygon points are stored x first. MOVETO, LINETO and the window records
        // store y first instead.
        auto point = [&](std::size_t i) { return Point{std::int16_t(p[i]), std::int16_t(p[i + 1])}; };

        Drawing d;
        d.record = index;
        d.function = r.function;
        bool drawing = false;

        switch (r.function) {
            case EOF_:
                sawEof = true;
                if (r.sizeWords != 3) error("end record of the wrong size");
                break;
            case SETMAPMODE:
                if (need(1)) m.mapMode = p[0];
                break;
            case SETWINDOWORG:
                // The parameters come as y then x, so they are swapped into Point order.
                if (need(2)) m.windowOrg = Point{std::int16_t(p[1]), std::int16_t(p[0])};
                break;
            case SETWINDOWEXT:
                if (need(2)) m.windowExt = Point{std::int16_t(p[1]), std::int16_t(p[0])};
                break;
            case SETBKMODE:
            case SETTEXTALIGN:
            case SETPOLYFILLMODE:
                need(1);
                break;
            case SETTEXTCOLOR:
                // The color dword is assembled low word first.
                if (need(2)) dc.textColor = p[0] | std::uint32_t(p[1]) << 16;
                break;
            case SAVEDC:
                saved.push_back(dc);
                break;
            case RESTOREDC: {
                if (!need(1)) break;
                // Only a negative, relative count is accepted. For example, -2 with three contexts
                // saved pops twice and leaves the oldest one current. Zero, positive values and
                // counts deeper than the stack are reported and ignored.
                const int n = std::int16_t(p[0]);
                if (n >= 0 || std::size_t(-n) > saved.size()) {
                    error("RestoreDC without a saved context" + where);
                    break;
                }
                for (int i = 0; i < -n; ++i) {
                    dc = saved.back();
                    saved.pop_back();
                }
                break;
            }
            case INTERSECTCLIPRECT: {
                if (!need(4)) break;
                // The parameters run bottom, right, top, left. A new rectangle is intersected with
                // any existing clip by taking the larger left and top and the smaller right and
                // bottom. An empty result is kept as it is.
                Rect c{std::int16_t(p[3]), std::int16_t(p[2]), std::int16_t(p[1]), std::int16_t(p[0])};
                if (dc.clip)
                    c = {std::max(c.left, dc.clip->left), std::max(c.top, dc.clip->top),
                         std::min(c.right, dc.clip->right), std::min(c.bottom, dc.clip->bottom)};
                dc.clip = c;
                break;
            }
            case CREATEPENINDIRECT:
            case CREATEBRUSHINDIRECT:
            case CREATEFONTINDIRECT: {
                // The kind set here is a placeholder; each branch below overwrites it.
                Object o{Object::PenObj, {}, {}, {}};
                if (r.function == CREATEPENINDIRECT) {
                    if (!need(5)) break;
                    o.kind = Object::PenObj;
                    // Pen: style, width from p[1], p[2] skipped, then the color dword from p[3]
                    // and p[4].
                    o.pen = {p[0], std::int16_t(p[1]), p[3] | std::uint32_t(p[4]) << 16};
                } else if (r.function == CREATEBRUSHINDIRECT) {
                    if (!need(4)) break;
                    o.kind = Object::BrushObj;
                    // Brush: style, color dword, hatch.
                    o.brush = {p[0], p[1] | std::uint32_t(p[2]) << 16, p[3]};
                } else {
                    if (!need(9)) break;
                    o.kind = Object::FontObj;
                    Font& f = o.font;
                    f.height = std::int16_t(p[0]);
                    f.width = std::int16_t(p[1]);
                    f.escapement = std::int16_t(p[2]);
                    f.orientation = std::int16_t(p[3]);
                    f.weight = std::int16_t(p[4]);
                    f.italic = std::uint8_t(p[5] & 0xFF);
                    f.underline = std::uint8_t(p[5] >> 8);
                    f.strikeOut = std::uint8_t(p[6] & 0xFF);
                    f.charSet = std::uint8_t(p[6] >> 8);
                    // The face name fills the record from parameter 9 to its end and is cut at the
                    // first NUL. Parameters 7 and 8 are not read.
                    const std::string face = bytesOf(p, 9, (p.size() - 9) * 2);
                    f.faceName = face.substr(0, face.find('\0'));
                    if (face.find('\0') == std::string::npos) error("font face name not terminated" + where);
                }
                // A new object takes the lowest free slot, so deleted slots are reused.
                // tableSlotsUsed records the highest slot index ever used, plus 1.
                auto free = std::find_if(table.begin(), table.end(), [](const auto& s) { return !s; });
                if (free == table.end()) {
                    error("handle table overflow" + where);
                    break;
                }
                *free = o;
                m.tableSlotsUsed = std::max(m.tableSlotsUsed, std::size_t(free - table.begin()) + 1);
                break;
            }
            case SELECTOBJECT: {
                if (!need(1)) break;
                // The handle must name an occupied slot within the table. Selecting changes only
                // the context entry that matches the object's kind.
                const std::size_t slot = p[0];
                if (slot >= table.size() || !table[slot]) {
                    error("selects an empty slot" + where);
                    break;
                }
                switch (table[slot]->kind) {
                    case Object::PenObj:
                        dc.pen = int(slot);
                        break;
                    case Object::BrushObj:
                        dc.brush = int(slot);
                        break;
                    case Object::FontObj:
                        dc.font = int(slot);
                        break;
                }
                break;
            }
            case DELETEOBJECT: {
                if (!need(1)) break;
                const int slot = p[0];
                if (std::size_t(slot) >= table.size() || !table[std::size_t(slot)]) {
                    error("deletes an empty slot" + where);
                    break;
                }
                // An empty optional never compares equal to a slot number, so unselected entries
                // never match.
                auto uses = [slot](const Context& c) {
                    return c.pen == slot || c.brush == slot || c.font == slot;
                };
                // The object is deleted even after this error. Drawing with it later adds a "draws
                // with a deleted object" error.
                if (uses(dc) || std::any_of(saved.begin(), saved.end(), uses))
                    error("deletes an object a context still selects" + where);
                table[std::size_t(slot)].reset();
                break;
            }
            case MOVETO:
                if (need(2)) dc.position = {std::int16_t(p[1]), std::int16_t(p[0])};
                break;
            case LINETO:
                if (need(2)) {
                    // LINETO draws from the current position to the new point, and that point
                    // becomes the current position.
                    d.points = {dc.position, {std::int16_t(p[1]), std::int16_t(p[0])}};
                    dc.position = d.points.back();
                    drawing = true;
                }
                break;
            case POLYLINE:
            case POLYGON:
                // p[0] is the point count, and the record must hold exactly 1 + 2n parameters.
                if (need(1) && p.size() == 1 + 2 * std::size_t(p[0])) {
                    for (std::size_t i = 0; i < p[0]; ++i) d.points.push_back(point(1 + 2 * i));
                    drawing = true;
                } else {
                    error("point count does not match the record" + where);
                }
                break;
            case POLYPOLYGON: {
                // Layout: polygon count, one point count per polygon, then every point. Example:
                // polygons of 3 and 4 points need 1 + 2 + 14 = 17 parameters. d.points joins all
                // the polygons and does not keep where each one ends.
                if (!need(1) || p.size() < 1 + std::size_t(p[0])) {
                    error("polygon counts cut off" + where);
                    break;
                }
                std::size_t total = 0;
                for (std::size_t i = 0; i < p[0]; ++i) total += p[1 + i];
                const std::size_t first = 1 + p[0];
                if (p.size() != first + 2 * total) {
                    error("point count does not match the record" + where);
                    break;
                }
                for (std::size_t i = 0; i < total; ++i) d.points.push_back(point(first + 2 * i));
                drawing = true;
                break;
            }
            case RECTANGLE:
            case ELLIPSE:
                if (need(4)) {
                    // The parameters run bottom, right, top, left. They are stored as top-left
                    // followed by bottom-right.
                    d.points = {{std::int16_t(p[3]), std::int16_t(p[2])},
                                {std::int16_t(p[1]), std::int16_t(p[0])}};
                    drawing = true;
                }
                break;
            case EXTTEXTOUT: {
                if (!need(4)) break;
                d.origin = {std::int16_t(p[1]), std::int16_t(p[0])};
                const std::size_t count = p[2];
                // The parameters are y, x, character count and options. When either bit in 0x0006
                // is set in the options, a four-word rectangle comes before the text.
                std::size_t next = 4 + ((p[3] & 0x0006) ? 4 : 0);
                // The text is padded to whole words, so 5 characters take 3 words.
                const std::size_t textWords = (count + 1) / 2;
                if (p.size() < next + textWords) {
                    error("text cut off" + where);
                    break;
                }
                d.text = bytesOf(p, next, count);
                next += textWords;
                // Advances are all or nothing: either one word per character follows the text, or
                // nothing does. Example: 5 characters without a rectangle take 7 parameters, or 12
                // with advances.
                if (p.size() == next + count)
                    for (std::size_t i = 0; i < count; ++i) d.advances.push_back(std::int16_t(p[next + i]));
                else if (p.size() != next)
                    error("text advances do not match the text" + where);
                drawing = true;
                break;
            }
            case TEXTOUT: {
                if (!need(1)) break;
                const std::size_t count = p[0];
                const std::size_t textWords = (count + 1) / 2;
                // Layout: count, text words, then y and x. For 3 characters that is 1 + 2 + 2 = 5
                // parameters exactly.
                if (p.size() != 1 + textWords + 2) {
                    error("text record of the wrong size" + where);
                    break;
                }
                d.text = bytesOf(p, 1, count);
                d.origin = {std::int16_t(p[1 + textWords + 1]), std::int16_t(p[1 + textWords])};
                drawing = true;
                break;
            }
            case STRETCHDIB:
                if (need(11)) {
                    // Only the destination height, width, y and x in parameters 7 to 10 are read.
                    // They become a box from (x, y) to (x + w, y + h).
                    const int h = std::int16_t(p[7]), w = std::int16_t(p[8]);
                    const int y = std::int16_t(p[9]), x = std::int16_t(p[10]);
                    d.points = {{x, y}, {x + w, y + h}};
                    drawing = true;
                }
                break;
            default:
                error("unexpected record function " + std::to_string(r.function) + where);
                break;
        }

        if (drawing) {
            // With nothing selected, the drawing keeps its default pen, brush or font.
            auto object = [&](std::optional<int> slot) -> const Object* {
                if (!slot) return nullptr;
                if (!table[std::size_t(*slot)]) {
                    error("draws with a deleted object" + where);
                    return nullptr;
                }
                return &*table[std::size_t(*slot)];
            };
            if (const Object* o = object(dc.pen)) d.pen = o->pen;
            if (const Object* o = object(dc.brush)) d.brush = o->brush;
            if (const Object* o = object(dc.font)) d.font = o->font;
            d.textColor = dc.textColor;
            d.clip = dc.clip;
            m.drawings.push_back(d);
        }
        m.records.push_back(std::move(r));
    }

    if (!sawEof) error("no end record");
    // The sum of every record's size, plus the 9 header words, must equal the header's sizeWords.
    if (wordsSeen != m.sizeWords) error("record sizes do not add up to the header's size");
    // The largest record is compared with the end record included.
    if (largest != m.maxRecord)
        error("header's largest record " + std::to_string(m.maxRecord) + " is not the largest, " +
              std::to_string(largest));
    if (!saved.empty()) error("saved contexts left at the end");
    // Counts the slots still occupied at the end, that is, objects created and never deleted.
    m.objectsLeft =
        std::size_t(std::count_if(table.begin(), table.end(), [](const auto& s) { return bool(s); }));
    return m;
}

}  // namespace walk
