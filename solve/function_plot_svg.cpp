/*
 * Draws the sampled function as an SVG plot: y spans the finite samples, padded, x spans [a, b],
 * and the curve is one polyline over every sample.
 */
#include "solve/function_plot_svg.h"

#include <algorithm>
#include <cmath>

#include "solve/axis_step.h"
#include "solve/svg_axes.h"

std::string FunctionPlotSvg(const std::vector<std::pair<double, double>>& samples, double a, double b,
                            const std::string& problemLine, char decimalSeparator, double width,
                            double height) {
    const std::string title = "Wykres badanej funkcji f(x)";
    svg::Document document(width, height, title, problemLine);
    // Infinite starts, so that the first finite sample sets both ends.
    double yLow = INFINITY, yHigh = -INFINITY;
    for (const auto& [x, y] : samples)
        if (std::isfinite(x) && std::isfinite(y)) {
            yLow = std::min(yLow, y);
            yHigh = std::max(yHigh, y);
        }
    const PaddedRange ys = paddedRange(yLow, yHigh, 0.05);
    // Equal a and b go through paddedRange for a nonzero width; otherwise [a, b] in order,
    // unpadded.
    const PaddedRange xs = a != b ? PaddedRange{std::min(a, b), std::max(a, b)} : paddedRange(a, b);
    const svg::Axes axes(document, {xs.low, xs.high}, {ys.low, ys.high}, 2);
    axes.draw(document, decimalSeparator, "x", "f(x)", {title, problemLine});
    std::vector<svg::Point> curve;
    curve.reserve(samples.size());
    for (const auto& [x, y] : samples)
        curve.push_back(std::isfinite(y) ? axes.map(x, y) : svg::Point{NAN, NAN});
    // [a, b] and the finite samples' y range hold every point of the curve.
    document.polyline(curve, "stroke=\"#1f4e9e\" stroke-width=\"2\"");
    return document.finish();
}
