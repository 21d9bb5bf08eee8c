/*
 * Binds each reference-root query to the backend from referenceBackend() and forwards it to the
 * backend-generic search in reference_search.h; each call builds its own backend by value.
 */
#include "core/expr/reference_root.h"

#include "core/expr/reference_search.h"

namespace expr {

std::optional<double> correctDigitsNear(const Program& program, int p, double x) {
    return correctDigitsNearWith(referenceBackend(), program, p, x);
}

std::optional<ReferenceNumber> referenceRoot(const Program& program, int p, double x) {
    return referenceRootWith(referenceBackend(), program, p, x);
}

int rootMultiplicity(const Program& program, int p, const ReferenceNumber& root) {
    return rootMultiplicityWith(referenceBackend(), program, p, root);
}

}  // namespace expr
