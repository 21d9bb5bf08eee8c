#pragma once
// The one rule for the ticks of every plot's axes: the main window's chart,
// its saved pictures, the iteration window's plots and the browser page's
// pictures. Plain C++.

// A step of 1, 2 or 5 times a power of ten, about `range / parts`.
double niceStep(double range, int parts);

// How tick labels `step` apart, around numbers of size `magnitude`, are
// written: fixed with as many decimals as the step needs ('f', decimals),
// or for very large or very fine ticks with the significant digits that
// tell them apart ('g', digits).
struct TickLabelFormat {
    char format;
    int precision;
};
TickLabelFormat tickLabels(double magnitude, double step);

// low..high widened by `fraction` of its width on either side; a span of
// nothing or of non-finite values becomes a usable one.
struct PaddedRange {
    double low;
    double high;
};
PaddedRange paddedRange(double low, double high, double fraction = 0.05);
