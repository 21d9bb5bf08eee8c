#pragma once
// MPFR values rounded to the extended format, bit for bit what mpfr_get_ld
// gives on the x87 unit, built from the format's fields so that it works
// for the portable type as well.
#include <mpfr.h>

#include "core/math/extended.h"

namespace mathlib {

// v rounded to nearest even to a 64-bit mantissa, subnormal or infinite
// where it falls in the extended range.
Extended extendedOf(mpfr_srcptr v);

}  // namespace mathlib
