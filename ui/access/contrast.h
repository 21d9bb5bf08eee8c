#pragma once
// Contrast of colours as WCAG 2 measures it, and how they look to viewers
// without red or green cones (Machado, Oliveira and Fernandes 2009, full
// severity), for checking that texts and lines stay readable.
#include <QColor>

// The relative luminance of an sRGB colour, 0 (black) to 1 (white).
double relativeLuminance(const QColor& colour);
// (lighter + 0.05) / (darker + 0.05): 1 to 21.
double contrastRatio(const QColor& a, const QColor& b);

enum class ColourVision { Normal, Protanopia, Deuteranopia };
QColor simulateColourVision(const QColor& colour, ColourVision vision);
// The CIE 1976 colour difference of two sRGB colours.
double deltaE76(const QColor& a, const QColor& b);

// `colour` when it reaches `ratio` against `ground`, otherwise black or
// white, whichever contrasts more.
QColor readableOn(const QColor& colour, const QColor& ground, double ratio);
// A light ground (a text on it wants a dark colour)?
bool isLightColour(const QColor& colour);
