#pragma once
// The picture of one iteration (solve/step_picture.h) as SVG: f sampled
// afresh over the step's range, the bracket or the previous point, the
// tangent, secant or chord, x_k and f(x_k), and the legend of the marks.
// Plain C++, no Qt. For a typed function the record's expression must be
// current while it draws.
#include <cstddef>
#include <string>

#include "solve/iteration_record.h"

std::string StepPictureSvg(const IterationRecord& record, std::size_t method, int k, bool whole,
                           char decimalSeparator, double width = 560, double height = 360);
