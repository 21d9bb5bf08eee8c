#pragma once
// A chart set up like the window's, for the chart export tests and the
// saved sample picture.
#include <memory>

class QChartView;

// The window's chart: 793 x 481 pixels, title "Wykres badanej funkcji f(x)",
// no legend, white, value axes labelled with a decimal comma and a green line
// through the 101 points of f(x) = cos(x) + exp(-x) from x = 1 in steps of
// 0.03.
std::unique_ptr<QChartView> makeSampleChart();
