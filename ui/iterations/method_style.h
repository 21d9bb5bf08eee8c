#pragma once
// How the iteration window tells the methods apart: the colours of their
// rows in the main window (bisection yellow, Newton lime, regula falsi the
// plain field), and darker shades of them that read as lines on white.
#include <QColor>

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

inline constexpr ResultRow kIterationMethods[] = {ResultRow::Bisection, ResultRow::Newton,
                                                  ResultRow::RegulaFalsi};

// The colour of warnings (a fault, same-sign ends, a point outside [a, b])
// on a background of the given colour: dark red on a light one, light red
// on a dark palette's.
inline QColor WarningColour(const QColor& background) {
    return background.lightness() < 128 ? QColor(255, 128, 128) : QColor(176, 0, 0);
}
