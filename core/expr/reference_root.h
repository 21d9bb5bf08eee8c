#pragma once
// A root of a typed function computed far beyond the extended format, to
// tell how many digits a method's result has right: the secant method in
// GNU MPFR on the mathematical function the text describes, started at the
// method's result.
#include <mpfr.h>

#include <optional>

#include "core/expr/program.h"

namespace expr {

// The precision of the reference roots.
constexpr mpfr_prec_t kReferencePrecision = 256;

// How many digits x has right against the root of f( . , p) next to it:
// -log10(|x - x*| / |x*|) (absolute near 0) as roots::correctDigits gives it,
// or nothing when no root is found near x (within 1 % of max(|x|, 1)), the
// iteration fails, or f faults on the way.
std::optional<double> correctDigitsNear(const Program& program, int p, double x);

// The root itself, into `root` (of precision kReferencePrecision); false
// when none is found near x.
bool referenceRoot(const Program& program, int p, double x, mpfr_ptr root);

}  // namespace expr
