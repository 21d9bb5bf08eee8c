#pragma once
// What a sequence of iterates says about its method: the order of
// convergence, estimated from successive steps, and the correct digits of a
// result against a reference root.
#include <optional>
#include <span>

namespace roots {

// q_n = ln(|Δx_{n+1}| / |Δx_n|) / ln(|Δx_n| / |Δx_{n-1}|), Δx_n = x_n - x_{n-1},
// over the points as the method made them (the start first, where it has
// one), from three steps in a row that shrink. Steps at the rounding level of x (within 1000 ulp of the newer
// point) say nothing about the method, so the estimate is the last q
// computed before the first such step; none when there are fewer than three
// steps above that level (or only steps of equal length).
std::optional<double> convergenceOrder(std::span<const double> points);

// How many decimal digits x has right: -log10(|x - x*| / |x*|), or the
// absolute -log10(|x - x*|) when |x*| is below 1e-300 (a root at zero).
// The error is given, so that the caller may take it from a reference
// computed beyond the extended format; at most the extended format's 19.3
// digits, and at least 0.
double correctDigits(long double error, long double reference);

// The most correct digits a result can show: log10(2^64) rounded to tenths.
constexpr double kMaxCorrectDigits = 19.3;

}  // namespace roots
