#pragma once
// The x87 side of the correctly rounded exp and cos: an unevaluated sum of
// two extended values (64-bit mantissa), in which the fast paths hand their
// results to the tests, and a guard that puts the x87 unit into the mode
// that exact extended arithmetic and the slow path rely on.
#include <cstdint>
#include <limits>

static_assert(std::numeric_limits<long double>::digits == 64, "needs the x87 extended format");

namespace mathlib::detail {

// hi + lo, the value an unevaluated sum of two extended numbers stands for.
struct Pair {
    long double hi;
    long double lo;
};

#if defined(__x86_64__) || defined(__i386__)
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
#else
#error "exp and cos need the x87 extended format"
#endif

}  // namespace mathlib::detail
