// The slow path in the program's own 256-bit numbers: each function at
// 256 bits, within a few units of its last bit, then rounded once to the
// extended format. The hardest arguments of a 64-bit format lie some 2^-130
// from a rounding boundary, far farther than that error; and where the
// exact result is itself a 256-bit number (a midpoint of x^y, say),
// wide::Float gives it exactly, so the one rounding is the right one.
#include "core/math/slow_path.h"
#include "core/math/wide_float.h"

namespace mathlib::detail {
namespace {

Extended rounded(wide::Float (*f)(const wide::Float&), Extended x) {
    return f(wide::Float::fromExtended(x)).toExtended();
}

}  // namespace

Extended slowExp(double x) {
    countSlowPath(SlowFunction::Exp);
    return wide::exp(wide::Float::fromDouble(x)).toExtended();
}

Extended slowCos(double x) {
    countSlowPath(SlowFunction::Cos);
    return wide::cos(wide::Float::fromDouble(x)).toExtended();
}

Extended slowLn(Extended x) {
    countSlowPath(SlowFunction::Ln);
    return rounded(wide::ln, x);
}

Extended slowLog10(Extended x) {
    countSlowPath(SlowFunction::Log10);
    return rounded(wide::log10, x);
}

Extended slowAtan(Extended x) {
    countSlowPath(SlowFunction::Atan);
    return rounded(wide::atan, x);
}

Extended slowAsin(Extended x) {
    countSlowPath(SlowFunction::Asin);
    return rounded(wide::asin, x);
}

Extended slowAcos(Extended x) {
    countSlowPath(SlowFunction::Acos);
    return rounded(wide::acos, x);
}

Extended slowSinh(Extended x) {
    countSlowPath(SlowFunction::Sinh);
    return rounded(wide::sinh, x);
}

Extended slowCosh(Extended x) {
    countSlowPath(SlowFunction::Cosh);
    return rounded(wide::cosh, x);
}

Extended slowTanh(Extended x) {
    countSlowPath(SlowFunction::Tanh);
    return rounded(wide::tanh, x);
}

Extended slowSin(Extended x) {
    countSlowPath(SlowFunction::Sin);
    return rounded(wide::sin, x);
}

Extended slowTan(Extended x) {
    countSlowPath(SlowFunction::Tan);
    return rounded(wide::tan, x);
}

Extended slowPow(Extended x, Extended y) {
    countSlowPath(SlowFunction::Pow);
    return wide::pow(wide::Float::fromExtended(x), wide::Float::fromExtended(y)).toExtended();
}

}  // namespace mathlib::detail

void mathlib::releaseThreadCaches() {}
