#pragma once
// A root of a typed function computed far beyond the extended format, to
// tell how many digits a method's result has right, on the mathematical
// function the text describes (reference_evaluator.h), by the search of
// reference_search.h: bisection on the nearest sign change around the
// method's result, or the secant method where f does not change sign.
#include <optional>

#include "core/expr/program.h"
#include "core/expr/reference_number.h"

namespace expr {

// How many digits x has right against the root of f( . , p) next to it:
// -log10(|x - x*| / |x*|) (absolute near 0) as roots::correctDigits gives it,
// or nothing when no root is found near x (within 1 % of max(|x|, 1)), the
// iteration fails, or f faults on the way.
std::optional<double> correctDigitsNear(const Program& program, int p, double x);

// The root itself; nothing when none is found near x.
std::optional<ReferenceNumber> referenceRoot(const Program& program, int p, double x);

// The multiplicity of a reference root, from how f grows away from it:
// 1 for a simple root, 3 for (x - 1)^3 at 1; 0 when f cannot tell.
int rootMultiplicity(const Program& program, int p, const ReferenceNumber& root);

}  // namespace expr
