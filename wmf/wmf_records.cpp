/*
 * Recorder turns drawing calls into Windows metafile records, which it keeps as a growing vector
 * of 16-bit words. Each record is built with begin, then put or put32, then end: begin reserves
 * the size words and writes the function word, and end fills in the size. The setters only store
 * the wanted pen, brush, font, colour, fill mode and clip. Each drawing call goes through prepare,
 * which writes the gathered lines, updates the clip context, selects objects through the handle
 * table and then deletes objects nothing selects. finish unwinds the saved contexts and writes the
 * end record, after which every drawing call returns at once.
 */
#include "wmf/wmf_records.h"

#include <algorithm>

namespace wmf {

namespace {
// A polyline of the gathered lines is closed at this many points and the
// next one starts where it ended: records stay a modest size.
constexpr std::size_t kMaxGatheredPoints = 4000;
}  // namespace

// Coordinates go y first, then x, as in the clip and move records below.
Recorder::Recorder(Point windowOrg, Point windowExt) {
    record(META_SETMAPMODE, {MM_ANISOTROPIC});
    record(META_SETWINDOWORG, {std::uint16_t(windowOrg.y), std::uint16_t(windowOrg.x)});
    record(META_SETWINDOWEXT, {std::uint16_t(windowExt.y), std::uint16_t(windowExt.x)});
    record(META_SETBKMODE, {TRANSPARENT});
    record(META_SETTEXTALIGN, {TA_TOP});
    record(META_SAVEDC, {});
    // The copy pushed here has every object at -1, so finish can restore the player's own objects
    // and collect can then delete all of ours.
    saved_.push_back(dc_);
}

// ---------------------------------------------------------------- encoding

void Recorder::begin(std::uint16_t function) {
    // end() patches the size at this index once the parameters are written.
    recordStart_ = words_.size();
    words_.push_back(0);  // size, filled in by end()
    words_.push_back(0);
    words_.push_back(function);
}

void Recorder::put(std::uint16_t word) { words_.push_back(word); }

void Recorder::put32(std::uint32_t value) {
    words_.push_back(std::uint16_t(value & 0xFFFF));
    words_.push_back(std::uint16_t(value >> 16));
}

void Recorder::put(Point p) {
    words_.push_back(std::uint16_t(p.x));
    words_.push_back(std::uint16_t(p.y));
}

void Recorder::end() {
    // The size counts the three header words, so a record with one parameter is 4 words.
    const auto size = std::uint32_t(words_.size() - recordStart_);
    words_[recordStart_] = std::uint16_t(size & 0xFFFF);
    words_[recordStart_ + 1] = std::uint16_t(size >> 16);
    // The largest record seen so far, reported in the header.
    maxRecord_ = std::max(maxRecord_, size);
}

void Recorder::record(std::uint16_t function, std::initializer_list<std::uint16_t> params) {
    begin(function);
    for (auto w : params) put(w);
    end();
}

// ------------------------------------------------------------------ state

void Recorder::setPen(const Pen& pen) {
    // The gathered line is written first because flushLine draws with pen_, which still holds the
    // old pen at this point.
    if (!(pen == pen_)) flushLine();
    pen_ = pen;
}

void Recorder::setBrush(const Brush& brush) { brush_ = brush; }
void Recorder::setFont(const Font& font) { font_ = font; }
void Recorder::setTextColor(ColorRef color) { textColor_ = color; }
void Recorder::setPolyFillMode(std::uint16_t mode) { polyFillMode_ = mode; }

void Recorder::setClip(std::optional<Rect> clip) {
    // Flushing here keeps the gathered line under the clip it was drawn with.
    if (clip != clip_) flushLine();
    clip_ = clip;
}

// The clip lives in a context of its own, saved just before it is set: a new
// clip first restores the context without one. Restoring also brings back
// the objects selected when the context was saved, which is why collect()
// keeps every object a saved context still refers to.
void Recorder::applyClip() {
    if (dc_.clip == clip_) return;
    if (dc_.clip) {
        // A parameter of 0xFFFF restores the most recently saved context.
        record(META_RESTOREDC, {std::uint16_t(-1)});
        // dc_ mirrors the player, so it takes back whatever objects were selected at the save.
        dc_ = saved_.back();
        saved_.pop_back();
    }
    if (clip_) {
        record(META_SAVEDC, {});
        saved_.push_back(dc_);
        const Rect& r = *clip_;
        // The parameters run in reverse order: bottom, right, top, left.
        record(META_INTERSECTCLIPRECT, {std::uint16_t(r.bottom), std::uint16_t(r.right), std::uint16_t(r.top),
                                        std::uint16_t(r.left)});
        dc_.clip = clip_;
    }
}

// Objects of different kinds never match, and only the field of the shared kind is compared.
bool Recorder::matches(const Object& have, const Object& wanted) const {
    if (have.kind != wanted.kind) return false;
    switch (have.kind) {
        case Kind::Pen:
            return have.pen == wanted.pen;
        case Kind::Brush:
            return have.brush == wanted.brush;
        case Kind::Font:
            return have.font == wanted.font;
    }
    return false;
}

// A live object that matches, or a new one in the lowest free slot of the
// handle table, as the player assigns them.
int Recorder::objectFor(const Object& wanted) {
    for (std::size_t i = 0; i < table_.size(); ++i)
        if (table_[i] && matches(*table_[i], wanted)) return int(i);

    std::size_t slot = 0;
    while (slot < table_.size() && table_[slot]) ++slot;
    // The table grows only when it has no empty slot.
    if (slot == table_.size()) table_.emplace_back();
    table_[slot] = wanted;
    // This keeps the highest slot count ever used, because deleted slots are reused. With slots 0
    // and 1 live and 0 deleted, a new object goes to 0 and the size stays 2.
    tableSize_ = std::max(tableSize_, slot + 1);

    switch (wanted.kind) {
        case Kind::Pen:
            begin(META_CREATEPENINDIRECT);
            put(wanted.pen.style);
            // The pen width is written as the x of a point whose y is 0.
            put(Point{wanted.pen.width, 0});
            put32(wanted.pen.color);
            end();
            break;
        case Kind::Brush:
            begin(META_CREATEBRUSHINDIRECT);
            put(wanted.brush.style);
            put32(wanted.brush.color);
            put(wanted.brush.hatch);
            end();
            break;
        case Kind::Font: {
            const Font& f = wanted.font;
            begin(META_CREATEFONTINDIRECT);
            for (std::int16_t v : {f.height, f.width, f.escapement, f.orientation, f.weight})
                put(std::uint16_t(v));
            // Each pair of bytes is packed low byte first into one word.
            put(std::uint16_t(f.italic | f.underline << 8));
            put(std::uint16_t(f.strikeOut | f.charSet << 8));
            put(0);                                     // output and clip precision: defaults
            put(std::uint16_t(f.pitchAndFamily << 8));  // default quality, then pitch and family
            // The face name is cut at 31 bytes, so the 32-byte buffer always ends in a zero byte.
            // A 40-byte name keeps its first 31 bytes.
            char face[32] = {};
            std::copy_n(f.faceName.begin(), std::min<std::size_t>(f.faceName.size(), 31), face);
            // The 32 bytes become 16 words.
            for (int i = 0; i < 32; i += 2)
                put(std::uint16_t(std::uint8_t(face[i]) | std::uint8_t(face[i + 1]) << 8));
            end();
            break;
        }
    }
    return int(slot);
}

void Recorder::select(int& slot, const Object& wanted) {
    // A slot of -1 means the player's own object, which never matches, so one of ours is always
    // selected. A matching selection costs no records.
    if (slot >= 0 && matches(*table_[std::size_t(slot)], wanted)) return;
    const int index = objectFor(wanted);
    record(META_SELECTOBJECT, {std::uint16_t(index)});
    slot = index;
}

// Deletes every object that neither the current context nor a saved one
// selects.
void Recorder::collect() {
    for (std::size_t i = 0; i < table_.size(); ++i) {
        if (!table_[i]) continue;
        const int slot = int(i);
        auto uses = [slot](const Context& c) { return c.pen == slot || c.brush == slot || c.font == slot; };
        // An object still referenced by any saved context must survive, because a later restore
        // would select it again.
        if (uses(dc_) || std::any_of(saved_.begin(), saved_.end(), uses)) continue;
        record(META_DELETEOBJECT, {std::uint16_t(slot)});
        table_[i].reset();
    }
}

// The flags choose which parts of the context this drawing needs. The clip goes first because
// restoring a context changes dc_'s selections, which would undo any selection made before it.
// collect runs last so objects that were just deselected get deleted.
void Recorder::prepare(bool pen, bool brush, bool font, bool text, bool fill) {
    flushLine();
    applyClip();
    if (pen) select(dc_.pen, Object{Kind::Pen, pen_, {}, {}});
    if (brush) select(dc_.brush, Object{Kind::Brush, {}, brush_, {}});
    if (font) select(dc_.font, Object{Kind::Font, {}, {}, font_});
    if (text && dc_.textColor != textColor_) {
        begin(META_SETTEXTCOLOR);
        put32(textColor_);
        end();
        dc_.textColor = textColor_;
    }
    if (fill && dc_.polyFillMode != polyFillMode_) {
        record(META_SETPOLYFILLMODE, {polyFillMode_});
        dc_.polyFillMode = polyFillMode_;
    }
    collect();
}

// ---------------------------------------------------------------- drawing

void Recorder::line(Point from, Point to) {
    // A pen whose low nibble is PS_NULL draws nothing, so nothing is gathered.
    if (finished_ || (pen_.style & 0x0F) == PS_NULL) return;
    // A segment joins the run only if it starts where the run ends and the run is below the point
    // cap.
    if (!pendingLine_.empty() && pendingLine_.back() == from && pendingLine_.size() < kMaxGatheredPoints) {
        pendingLine_.push_back(to);
        return;
    }
    flushLine();
    pendingLine_ = {from, to};
}

void Recorder::flushLine() {
    if (pendingLine_.empty()) return;
    std::vector<Point> points;
    // pendingLine_ is emptied before polyline runs, so the flushLine inside prepare finds nothing
    // to write and does not recurse.
    points.swap(pendingLine_);
    polyline(points);
}

void Recorder::polyline(std::span<const Point> points) {
    if (finished_ || points.size() < 2 || (pen_.style & 0x0F) == PS_NULL) return;
    prepare(true, false, false, false, false);
    // Long runs go out in pieces that share their end points.
    std::size_t first = 0;
    while (first + 1 < points.size()) {
        // With 5000 points, the first piece holds points 0 to 3999 and the next starts at 3999
        // with the remaining 1001.
        const std::size_t count = std::min(points.size() - first, kMaxGatheredPoints);
        // With 4001 points, the second piece has only two points and goes out as a move and a
        // line.
        if (count == 2) {
            // A single segment: some players (ImageMagick's among them)
            // skip two-point polylines, every one draws a line to.
            record(META_MOVETO, {std::uint16_t(points[first].y), std::uint16_t(points[first].x)});
            record(META_LINETO, {std::uint16_t(points[first + 1].y), std::uint16_t(points[first + 1].x)});
            // This advances by one so the loop stops once a single point is left.
            first += 1;
            continue;
        }
        begin(META_POLYLINE);
        put(std::uint16_t(count));
        for (std::size_t i = first; i < first + count; ++i) put(points[i]);
        end();
        // Each piece starts at the last point of the one before, so the pieces join up.
        first += count - 1;
    }
}

void Recorder::polygon(std::span<const Point> points) {
    // The point count must fit in one signed 16-bit word.
    if (finished_ || points.size() < 2 || points.size() > 0x7FFF) return;
    // With both pen and brush null there is nothing to draw.
    if ((pen_.style & 0x0F) == PS_NULL && brush_.style == BS_NULL) return;
    prepare(true, true, false, false, true);
    begin(META_POLYGON);
    put(std::uint16_t(points.size()));
    for (Point p : points) put(p);
    end();
}

void Recorder::polyPolygon(std::span<const std::vector<Point>> polygons) {
    if (finished_) return;
    if ((pen_.style & 0x0F) == PS_NULL && brush_.style == BS_NULL) return;
    std::size_t total = 0;
    std::vector<const std::vector<Point>*> used;
    for (const auto& p : polygons) {
        // Polygons with fewer than two points are dropped, and the point limit is checked over the
        // ones kept.
        if (p.size() < 2) continue;
        total += p.size();
        used.push_back(&p);
    }
    if (used.empty() || total > 0x7FFF) return;
    // A single remaining polygon is written as a plain polygon record.
    if (used.size() == 1) {
        polygon(*used.front());
        return;
    }
    prepare(true, true, false, false, true);
    begin(META_POLYPOLYGON);
    // The record holds the polygon count, then each polygon's point count, then all the points in
    // order.
    put(std::uint16_t(used.size()));
    for (const auto* p : used) put(std::uint16_t(p->size()));
    for (const auto* p : used)
        for (Point q : *p) put(q);
    end();
}

void Recorder::rectangle(const Rect& r) {
    if (finished_) return;
    if ((pen_.style & 0x0F) == PS_NULL && brush_.style == BS_NULL) return;
    prepare(true, true, false, false, false);
    record(META_RECTANGLE,
           {std::uint16_t(r.bottom), std::uint16_t(r.right), std::uint16_t(r.top), std::uint16_t(r.left)});
}

void Recorder::text(Point origin, std::string_view text) {
    if (finished_ || text.empty() || text.size() > 0x7FFF) return;
    // Text needs only the font and the text colour.
    prepare(false, false, true, true, false);
    begin(META_EXTTEXTOUT);
    put(std::uint16_t(origin.y));
    put(std::uint16_t(origin.x));
    put(std::uint16_t(text.size()));
    // The options word is 0, so no clipping rectangle follows.
    put(0);  // no options, so no rectangle follows
    // Two bytes go into each word, and an odd length is padded with zero. For example, "abc"
    // becomes two words, the second with a high byte of 0.
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const std::uint8_t lo = std::uint8_t(text[i]);
        const std::uint8_t hi = i + 1 < text.size() ? std::uint8_t(text[i + 1]) : 0;
        put(std::uint16_t(lo | hi << 8));
    }
    end();
}

void Recorder::stretchDib(const Rect& dest, int srcWidth, int srcHeight, std::span<const std::uint8_t> dib) {
    if (finished_ || dib.empty()) return;
    // Even with nothing to select, this still writes the gathered lines and brings the clip up to
    // date.
    prepare(false, false, false, false, false);
    begin(META_STRETCHDIB);
    put32(SRCCOPY);
    put(0);  // DIB_RGB_COLORS
    put(std::uint16_t(srcHeight));
    put(std::uint16_t(srcWidth));
    put(0);  // source y
    put(0);  // source x
    // The destination height and width come from the rectangle's edges.
    put(std::uint16_t(dest.bottom - dest.top));
    put(std::uint16_t(dest.right - dest.left));
    put(std::uint16_t(dest.top));
    put(std::uint16_t(dest.left));
    // The DIB bytes are packed the same way as text, with a zero pad byte when the length is odd.
    for (std::size_t i = 0; i < dib.size(); i += 2) {
        const std::uint8_t lo = dib[i];
        const std::uint8_t hi = i + 1 < dib.size() ? dib[i + 1] : 0;
        put(std::uint16_t(lo | hi << 8));
    }
    end();
}

void Recorder::finish() {
    if (finished_) return;
    flushLine();
    // Every saved context is restored, including the constructor's, so dc_ ends with no objects of
    // ours and collect deletes them all.
    while (!saved_.empty()) {
        record(META_RESTOREDC, {std::uint16_t(-1)});
        dc_ = saved_.back();
        saved_.pop_back();
    }
    collect();
    record(META_EOF, {});
    // After this, every drawing call and every later finish returns without recording.
    finished_ = true;
}

}  // namespace wmf
