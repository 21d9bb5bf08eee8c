#pragma once
// Unsigned integers of any size as vectors of 64-bit limbs, least
// significant first, with the few operations the wide number type needs
// beyond its fixed-size arithmetic: its quotients and square roots, the
// decimal conversion and the bits of pi and 2/pi for the reduction of huge
// arguments. No leading zero limbs are kept; zero is the empty vector.
#include <cstdint>
#include <vector>

namespace wide::limbs {

using Limbs = std::vector<std::uint64_t>;

__extension__ typedef unsigned __int128 U128;

void trim(Limbs& a);
std::int64_t bitLength(const Limbs& a);
int compare(const Limbs& a, const Limbs& b);
// The 64 bits of a from bit `position` up; bits outside a are 0, and
// `position` may be negative.
std::uint64_t wordAt(const std::uint64_t* a, std::int64_t size, std::int64_t position);
// Whether any bit of a below bit `position` is set.
bool anyBelow(const std::uint64_t* a, std::int64_t size, std::int64_t position);

Limbs shiftedLeft(const Limbs& a, std::int64_t count);
Limbs shiftedRight(const Limbs& a, std::int64_t count);
Limbs sum(const Limbs& a, const Limbs& b);
// a - b for a >= b.
Limbs difference(const Limbs& a, const Limbs& b);
Limbs product(const Limbs& a, const Limbs& b);
void multiplySmall(Limbs& a, std::uint64_t factor);
void addSmall(Limbs& a, std::uint64_t addend);
// Divides in place by a nonzero divisor and returns the remainder.
std::uint64_t divideSmall(Limbs& a, std::uint64_t divisor);
// The quotient of a by a nonzero b; the remainder in `remainder`.
Limbs divide(const Limbs& a, const Limbs& b, Limbs& remainder);
// floor(sqrt(a)).
Limbs squareRoot(const Limbs& a);
Limbs power(Limbs base, std::uint64_t exponent);

}  // namespace wide::limbs
