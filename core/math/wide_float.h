#pragma once
// A binary floating-point number far wider than the extended format, of the
// program's own: a 256-bit significand and an exponent of 64 bits, with
// zero, infinities and NaN. It is where the correctly rounded functions
// decide the rare arguments their fast paths cannot, and where reference
// roots are computed on machines without GNU MPFR, so that every machine
// prints the same digits.
//
// Arithmetic (+ - * /, sqrt) is rounded to nearest even at 256 bits; the
// functions are within a few units of the 256th bit (relative), except
// where the result is exact, which they return exactly (exp 0, ln 1,
// x^y with an exact power). Specials follow IEEE 754: NaN in, NaN out;
// 0 * inf, inf - inf, 0 / 0, sqrt and ln of negatives, asin of |x| > 1
// are NaN; x / 0 and ln 0 are infinite.
#include <cstdint>
#include <string_view>

#include "core/math/extended.h"

namespace wide {

class Float {
public:
    // Significand bits kept by every rounded operation.
    static constexpr int kBits = 256;

    Float();  // +0

    static Float fromExtended(Extended v);
    static Float fromDouble(double v);
    static Float fromInt(std::int64_t v);
    // A decimal text ("12", "0,1", "1.5E-3", "2e+400"; comma or point),
    // rounded to nearest at 256 bits; NaN for a text that is no number.
    static Float fromDecimal(std::string_view text);
    static Float nan();
    static Float infinity(bool negative = false);

    // Rounded to nearest even in the extended format: subnormals below its
    // normal range, infinity beyond it.
    Extended toExtended() const;
    double toDouble() const;

    bool isZero() const;
    bool isNaN() const;
    bool isInf() const;
    bool isFinite() const;
    bool isNegative() const;  // the sign bit, also of -0 and -inf
    // The binary exponent e with the value in [2^(e-1), 2^e), as
    // frexp gives it; meaningful only for finite nonzero values.
    std::int64_t exponent() const;

    Float operator-() const;
    friend Float operator+(const Float& a, const Float& b);
    friend Float operator-(const Float& a, const Float& b);
    friend Float operator*(const Float& a, const Float& b);
    friend Float operator/(const Float& a, const Float& b);
    // Comparisons as IEEE 754 (NaN unordered, -0 == +0).
    friend bool operator==(const Float& a, const Float& b);
    friend bool operator<(const Float& a, const Float& b);
    friend bool operator<=(const Float& a, const Float& b);

    // value * 2^n, exactly (but for overflow of the 64-bit exponent).
    Float scaled(std::int64_t n) const;

    struct Parts;  // the representation, in wide_parts.h

private:
    // the significand's 4 limbs (least significant first, the top bit set
    // in a finite nonzero value), the exponent as exponent() gives it, the
    // class and the sign; the layout is the implementation's.
    std::uint64_t limb_[4];
    std::int64_t exponent_;
    std::uint8_t kind_;
    bool negative_;
};

Float fabs(const Float& x);
Float sqrt(const Float& x);
Float exp(const Float& x);
Float ln(const Float& x);
Float log10(const Float& x);
Float sin(const Float& x);
Float cos(const Float& x);
Float tan(const Float& x);
Float atan(const Float& x);
Float asin(const Float& x);
Float acos(const Float& x);
Float sinh(const Float& x);
Float cosh(const Float& x);
Float tanh(const Float& x);
// x^y for every x and y as the C library's pow treats them (a negative x
// with an integer y, 0 to a negative power is infinity, ...); exact where
// the power is exact in 256 bits.
Float pow(const Float& x, const Float& y);
// x^n, exact when it fits 256 bits.
Float powInt(const Float& x, std::int64_t n);

Float pi();
Float ln2();

}  // namespace wide
