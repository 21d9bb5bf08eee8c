#pragma once
// What a sequence of iterates says about its method: the order of
// convergence, estimated from successive steps, and the correct digits of a
// result against a reference root.
#include <optional>
#include <span>

#include "core/math/extended.h"

namespace roots {

// q_n = ln(|Δx_{n+1}| / |Δx_n|) / ln(|Δx_n| / |Δx_{n-1}|), Δx_n = x_n - x_{n-1},
// over the points as the method made them (the start first, where it has
// one), from three steps in a row that shrink. Steps at the rounding level of x (within 1000 ulp of the newer
// point) say nothing about the method, so the estimate is the last q
// computed before the first such step; none when there are fewer than three
// steps above that level (or only steps of equal length).
std::optional<double> convergenceOrder(std::span<const double> points);

// An order of convergence fitted to the errors e_n = |x_n - r| of a run
// against a reference root r.
struct OrderFit {
    std::optional<double>
        order;        // none with too few usable errors (three, or four short of the rounding level)
    double rate = 0;  // the mean factor e_{n+1}/e_n over the range
    int usable = 0;   // errors in the range fitted
};

// The errors of the points as the method made them (the start first, where
// it has one). The range fitted begins at the first error that is below
// 10 % of `scale` (|r|, or the width of [a, b] where that is more) and above
// every error after it, and ends before the first error at or below
// `floor`, the rounding level of the stored doubles, where the errors say
// nothing about the method. Over that range ln e_{n+1} is fitted against
// ln e_n by least squares: the slope is the order. A method of mixed steps
// gains its digits unevenly from step to step, so there ln(-ln(e_n / scale))
// is fitted against n: the digits grow by the order per step on average,
// and the order is e to the slope. Needs three errors in the range (four
// for mixed steps).
OrderFit fitOrder(std::span<const Extended> errors, Extended floor, Extended scale, bool mixedSteps);

// The rounding level of doubles next to r: a few dozen units in the last
// place, the errors a method in doubles cannot get below.
Extended roundingLevel(Extended r);

// How many decimal digits x has right: -log10(|x - x*| / |x*|), or the
// absolute -log10(|x - x*|) when |x*| is below 1e-300 (a root at zero).
// The error is given, so that the caller may take it from a reference
// computed beyond the extended format; at most the extended format's 19.3
// digits, and at least 0.
double correctDigits(Extended error, Extended reference);

// The most correct digits a result can show: log10(2^64) rounded to tenths.
constexpr double kMaxCorrectDigits = 19.3;

}  // namespace roots
