#pragma once
// The plot of f as an SVG file: the samples the solve command made for the
// plot, over the frame of svg::Axes, with the main window chart's title and
// the problem under it. Plain C++, no Qt.
#include <string>
#include <utility>
#include <vector>

// The x axis spans [a, b] (either order), the y axis the finite samples;
// a sample whose y is not finite breaks the curve there. `problemLine`
// names the function and its parameter under the title.
std::string FunctionPlotSvg(const std::vector<std::pair<double, double>>& samples, double a, double b,
                            const std::string& problemLine, char decimalSeparator, double width = 720,
                            double height = 440);
