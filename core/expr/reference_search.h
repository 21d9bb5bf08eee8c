#pragma once
// The search for a reference root (reference_root.h) over a number backend
// (reference_evaluator.h), at the backend's 256 bits: bisection on the
// nearest sign change around the method's result (a simple or odd multiple
// root, also a root at 0), or, where f does not change sign (an even
// multiple root), the secant method started at the result. A sign change
// onto which |f| grows (a pole) is no root.
//
// Besides the evaluator's, the backend's Number has the arithmetic + - * /
// rounded to nearest, an exact scaled(n), == < <=, fabs, isZero(),
// isFinite(), exponent(), toDouble() and toExtended(); B has
// fromDouble(double). Every step is the same on every backend, so the
// budget is charged alike and the roots agree to the last bits of the 256.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>

#include "core/expr/program.h"
#include "core/expr/reference_evaluator.h"
#include "core/math/arithmetic_fault.h"
#include "core/roots/convergence_order.h"

namespace expr {

// The precision of the reference roots, in bits.
constexpr int kReferenceBits = 256;

namespace reference_detail {

// A double root makes the secant method linear (a factor of about 0.62 per
// step): 256 bits from a start good to 8 digits take some 400 steps.
constexpr int kMaxSteps = 1000;

template <class B>
std::optional<typename B::Number> secant(const B& backend, const Program& program, long p, double start) {
    using Number = typename B::Number;
    Number x0 = backend.fromDouble(start);
    // the second point a small relative step away (an absolute one at 0)
    Number x1 = start == 0 ? backend.fromDouble(0x1p-40) : x0 * backend.fromDouble(1 + 0x1p-20);
    Number f0 = evaluateReference(backend, program, x0, p);
    Number f1 = evaluateReference(backend, program, x1, p);
    for (int k = 0; k < kMaxSteps; ++k) {
        if (f1.isZero()) return x1;
        // step = f1 (x1 - x0) / (f1 - f0)
        const Number scale = f1 - f0;
        if (scale.isZero() || !scale.isFinite()) return std::nullopt;
        const Number step = (x1 - x0) * f1 / scale;
        x0 = x1;
        f0 = std::move(f1);
        x1 = x1 - step;
        if (!x1.isFinite()) return std::nullopt;
        f1 = evaluateReference(backend, program, x1, p);
        // done when the step is within a few units of the last of 256 bits
        if (step.isZero() || (!x1.isZero() && step.exponent() < x1.exponent() - (kReferenceBits - 8)) ||
            (x1.isZero() && step.exponent() < -1000))
            return x1;
    }
    return std::nullopt;
}

template <class B>
int signOf(const B& backend, const Program& program, long p, const typename B::Number& x) {
    const typename B::Number value = evaluateReference(backend, program, x, p);
    if (!value.isFinite()) throw ArithmeticFault(ArithmeticFault::Kind::InvalidOperation);
    const typename B::Number zero = backend.zero();
    return zero < value ? 1 : value < zero ? -1 : 0;
}

// The nearest sign change of f around x, within 1 % of max(|x|, 1): the
// distance grows from a few units in the last place of x by fours.
template <class B>
std::optional<std::pair<typename B::Number, typename B::Number>> bracketAround(const B& backend,
                                                                               const Program& program, long p,
                                                                               double x) {
    using Number = typename B::Number;
    const Number at = backend.fromDouble(x);
    const int atX = signOf(backend, program, p, at);
    if (atX == 0) return std::pair(at, at);
    const double reach = 0.01 * std::fmax(std::fabs(x), 1.0);
    // (from 1e-300 at 0 and next to a subnormal x, where 2^-60 |x| is 0)
    const double first = std::fabs(x) * 0x1p-60;
    for (double d = first > 0 ? first : 1e-300; d <= reach; d *= 4) {
        for (const double side : {-d, d}) {
            Number point = at + backend.fromDouble(side);
            if (signOf(backend, program, p, point) != atX) {
                if (side < 0) return std::pair(std::move(point), at);
                return std::pair(at, std::move(point));
            }
        }
    }
    return std::nullopt;
}

// Bisection of [lo, hi] to the last of 256 bits (or to 10^-600 near a root
// at 0); nothing when |f| grows onto the sign change, as at a pole.
template <class B>
std::optional<typename B::Number> bisect(const B& backend, const Program& program, long p, double x,
                                         typename B::Number lo, typename B::Number hi) {
    using Number = typename B::Number;
    const int atLo = signOf(backend, program, p, lo);
    for (int k = 0; k < 2200 && !(lo == hi); ++k) {
        Number mid = (lo + hi).scaled(-1);
        if (mid == lo || mid == hi) break;
        const int s = signOf(backend, program, p, mid);
        if (s == 0) {
            lo = mid;
            hi = std::move(mid);
            break;
        }
        if (s == atLo)
            lo = std::move(mid);
        else
            hi = std::move(mid);
        const Number width = hi - lo;
        const std::int64_t top = std::max(lo.isZero() ? hi.exponent() : lo.exponent(),
                                          hi.isZero() ? lo.exponent() : hi.exponent());
        if (width.exponent() < top - kReferenceBits || width.exponent() < -2000) break;
    }
    Number root = (lo + hi).scaled(-1);
    // a root has |f| below its value at the method's point; a pole far above
    const Number fx = evaluateReference(backend, program, backend.fromDouble(x), p);
    const Number value = evaluateReference(backend, program, root, p);
    if (!value.isFinite() || !(fabs(value) <= fabs(fx))) return std::nullopt;
    return root;
}

}  // namespace reference_detail

// The root of f( . , p) next to x (reference_root.h), or nothing.
template <class B>
std::optional<typename B::Number> referenceRootWith(const B& backend, const Program& program, int p,
                                                    double x) {
    using namespace reference_detail;
    if (!std::isfinite(x)) return std::nullopt;
    std::optional<typename B::Number> root;
    try {
        if (auto bracket = bracketAround(backend, program, p, x))
            root = bisect(backend, program, p, x, std::move(bracket->first), std::move(bracket->second));
        else
            root = secant(backend, program, p, x);
    } catch (const ArithmeticFault&) {
        return std::nullopt;
    }
    if (!root) return std::nullopt;
    const double distance = (*root - backend.fromDouble(x)).toDouble();
    if (!(std::fabs(distance) <= 0.01 * std::fmax(std::fabs(x), 1.0))) return std::nullopt;
    return root;
}

// The multiplicity of a reference root (reference_root.h).
template <class B>
int rootMultiplicityWith(const B& backend, const Program& program, int p, const typename B::Number& root) {
    using Number = typename B::Number;
    try {
        // a step of 2^-70 relative (absolute near 0): f there is its leading term
        const Number step =
            fabs(root.isZero() || root.exponent() < -900 ? backend.fromDouble(0x1p-70) : root.scaled(-70));
        Number point = root + step;
        const Number near = evaluateReference(backend, program, point, p);
        point = point + step;
        const Number far = evaluateReference(backend, program, point, p);
        if (!near.isFinite() || !far.isFinite() || near.isZero() || far.isZero()) return 0;
        const double growth = std::log2(std::fabs((far / near).toDouble()));
        const long m = std::lround(growth);
        return m >= 1 && std::fabs(growth - static_cast<double>(m)) < 0.1 ? static_cast<int>(m) : 0;
    } catch (const ArithmeticFault&) {
        return 0;
    }
}

// How many digits x has right against the root next to it (reference_root.h).
template <class B>
std::optional<double> correctDigitsNearWith(const B& backend, const Program& program, int p, double x) {
    const auto root = referenceRootWith(backend, program, p, x);
    if (!root) return std::nullopt;
    return roots::correctDigits((*root - backend.fromDouble(x)).toExtended(), root->toExtended());
}

}  // namespace expr
