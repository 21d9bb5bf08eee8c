#pragma once
// How the iteration window tells the methods apart: the colours of their
// rows in the main window (bisection yellow, Newton lime, regula falsi the
// plain field), and lines of their own colour, dash and marker.
#include <QColor>
#include <QPainter>

#include "ui/access/contrast.h"

#include "solve/solve_view.h"

inline QColor MethodFieldColour(ResultRow method) {
    switch (method) {
        case ResultRow::Bisection:
            return QColor(255, 255, 0);
        case ResultRow::Newton:
            return QColor(0, 255, 0);
        case ResultRow::RegulaFalsi:
            break;
    }
    return QColor(255, 255, 255);
}

// Lines on the plots' white ground: each at least 3:1 against it, and apart
// from the others also to viewers without red or green cones (amber, teal
// green, near black).
inline QColor MethodLineColour(ResultRow method) {
    switch (method) {
        case ResultRow::Bisection:
            return QColor(170, 120, 0);
        case ResultRow::Newton:
            return QColor(0, 128, 96);
        case ResultRow::RegulaFalsi:
            break;
    }
    return QColor(40, 40, 40);
}

// Besides its colour, each method has its own line dash and point marker,
// so the plots read without colour too.
enum class MarkerShape { Square, Circle, Diamond };

inline Qt::PenStyle MethodDash(ResultRow method) {
    switch (method) {
        case ResultRow::Bisection:
            return Qt::DashLine;
        case ResultRow::Newton:
            return Qt::SolidLine;
        case ResultRow::RegulaFalsi:
            break;
    }
    return Qt::DashDotLine;
}

inline MarkerShape MethodMarker(ResultRow method) {
    switch (method) {
        case ResultRow::Bisection:
            return MarkerShape::Square;
        case ResultRow::Newton:
            return MarkerShape::Circle;
        case ResultRow::RegulaFalsi:
            break;
    }
    return MarkerShape::Diamond;
}

// The method's marker centred on `at`, filled with its line colour.
inline void DrawMethodMarker(QPainter& painter, ResultRow method, const QPointF& at, double radius = 3) {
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
// the method's colour (regula falsi's plain field: light grey), on a dark
// one the ground with a little of that colour, so the palette's text reads
// on both kinds of row.
inline QColor MethodRowShade(ResultRow method, const QColor& base) {
    if (IsLightColour(base))
        return method == ResultRow::RegulaFalsi ? QColor(242, 242, 242)
                                                : MethodFieldColour(method).lighter(170);
    const QColor tint = method == ResultRow::RegulaFalsi ? QColor(255, 255, 255) : MethodFieldColour(method);
    const auto mix = [](int ground, int colour) { return (ground * 85 + colour * 15) / 100; };
    return QColor(mix(base.red(), tint.red()), mix(base.green(), tint.green()),
                  mix(base.blue(), tint.blue()));
}

// A fault's text: dark red on a light window, light red on a dark one.
inline QColor FaultTextColour(const QColor& window) {
    return IsLightColour(window) ? QColor(176, 0, 0) : QColor(255, 140, 140);
}

inline constexpr ResultRow kIterationMethods[] = {ResultRow::Bisection, ResultRow::Newton,
                                                  ResultRow::RegulaFalsi};
