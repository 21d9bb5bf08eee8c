#pragma once
// wide::Float taken apart into the 4-limb number of its arithmetic and put
// together again, for the files that implement it.
#include "core/math/wide_float.h"
#include "core/math/wide_number.h"

namespace wide {

using Narrow = detail::Number<4>;
// The functions' working width: 128 guard bits.
using Work = detail::Number<6>;

struct Float::Parts {
    static Narrow of(const Float& x) {
        Narrow r;
        for (int i = 0; i < 4; ++i) r.m[i] = x.limb_[i];
        r.exponent = x.exponent_;
        r.kind = static_cast<detail::Kind>(x.kind_);
        r.negative = x.negative_;
        return r;
    }
    static Float from(const Narrow& n) {
        Float x;
        for (int i = 0; i < 4; ++i) x.limb_[i] = n.m[i];
        x.exponent_ = n.exponent;
        x.kind_ = static_cast<std::uint8_t>(n.kind);
        x.negative_ = n.negative;
        return x;
    }
    static Work work(const Float& x) { return detail::resized<6>(of(x)); }
    static Float fromWork(const Work& w) { return from(detail::resized<4>(w)); }
};

}  // namespace wide
