#pragma once
// The mode of the x87 unit that exact extended arithmetic and the slow path
// of exp and cos rely on. Only where Extended is the x87 unit's own; the
// portable type always rounds to nearest at 64 bits.
#include <cstdint>

#include "core/math/extended.h"

#if !defined(ROWNANIA_X87_EXTENDED)
#error "the x87 mode is only there where Extended is the x87 unit's type"
#endif

namespace mathlib::detail {

// Puts the x87 unit into round-to-nearest at 64-bit precision with every
// exception masked for its lifetime, when it is not there already (on Linux
// it is, and then this costs one store of the control word). The whole
// environment, flags included, is put back afterwards.
class X87NearestExtended {
public:
    X87NearestExtended() {
        std::uint16_t control;
        asm volatile("fnstcw %0" : "=m"(control));
        const std::uint16_t wanted = static_cast<std::uint16_t>((control & ~0x0f3f) | 0x033f);
        changed_ = control != wanted;
        if (changed_) {
            asm volatile("fnstenv %0" : "=m"(saved_));
            asm volatile("fldcw %0" : : "m"(wanted));
        }
    }
    ~X87NearestExtended() {
        if (changed_) asm volatile("fldenv %0" : : "m"(saved_));
    }
    X87NearestExtended(const X87NearestExtended&) = delete;
    X87NearestExtended& operator=(const X87NearestExtended&) = delete;

private:
    bool changed_;
    struct {
        unsigned char bytes[28];
    } saved_;
};

}  // namespace mathlib::detail
