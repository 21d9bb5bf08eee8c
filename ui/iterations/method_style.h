#pragma once
// How the iteration window tells the methods apart, by their position in
// the method table: the colours of their rows in the main window (bisection
// yellow, Newton lime, regula falsi the plain field), and lines of their own
// colour, dash and marker. Methods without a row of their own have the
// plain field.
#include <QColor>
#include <QPainter>
#include <cstddef>

#include "ui/access/contrast.h"

inline QColor MethodFieldColour(std::size_t method) {
    const QColor fields[] = {QColor(255, 255, 0), QColor(0, 255, 0)};
    return method < std::size(fields) ? fields[method] : QColor(255, 255, 255);
}

// Lines on the plots' white ground: each at least 3:1 against it, and apart
// from the others also to viewers without red or green cones (amber, teal
// green, near black, then further colours).
inline QColor MethodLineColour(std::size_t method) {
    const QColor lines[] = {QColor(170, 120, 0), QColor(0, 128, 96), QColor(40, 40, 40),  QColor(0, 90, 200),
                            QColor(200, 0, 160), QColor(190, 80, 0), QColor(0, 120, 140), QColor(120, 60, 20),
                            QColor(110, 0, 220), QColor(110, 110, 0)};
    return lines[method % std::size(lines)];
}

// Besides its colour, each method has its own line dash and point marker,
// so the plots read without colour too.
enum class MarkerShape { Square, Circle, Diamond };

inline Qt::PenStyle MethodDash(std::size_t method) {
    const Qt::PenStyle dashes[] = {Qt::DashLine, Qt::SolidLine, Qt::DashDotLine, Qt::DotLine,
                                   Qt::DashDotDotLine};
    return dashes[method % std::size(dashes)];
}

inline MarkerShape MethodMarker(std::size_t method) {
    const MarkerShape markers[] = {MarkerShape::Square, MarkerShape::Circle, MarkerShape::Diamond};
    return markers[method % std::size(markers)];
}

// The method's marker centred on `at`, filled with its line colour.
inline void DrawMethodMarker(QPainter& painter, std::size_t method, const QPointF& at, double radius = 3) {
    painter.save();
    const QColor colour = MethodLineColour(method);
    painter.setPen(QPen(colour, 0));
    painter.setBrush(colour);
    switch (MethodMarker(method)) {
        case MarkerShape::Square:
            painter.drawRect(QRectF(at.x() - radius, at.y() - radius, 2 * radius, 2 * radius));
            break;
        case MarkerShape::Circle:
            painter.drawEllipse(at, radius, radius);
            break;
        case MarkerShape::Diamond: {
            const double r = radius * 1.3;
            const QPointF points[4] = {
                {at.x(), at.y() - r}, {at.x() + r, at.y()}, {at.x(), at.y() + r}, {at.x() - r, at.y()}};
            painter.drawPolygon(points, 4);
            break;
        }
    }
    painter.restore();
}

// Every other row of a method's table: on a light ground a pale shade of
// the method's colour (a plain field: light grey), on a dark one the ground
// with a little of that colour, so the palette's text reads on both kinds
// of row.
inline QColor MethodRowShade(std::size_t method, const QColor& base) {
    const QColor field = MethodFieldColour(method);
    const bool plain = field == QColor(255, 255, 255);
    if (IsLightColour(base)) return plain ? QColor(242, 242, 242) : field.lighter(170);
    const auto mix = [](int ground, int colour) { return (ground * 85 + colour * 15) / 100; };
    return QColor(mix(base.red(), field.red()), mix(base.green(), field.green()),
                  mix(base.blue(), field.blue()));
}

// A fault's text: dark red on a light window, light red on a dark one.
inline QColor FaultTextColour(const QColor& window) {
    return IsLightColour(window) ? QColor(176, 0, 0) : QColor(255, 140, 140);
}
