/*
 * Builds the reference backend the build selects and rounds its numbers to the extended format.
 */
#include "core/expr/reference_number.h"

#include "core/expr/reference_search.h"

namespace expr {

ReferenceBackend referenceBackend() {
#ifdef ROWNANIA_MPFR
    return MpfrBackend{kReferenceBits};
#else
    return WideBackend{};
#endif
}

Extended toExtended(const ReferenceNumber& r) { return ReferenceBackend::toExtended(r); }

Extended offsetFrom(const ReferenceNumber& r, double x) {
    const ReferenceBackend backend = referenceBackend();
    // Subtracting before the single rounding keeps a small offset that rounding r first would
    // lose.
    return ReferenceBackend::toExtended(r - backend.fromDouble(x));
}

}  // namespace expr
