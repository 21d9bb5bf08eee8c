/*
 * Colour arithmetic on QColor's sRGB channels. toLinear decodes each channel to linear light. The
 * linear values then become WCAG relative luminance and contrast ratio, CIELAB for the 1976 colour
 * difference, or pass through a 3×3 matrix for simulated colour vision before toEncoded re-encodes
 * them. readableOn and isLightColour rest only on contrastRatio.
 */
#include "ui/access/contrast.h"

#include <algorithm>
#include <cmath>

namespace {

// The inverse sRGB curve is a straight line up to 0.04045 and a 2.4 power above it; for example,
// 0.5 decodes to about 0.214.
double toLinear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double toEncoded(double linear) {
    // The simulation matrices have negative coefficients and can yield values outside 0 to 1;
    // clamping keeps each channel a valid component.
    linear = std::clamp(linear, 0.0, 1.0);
    return linear <= 0.0031308 ? linear * 12.92 : 1.055 * std::pow(linear, 1 / 2.4) - 0.055;
}

struct Lab {
    double l, a, b;
};

Lab toLab(const QColor& colour) {
    const double r = toLinear(colour.redF()), g = toLinear(colour.greenF()), b = toLinear(colour.blueF());
    // sRGB to XYZ (D65), relative to the white point.
    const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
    const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    // CIELAB's piecewise cube root: below (6/29)^3 a straight line replaces the root, which is
    // steep near zero.
    const auto f = [](double t) { return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

}  // namespace

double relativeLuminance(const QColor& colour) {
    return 0.2126 * toLinear(colour.redF()) + 0.7152 * toLinear(colour.greenF()) +
           0.0722 * toLinear(colour.blueF());
}

double contrastRatio(const QColor& a, const QColor& b) {
    const double la = relativeLuminance(a), lb = relativeLuminance(b);
    // The 0.05 added to both keeps the ratio finite at black: black on white gives 1.05 / 0.05 =
    // 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor simulateColourVision(const QColor& colour, ColourVision vision) {
    if (vision == ColourVision::Normal) return colour;
    static const double protanopia[3][3] = {
        {0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}};
    static const double deuteranopia[3][3] = {
        {0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}};
    const double(&m)[3][3] = vision == ColourVision::Protanopia ? protanopia : deuteranopia;
    const double in[3] = {toLinear(colour.redF()), toLinear(colour.greenF()), toLinear(colour.blueF())};
    double out[3];
    for (int i = 0; i < 3; ++i) out[i] = m[i][0] * in[0] + m[i][1] * in[1] + m[i][2] * in[2];
    return QColor::fromRgbF(static_cast<float>(toEncoded(out[0])), static_cast<float>(toEncoded(out[1])),
                            static_cast<float>(toEncoded(out[2])));
}

double deltaE76(const QColor& a, const QColor& b) {
    const Lab p = toLab(a), q = toLab(b);
    return std::sqrt((p.l - q.l) * (p.l - q.l) + (p.a - q.a) * (p.a - q.a) + (p.b - q.b) * (p.b - q.b));
}

QColor readableOn(const QColor& colour, const QColor& ground, double ratio) {
    if (contrastRatio(colour, ground) >= ratio) return colour;
    // On a tie, black is chosen.
    return contrastRatio(Qt::black, ground) >= contrastRatio(Qt::white, ground) ? QColor(Qt::black)
                                                                                : QColor(Qt::white);
}

bool isLightColour(const QColor& colour) {
    // A colour counts as light when black reaches at least the contrast white does. Mid grey 0.5
    // (luminance about 0.214) gives 5.3 against black and 4.0 against white, so it counts as
    // light.
    return contrastRatio(colour, Qt::black) >= contrastRatio(colour, Qt::white);
}
