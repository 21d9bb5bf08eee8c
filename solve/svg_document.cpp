/*
 * Builds an SVG file as two strings. The constructor puts the XML prologue, the svg element with
 * its size and viewBox, the title and the description into head_, and a white background rectangle
 * into body_. Each drawing call then appends one element to body_ in call order, so later elements
 * paint over earlier ones. finish joins the head, the body and the closing tag without changing
 * them. Coordinates pass through coordinate and free text through escaped, while attribute strings
 * go in as given.
 */
#include "solve/svg_document.h"

#include <cmath>
#include <cstdio>

namespace svg {

std::string escaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // Only the characters that end a double-quoted value or start markup are replaced; other
    // bytes, UTF-8 included, pass unchanged.
    for (const char c : text) switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    return out;
}

std::string coordinate(double value) {
    char text[64];
    // Far beyond the picture a coordinate only needs to stay there.
    const double clamped = std::fmax(-1e6, std::fmin(1e6, value));
    // fmin and fmax return the other argument for a NaN, so a NaN coordinate is written as
    // 1000000.
    std::snprintf(text, sizeof text, "%.2f", clamped);
    std::string s = text;
    // "12.50" -> "12.5", "12.00" -> "12"
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s == "-0" ? "0" : s;
}

Document::Document(double width, double height, std::string_view title, std::string_view description)
    : width_(width), height_(height) {
    const std::string w = coordinate(width), h = coordinate(height);
    head_ = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
            w + "\" height=\"" + h + "\" viewBox=\"0 0 " + w + " " + h +
            "\" role=\"img\" font-family=\"Liberation Sans, Arial, sans-serif\" font-size=\"12\">\n<title>" +
            escaped(title) + "</title>\n<desc>" + escaped(description) + "</desc>\n";
    rect(0, 0, width, height, "fill=\"#ffffff\"");
}

void Document::rect(double x, double y, double width, double height, std::string_view attributes) {
    body_ += "<rect x=\"" + coordinate(x) + "\" y=\"" + coordinate(y) + "\" width=\"" + coordinate(width) +
             "\" height=\"" + coordinate(height) + "\" " + std::string(attributes) + "/>\n";
}

void Document::line(Point from, Point to, std::string_view attributes) {
    body_ += "<line x1=\"" + coordinate(from.x) + "\" y1=\"" + coordinate(from.y) + "\" x2=\"" +
             coordinate(to.x) + "\" y2=\"" + coordinate(to.y) + "\" " + std::string(attributes) + "/>\n";
}

void Document::circle(Point centre, double radius, std::string_view attributes) {
    body_ += "<circle cx=\"" + coordinate(centre.x) + "\" cy=\"" + coordinate(centre.y) + "\" r=\"" +
             coordinate(radius) + "\" " + std::string(attributes) + "/>\n";
}

void Document::polyline(const std::vector<Point>& points, std::string_view attributes) {
    std::string data;
    // open says whether the current piece already has a point, so the next finite point continues
    // it with L. A non-finite point clears open, and the next finite one starts a piece with M.
    // Points (0,0), (NaN,1), (2,2) give "M0 0 M2 2".
    bool open = false;
    for (const Point& p : points) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
            open = false;
            continue;
        }
        data += (data.empty() ? "" : " ") + std::string(open ? "L" : "M") + coordinate(p.x) + " " +
                coordinate(p.y);
        open = true;
    }
    if (data.empty()) return;
    body_ += "<path d=\"" + data + "\" fill=\"none\" " + std::string(attributes) + "/>\n";
}

void Document::text(Point at, std::string_view text, std::string_view anchor, std::string_view attributes) {
    // A space precedes the attributes only when some are given.
    body_ += "<text x=\"" + coordinate(at.x) + "\" y=\"" + coordinate(at.y) + "\" text-anchor=\"" +
             std::string(anchor) + "\"" + (attributes.empty() ? "" : " ") + std::string(attributes) + ">" +
             escaped(text) + "</text>\n";
}

void Document::beginGroup(std::string_view attributes) { body_ += "<g " + std::string(attributes) + ">\n"; }

void Document::endGroup() { body_ += "</g>\n"; }

std::string Document::finish() const { return head_ + body_ + "</svg>\n"; }

}  // namespace svg
