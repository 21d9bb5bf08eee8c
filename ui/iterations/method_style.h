#pragma once
// How the iteration window tells the methods apart, by their position in
// the method table: the colours of their rows in the main window (bisection
// yellow, Newton lime, regula falsi the plain field), and darker shades of
// them that read as lines on white. Methods without a row of their own get
// the plain field and lines of further colours.
#include <QColor>
#include <cstddef>

inline QColor MethodFieldColour(std::size_t method) {
    const QColor fields[] = {QColor(255, 255, 0), QColor(0, 255, 0)};
    return method < std::size(fields) ? fields[method] : QColor(255, 255, 255);
}

inline QColor MethodLineColour(std::size_t method) {
    const QColor lines[] = {QColor(196, 160, 0), QColor(0, 160, 0),   QColor(40, 40, 40),
                            QColor(0, 90, 200),  QColor(200, 0, 160), QColor(230, 110, 0),
                            QColor(0, 150, 150), QColor(120, 60, 20), QColor(110, 0, 220),
                            QColor(150, 150, 0)};
    return lines[method % std::size(lines)];
}
