#pragma once
// A root of a typed function computed far beyond the extended format, to
// tell how many digits a method's result has right, in GNU MPFR on the
// mathematical function the text describes: bisection on the nearest sign
// change around the method's result (a simple or odd multiple root, also a
// root at 0), or, where f does not change sign (an even multiple root), the
// secant method started at the result. A sign change onto which |f| grows
// (a pole) is no root.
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

// The multiplicity of a reference root, from how f grows away from it:
// 1 for a simple root, 3 for (x - 1)^3 at 1; 0 when f cannot tell.
int rootMultiplicity(const Program& program, int p, mpfr_srcptr root);

}  // namespace expr
