#pragma once
// The constants of wide::Float's functions: pi and log 2 at the working
// width, and 2/pi to as many bits as the reduction of a huge argument
// needs, computed in integers once and kept (safe from several threads).
#include <cstdint>

#include "core/math/wide_limbs.h"
#include "core/math/wide_parts.h"

namespace wide::detail {

// 2/pi 2^bits within one unit.
limbs::Limbs twoOverPiBits(std::int64_t bits);

const Work& workPi();
const Work& workLn2();

}  // namespace wide::detail
