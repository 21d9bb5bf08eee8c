#pragma once
// The number the reference roots come in: GNU MPFR's at 256 bits where the
// build has MPFR (ROWNANIA_MPFR), the program's own wide type elsewhere.
// Both give the same roots, digits and budget decisions; callers need only
// the two roundings below.
#include "core/math/extended.h"

#ifdef ROWNANIA_MPFR
#include "core/expr/mpfr_backend.h"
#else
#include "core/expr/wide_backend.h"
#endif

namespace expr {

#ifdef ROWNANIA_MPFR
using ReferenceBackend = MpfrBackend;
#else
using ReferenceBackend = WideBackend;
#endif

using ReferenceNumber = ReferenceBackend::Number;

// The backend at the precision of the reference roots.
ReferenceBackend referenceBackend();

// r rounded to nearest in the extended format.
Extended toExtended(const ReferenceNumber& r);

// r - x at the reference precision, rounded to the extended format.
Extended offsetFrom(const ReferenceNumber& r, double x);

}  // namespace expr
