#include "core/expr/reference_root.h"

#include <cmath>

#include "core/expr/mpfr_evaluator.h"
#include "core/math/arithmetic_fault.h"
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

}  // namespace

bool referenceRoot(const Program& program, int p, double x, mpfr_ptr root) {
    if (!std::isfinite(x)) return false;
    try {
        if (!secant(program, p, x, root)) return false;
    } catch (const ArithmeticFault&) {
        return false;
    }
    Number distance;
    mpfr_sub_d(distance, root, x, MPFR_RNDN);
    return std::fabs(mpfr_get_d(distance, MPFR_RNDN)) <= 0.01 * std::fmax(std::fabs(x), 1.0);
}

std::optional<double> correctDigitsNear(const Program& program, int p, double x) {
    Number root, error;
    if (!referenceRoot(program, p, x, root)) return std::nullopt;
    mpfr_sub_d(error, root, x, MPFR_RNDN);
    return roots::correctDigits(mpfr_get_ld(error, MPFR_RNDN), mpfr_get_ld(root, MPFR_RNDN));
}

}  // namespace expr
