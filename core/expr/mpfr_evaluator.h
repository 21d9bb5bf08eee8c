#pragma once
// A compiled expression evaluated by GNU MPFR at a chosen precision, the
// reference evaluator (reference_evaluator.h) on the MPFR backend: every
// operation correctly rounded, a power with a whole exponent MPFR's exact
// power, the faults and the budget charges as there.
#include <mpfr.h>

#include "core/expr/program.h"

namespace expr {

// result = f(x, p), rounded to result's own precision; the work is done
// at `precision` bits.
void evaluateMpfr(const Program& program, mpfr_ptr result, mpfr_srcptr x, long p, mpfr_prec_t precision);

}  // namespace expr
