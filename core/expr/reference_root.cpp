#include "core/expr/reference_root.h"

#include <algorithm>
#include <cmath>

#include "core/expr/mpfr_evaluator.h"
#include "core/math/arithmetic_fault.h"
#include "core/math/mpfr_extended.h"
#include "core/roots/convergence_order.h"

namespace expr {

namespace {

// A double root makes the secant method linear (a factor of about 0.62 per
// step): 256 bits from a start good to 8 digits take some 400 steps.
constexpr int kMaxSteps = 1000;

class Number {
public:
    Number() { mpfr_init2(v_, kReferencePrecision); }
    ~Number() { mpfr_clear(v_); }
    Number(const Number&) = delete;
    Number& operator=(const Number&) = delete;
    operator mpfr_ptr() { return v_; }
    mpfr_ptr get() { return v_; }

private:
    mpfr_t v_;
};

bool secant(const Program& program, long p, double start, mpfr_ptr root) {
    Number x0, x1, f0, f1, step, scale;
    mpfr_set_d(x0, start, MPFR_RNDN);
    // the second point a small relative step away (an absolute one at 0)
    if (start == 0)
        mpfr_set_d(x1, 0x1p-40, MPFR_RNDN);
    else
        mpfr_mul_d(x1, x0, 1 + 0x1p-20, MPFR_RNDN);
    evaluateMpfr(program, f0, x0, p, kReferencePrecision);
    evaluateMpfr(program, f1, x1, p, kReferencePrecision);
    for (int k = 0; k < kMaxSteps; ++k) {
        if (mpfr_zero_p(f1)) {
            mpfr_set(root, x1, MPFR_RNDN);
            return true;
        }
        // step = f1 (x1 - x0) / (f1 - f0)
        mpfr_sub(scale, f1, f0, MPFR_RNDN);
        if (mpfr_zero_p(scale) || !mpfr_number_p(scale)) return false;
        mpfr_sub(step, x1, x0, MPFR_RNDN);
        mpfr_mul(step, step, f1, MPFR_RNDN);
        mpfr_div(step, step, scale, MPFR_RNDN);
        mpfr_set(x0, x1, MPFR_RNDN);
        mpfr_set(f0, f1, MPFR_RNDN);
        mpfr_sub(x1, x1, step, MPFR_RNDN);
        if (!mpfr_number_p(x1)) return false;
        evaluateMpfr(program, f1, x1, p, kReferencePrecision);
        // done when the step is within a few units of the last of 256 bits
        if (mpfr_zero_p(step) ||
            (!mpfr_zero_p(x1) && mpfr_get_exp(step) < mpfr_get_exp(x1) - (kReferencePrecision - 8)) ||
            (mpfr_zero_p(x1) && mpfr_get_exp(step) < -1000)) {
            mpfr_set(root, x1, MPFR_RNDN);
            return true;
        }
    }
    return false;
}

int signOf(const Program& program, long p, mpfr_srcptr x, mpfr_ptr value) {
    evaluateMpfr(program, value, x, p, kReferencePrecision);
    if (!mpfr_number_p(value)) throw ArithmeticFault(ArithmeticFault::Kind::InvalidOperation);
    return mpfr_sgn(value);
}

// The nearest sign change of f around x, within 1 % of max(|x|, 1): the
// distance grows from a few units in the last place of x by fours.
bool bracketAround(const Program& program, long p, double x, mpfr_ptr lo, mpfr_ptr hi) {
    Number point, value;
    mpfr_set_d(point, x, MPFR_RNDN);
    const int atX = signOf(program, p, point, value);
    if (atX == 0) {
        mpfr_set(lo, point, MPFR_RNDN);
        mpfr_set(hi, point, MPFR_RNDN);
        return true;
    }
    const double reach = 0.01 * std::fmax(std::fabs(x), 1.0);
    // (from 1e-300 at 0 and next to a subnormal x, where 2^-60 |x| is 0)
    const double first = std::fabs(x) * 0x1p-60;
    for (double d = first > 0 ? first : 1e-300; d <= reach; d *= 4) {
        for (const double side : {-d, d}) {
            mpfr_set_d(point, x, MPFR_RNDN);
            mpfr_add_d(point, point, side, MPFR_RNDN);
            if (signOf(program, p, point, value) != atX) {
                mpfr_set_d(lo, x, MPFR_RNDN);
                mpfr_set(hi, point, MPFR_RNDN);
                if (side < 0) mpfr_swap(lo, hi);
                return true;
            }
        }
    }
    return false;
}

// Bisection of [lo, hi] to the last of 256 bits (or to 10^-600 near a root
// at 0); true unless |f| grows onto the sign change, as at a pole.
bool bisect(const Program& program, long p, double x, mpfr_ptr lo, mpfr_ptr hi, mpfr_ptr root) {
    Number mid, value, width, fx;
    const int atLo = signOf(program, p, lo, value);
    for (int k = 0; k < 2200 && !mpfr_equal_p(lo, hi); ++k) {
        mpfr_add(mid, lo, hi, MPFR_RNDN);
        mpfr_div_2ui(mid, mid, 1, MPFR_RNDN);
        if (mpfr_equal_p(mid, lo) || mpfr_equal_p(mid, hi)) break;
        const int s = signOf(program, p, mid, value);
        if (s == 0) {
            mpfr_set(lo, mid, MPFR_RNDN);
            mpfr_set(hi, mid, MPFR_RNDN);
            break;
        }
        if (s == atLo)
            mpfr_set(lo, mid, MPFR_RNDN);
        else
            mpfr_set(hi, mid, MPFR_RNDN);
        mpfr_sub(width, hi, lo, MPFR_RNDN);
        const mpfr_exp_t top = std::max(mpfr_zero_p(lo) ? mpfr_get_exp(hi) : mpfr_get_exp(lo),
                                        mpfr_zero_p(hi) ? mpfr_get_exp(lo) : mpfr_get_exp(hi));
        if (mpfr_get_exp(width) < top - kReferencePrecision || mpfr_get_exp(width) < -2000) break;
    }
    mpfr_add(root, lo, hi, MPFR_RNDN);
    mpfr_div_2ui(root, root, 1, MPFR_RNDN);
    // a root has |f| below its value at the method's point; a pole far above
    mpfr_set_d(mid, x, MPFR_RNDN);
    evaluateMpfr(program, fx, mid, p, kReferencePrecision);
    evaluateMpfr(program, value, root, p, kReferencePrecision);
    return mpfr_number_p(value) && mpfr_cmpabs(value, fx) <= 0;
}

}  // namespace

bool referenceRoot(const Program& program, int p, double x, mpfr_ptr root) {
    if (!std::isfinite(x)) return false;
    try {
        Number lo, hi;
        if (bracketAround(program, p, x, lo, hi)) {
            if (!bisect(program, p, x, lo, hi, root)) return false;
        } else if (!secant(program, p, x, root)) {
            return false;
        }
    } catch (const ArithmeticFault&) {
        return false;
    }
    Number distance;
    mpfr_sub_d(distance, root, x, MPFR_RNDN);
    return std::fabs(mpfr_get_d(distance, MPFR_RNDN)) <= 0.01 * std::fmax(std::fabs(x), 1.0);
}

int rootMultiplicity(const Program& program, int p, mpfr_srcptr root) {
    try {
        Number step, point, near, far;
        // a step of 2^-70 relative (absolute near 0): f there is its leading term
        if (mpfr_zero_p(root) || mpfr_get_exp(root) < -900)
            mpfr_set_d(step, 0x1p-70, MPFR_RNDN);
        else
            mpfr_mul_2si(step, root, -70, MPFR_RNDN);
        mpfr_abs(step, step, MPFR_RNDN);
        mpfr_add(point, root, step, MPFR_RNDN);
        evaluateMpfr(program, near, point, p, kReferencePrecision);
        mpfr_add(point, point, step, MPFR_RNDN);
        evaluateMpfr(program, far, point, p, kReferencePrecision);
        if (!mpfr_number_p(near) || !mpfr_number_p(far) || mpfr_zero_p(near) || mpfr_zero_p(far)) return 0;
        mpfr_div(far, far, near, MPFR_RNDN);
        const double growth = std::log2(std::fabs(mpfr_get_d(far, MPFR_RNDN)));
        const long m = std::lround(growth);
        return m >= 1 && std::fabs(growth - static_cast<double>(m)) < 0.1 ? static_cast<int>(m) : 0;
    } catch (const ArithmeticFault&) {
        return 0;
    }
}

std::optional<double> correctDigitsNear(const Program& program, int p, double x) {
    Number root, error;
    if (!referenceRoot(program, p, x, root)) return std::nullopt;
    mpfr_sub_d(error, root, x, MPFR_RNDN);
    return roots::correctDigits(mathlib::extendedOf(error), mathlib::extendedOf(root));
}

}  // namespace expr
