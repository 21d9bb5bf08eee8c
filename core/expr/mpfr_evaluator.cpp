/*
 * Runs the reference evaluator on the MPFR backend at the requested precision, keeping x at its
 * own precision, then rounds the value to result's precision.
 */
#include "core/expr/mpfr_evaluator.h"

#include "core/expr/mpfr_backend.h"
#include "core/expr/reference_evaluator.h"

namespace expr {

void evaluateMpfr(const Program& program, mpfr_ptr result, mpfr_srcptr x, long p, mpfr_prec_t precision) {
    const MpfrBackend backend{precision};
    const MpfrNumber value =
        evaluateReference(backend, program, MpfrNumber::fromMpfr(x, mpfr_get_prec(x)), p);
    mpfr_set(result, value.get(), MPFR_RNDN);
}

}  // namespace expr
