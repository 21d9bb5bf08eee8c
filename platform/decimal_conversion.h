#pragma once
// Exact conversions between decimal numbers and binary floating-point
// values, computed in integers only, so that they give the same result
// whatever implements the extended type. Big integers are sized by the
// exponents: powers of five come from a table of repeated squares, and no
// work is done per decimal digit beyond reading the digits once.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/math/extended.h"

namespace decimalconv {

// The extended value nearest to digits * 10^exponent (ties to even), with
// the sign of `negative`. `digits` holds decimal digits only, leading and
// trailing zeros allowed; empty reads as 0. A magnitude below the extended
// range becomes a subnormal or a (signed) zero. A magnitude that rounds
// beyond the largest finite value sets `overflow` and gives infinity.
struct ExtendedResult {
    ext::Bits bits;
    bool overflow = false;
};
ExtendedResult toExtended(bool negative, std::string_view digits, std::int64_t exponent);

// How an exact half of the last unit rounds.
enum class Ties { Up, ToEven };

// A rounded non-negative decimal value 0.d1d2...dn * 10^exponent; d1 is not
// zero and zero has no digits. Trailing zeros are kept.
struct RoundedDecimal {
    std::string digits;
    int exponent = 0;

    bool isZero() const { return digits.empty(); }
};

// mantissa * 2^exponent2 rounded to a multiple of 10^unit, where
// unit = max(X - significant, lowestUnit) for the decimal exponent X of the
// value (10^(X-1) <= value < 10^X): `significant` digits, but none below
// 10^lowestUnit. A carry to the next power of ten gives "1" and zeros, never
// more than `significant` digits.
RoundedDecimal roundDecimal(std::uint64_t mantissa, int exponent2, int significant, int lowestUnit,
                            Ties ties);

}  // namespace decimalconv
