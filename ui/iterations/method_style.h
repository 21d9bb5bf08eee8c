#pragma once
// How the iteration window tells the methods apart: the colours of their
// rows in the main window (bisection yellow, Newton lime, regula falsi the
// plain field), and darker shades of them that read as lines on white.
#include <QColor>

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

inline QColor MethodLineColour(ResultRow method) {
    switch (method) {
        case ResultRow::Bisection:
            return QColor(196, 160, 0);
        case ResultRow::Newton:
            return QColor(0, 160, 0);
        case ResultRow::RegulaFalsi:
            break;
    }
    return QColor(40, 40, 40);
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
