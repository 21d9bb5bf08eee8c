#pragma once
// Which arithmetic fault a call raised, if any.
#include <optional>

#include "core/math/arithmetic_fault.h"

template <typename Call>
std::optional<ArithmeticFault::Kind> faultOf(Call&& call) {
    try {
        call();
    } catch (const ArithmeticFault& fault) {
        return fault.kind();
    }
    return std::nullopt;
}
