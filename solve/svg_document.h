#pragma once
// An SVG picture written as text: the browser page's downloads and its step
// picture. Coordinates are pixels from the top left; the texts are UTF-8
// and escaped here. Plain C++, no Qt.
#include <string>
#include <string_view>
#include <vector>

namespace svg {

struct Point {
    double x;
    double y;
};

// Text as it may stand in an SVG element or attribute.
std::string escaped(std::string_view text);

class Document {
public:
    // `title` is the picture's name in a reader; `description` says what it
    // shows, for a reader that does not see it.
    Document(double width, double height, std::string_view title, std::string_view description);

    // `attributes` are written as given: `stroke="#1f4e9e" stroke-width="2"`.
    void rect(double x, double y, double width, double height, std::string_view attributes);
    void line(Point from, Point to, std::string_view attributes);
    void circle(Point centre, double radius, std::string_view attributes);
    // A line through the points; a point with a non-finite coordinate ends
    // one piece and the next finite point starts another. Nothing is written
    // for no piece.
    void polyline(const std::vector<Point>& points, std::string_view attributes);
    // `anchor`: "start", "middle" or "end".
    void text(Point at, std::string_view text, std::string_view anchor, std::string_view attributes = {});
    // A group of elements: begin, the elements, end.
    void beginGroup(std::string_view attributes);
    void endGroup();

    // The finished file.
    std::string finish() const;

    double width() const { return width_; }
    double height() const { return height_; }

private:
    double width_, height_;
    std::string head_;
    std::string body_;
};

// A coordinate, rounded to hundredths of a pixel, with a point.
std::string coordinate(double value);

}  // namespace svg
