#pragma once
// How the iteration and comparison windows tell the methods apart, by their position in
// the method table: the colours of their rows in the main window (bisection
// yellow, Newton lime, regula falsi the plain field), and lines of their own
// colour, dash and marker. Methods without a row of their own have the
// plain field.
#include <QColor>
#include <QPainter>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <cstddef>

#include "ui/access/contrast.h"

inline QColor methodFieldColour(std::size_t method) {
    const QColor fields[] = {QColor(255, 255, 0), QColor(0, 255, 0)};
    return method < std::size(fields) ? fields[method] : QColor(255, 255, 255);
}

// Lines on the plots' white ground: each at least 3:1 against it, and apart
// from the others also to viewers without red or green cones (amber, teal
// green, near black, then further colours). Every window and every export
// of the methods' lines takes its colours from here.
inline constexpr std::size_t kMethodLineColours = 11;
inline QColor methodLineColour(std::size_t method) {
    const QColor lines[kMethodLineColours] = {QColor(170, 120, 0), QColor(0, 128, 96),  QColor(40, 40, 40),
                                              QColor(0, 90, 200),  QColor(200, 0, 160), QColor(190, 80, 0),
                                              QColor(0, 120, 140), QColor(120, 60, 20), QColor(110, 0, 220),
                                              QColor(110, 110, 0), QColor(160, 0, 60)};
    return lines[method % kMethodLineColours];
}

// Besides its colour, each method has its own line dash and point marker,
// so the plots read without colour too. Twelve markers beside eleven
// colours: no two of the first 132 methods share both.
enum class MarkerShape {
    Square,
    Circle,
    Diamond,
    TriangleUp,
    TriangleDown,
    TriangleLeft,
    TriangleRight,
    Plus,
    Cross,
    Star,
    Pentagon,
    Hexagon,
};
inline constexpr std::size_t kMethodMarkers = 12;

inline Qt::PenStyle methodDash(std::size_t method) {
    const Qt::PenStyle dashes[] = {Qt::DashLine, Qt::SolidLine, Qt::DashDotLine, Qt::DotLine,
                                   Qt::DashDotDotLine};
    return dashes[method % std::size(dashes)];
}

inline MarkerShape methodMarker(std::size_t method) {
    return static_cast<MarkerShape>(method % kMethodMarkers);
}

// A regular polygon of `corners` around `at`, the first corner at `turn`
// (radians from the upward vertical); a star alternates two radii.
inline QPolygonF markerPolygon(const QPointF& at, double radius, int corners, double turn, double inner = 0) {
    QPolygonF polygon;
    const int points = inner > 0 ? 2 * corners : corners;
    for (int i = 0; i < points; ++i) {
        const double angle = turn + 2 * 3.14159265358979323846 * i / points;
        const double r = inner > 0 && i % 2 == 1 ? inner : radius;
        polygon << QPointF(at.x() + r * std::sin(angle), at.y() - r * std::cos(angle));
    }
    return polygon;
}

// A method's marker centred on `at`, filled with its line colour (the plus
// and the cross drawn as thick strokes).
inline void drawMethodMarker(QPainter& painter, std::size_t method, const QPointF& at, double radius = 3) {
    painter.save();
    const QColor colour = methodLineColour(method);
    painter.setPen(QPen(colour, 0));
    painter.setBrush(colour);
    constexpr double quarter = 3.14159265358979323846 / 2;
    switch (methodMarker(method)) {
        case MarkerShape::Square:
            painter.drawRect(QRectF(at.x() - radius, at.y() - radius, 2 * radius, 2 * radius));
            break;
        case MarkerShape::Circle:
            painter.drawEllipse(at, radius, radius);
            break;
        case MarkerShape::Diamond:
            painter.drawPolygon(markerPolygon(at, radius * 1.3, 4, 0));
            break;
        case MarkerShape::TriangleUp:
            painter.drawPolygon(markerPolygon(at, radius * 1.35, 3, 0));
            break;
        case MarkerShape::TriangleDown:
            painter.drawPolygon(markerPolygon(at, radius * 1.35, 3, 2 * quarter));
            break;
        case MarkerShape::TriangleLeft:
            painter.drawPolygon(markerPolygon(at, radius * 1.35, 3, 3 * quarter));
            break;
        case MarkerShape::TriangleRight:
            painter.drawPolygon(markerPolygon(at, radius * 1.35, 3, quarter));
            break;
        case MarkerShape::Plus:
        case MarkerShape::Cross: {
            painter.setPen(QPen(colour, std::max(1.5, radius * 0.6), Qt::SolidLine, Qt::FlatCap));
            const double r = radius * 1.25;
            const QPolygonF ends =
                markerPolygon(at, r, 4, methodMarker(method) == MarkerShape::Cross ? quarter / 2 : 0);
            painter.drawLine(ends[0], ends[2]);
            painter.drawLine(ends[1], ends[3]);
            break;
        }
        case MarkerShape::Star:
            painter.drawPolygon(markerPolygon(at, radius * 1.5, 5, 0, radius * 0.65));
            break;
        case MarkerShape::Pentagon:
            painter.drawPolygon(markerPolygon(at, radius * 1.2, 5, 0));
            break;
        case MarkerShape::Hexagon:
            painter.drawPolygon(markerPolygon(at, radius * 1.15, 6, 0));
            break;
    }
    painter.restore();
}

// Every other row of a method's table: on a light ground a pale shade of
// the method's colour (a plain field: light grey), on a dark one the ground
// with a little of that colour, so the palette's text reads on both kinds
// of row.
inline QColor methodRowShade(std::size_t method, const QColor& base) {
    const QColor field = methodFieldColour(method);
    const bool plain = field == QColor(255, 255, 255);
    if (isLightColour(base)) return plain ? QColor(242, 242, 242) : field.lighter(170);
    const auto mix = [](int ground, int colour) { return (ground * 85 + colour * 15) / 100; };
    return QColor(mix(base.red(), field.red()), mix(base.green(), field.green()),
                  mix(base.blue(), field.blue()));
}

// A fault's text: dark red on a light window, light red on a dark one.
inline QColor faultTextColour(const QColor& window) {
    return isLightColour(window) ? QColor(176, 0, 0) : QColor(255, 140, 140);
}
