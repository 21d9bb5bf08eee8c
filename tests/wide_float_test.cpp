// wide::Float against GNU MPFR: the arithmetic and the decimal reading
// bit for bit at 256 bits, the conversions to the extended format and to
// double bit for bit, every function within one unit of the 256th bit on a
// table of hard arguments and on seeded random ones; and the slow path of
// the correctly rounded functions computed through wide::Float against
// MPFR's correctly rounded extended results, 0 differences.
#include <gtest/gtest.h>
// clang-format off
#include <cstdint>  // before mpfr.h, which then declares its intmax_t functions
#include <mpfr.h>
// clang-format on

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "core/math/extended_fixed.h"
#include "core/math/mpfr_extended.h"
#include "core/math/slow_path.h"
#include "core/math/wide_float.h"
#include "core/math/wide_parts.h"

#ifndef WIDE_ARGUMENTS
// Random arguments drawn per exponent range in the function tests, and a third of the power
// iterations; the value applies only when the build defines none of its own, so a longer run can
// raise it.
#define WIDE_ARGUMENTS 300
#endif
#ifndef WIDE_SLOW_PATH_ARGUMENTS
// Random extended arguments per exponent range in the slow-path tests; the double test runs three
// times as many iterations, each adding two arguments, and the power test adds two pairs per
// iteration.
#define WIDE_SLOW_PATH_ARGUMENTS 2000
#endif

namespace {

using wide::Float;

// An MPFR number that clears itself.
class Mp {
public:
    // The precision is fixed here for the object's whole life; every MPFR result written into it
    // is rounded to this many bits, which is how each check chooses 64, 256 or 600 bits for its
    // reference.
    explicit Mp(mpfr_prec_t precision) { mpfr_init2(v_, precision); }
    ~Mp() { mpfr_clear(v_); }
    // Copying is deleted because a copy would share the same limbs and mpfr_clear would then run
    // twice on them.
    Mp(const Mp&) = delete;
    Mp& operator=(const Mp&) = delete;
    mpfr_ptr get() { return v_; }
    mpfr_srcptr get() const { return v_; }

private:
    mpfr_t v_;
};

// x exactly (out has 256 bits or more).
void toMpfr(mpfr_ptr out, const Float& x) {
    // Special values carry straight over; zero keeps its sign, since several checks tell +0 from
    // −0.
    if (x.isNaN()) return mpfr_set_nan(out);
    if (x.isInf()) return mpfr_set_inf(out, x.isNegative() ? -1 : 1);
    if (x.isZero()) return mpfr_set_zero(out, x.isNegative() ? -1 : 1);
    // Parts::of exposes four 64-bit limbs, m[3] the most significant with its top bit set, and an
    // exponent in MPFR's own convention: the value is m·2^(exponent − 256) and lies in
    // [2^(exponent−1), 2^exponent). For 12 the exponent is 4, since 8 ≤ 12 < 16.
    const wide::Narrow n = Float::Parts::of(x);
    mpfr_set_zero(out, 1);
    Mp limb(64);
    for (int i = 0; i < 4; ++i) {
        // Limb i is worth 2^(exponent − 256 + 64i), and a 64-bit limb fits the 64-bit temporary
        // without rounding.
        mpfr_set_uj_2exp(limb.get(), n.m[i], n.exponent - 256 + 64 * i, MPFR_RNDN);
        mpfr_add(out, out, limb.get(), MPFR_RNDN);  // exact: disjoint bits
    }
    // The sign is applied last, to the magnitude built from the limbs.
    if (x.isNegative()) mpfr_neg(out, out, MPFR_RNDN);
}

// v (at most 256 bits) exactly.
Float fromMpfr(mpfr_srcptr v) {
    if (mpfr_nan_p(v)) return Float::nan();
    if (mpfr_inf_p(v)) return Float::infinity(mpfr_signbit(v) != 0);
    if (mpfr_zero_p(v)) return mpfr_signbit(v) ? -Float() : Float();
    wide::Narrow n;
    n.kind = wide::detail::Kind::Finite;
    n.negative = mpfr_signbit(v) != 0;
    // mpfr_get_exp uses the same convention as Parts, the value in [2^(e−1), 2^e), so the exponent
    // carries over unchanged.
    n.exponent = mpfr_get_exp(v);
    Mp rest(256), part(64);
    mpfr_abs(rest.get(), v, MPFR_RNDN);
    mpfr_mul_2si(rest.get(), rest.get(), 256 - n.exponent, MPFR_RNDN);  // an integer below 2^256
    // Limbs are peeled from the top: limb i is floor(rest / 2^(64i)), and subtracting limb·2^(64i)
    // leaves the lower bits for the next round. Rounding the quotient toward zero to 64 bits never
    // lifts it past the next integer, so the floor is the limb, and since rest < 2^(64(i+1)) it
    // fits a uint64.
    for (int i = 3; i >= 0; --i) {
        mpfr_div_2ui(part.get(), rest.get(), 64 * i, MPFR_RNDZ);
        mpfr_rint_floor(part.get(), part.get(), MPFR_RNDZ);
        n.m[i] = mpfr_get_uj(part.get(), MPFR_RNDZ);
        mpfr_mul_2ui(part.get(), part.get(), 64 * i, MPFR_RNDN);
        mpfr_sub(rest.get(), rest.get(), part.get(), MPFR_RNDN);
    }
    // The scaled magnitude is at least 2^255, so the top bit of m[3] is set as Parts::from
    // expects.
    return Float::Parts::from(n);
}

// Renders a Float for failure messages through MPFR at 70 significant digits in %g style; NaN is
// written directly.
std::string text(const Float& x) {
    if (x.isNaN()) return "nan";
    Mp v(256);
    toMpfr(v.get(), x);
    char buffer[160];
    mpfr_snprintf(buffer, sizeof buffer, "%.70Rg", v.get());
    return buffer;
}

// Any NaN matches any NaN; otherwise the values must compare equal and share a sign, so +0 and −0
// differ although == treats them as equal.
bool identical(const Float& a, const Float& b) {
    if (a.isNaN() || b.isNaN()) return a.isNaN() && b.isNaN();
    return a == b && a.isNegative() == b.isNegative();
}

// A random finite nonzero value: 256 random bits, the exponent in [low, high].
Float randomFloat(std::mt19937_64& random, std::int64_t low, std::int64_t high, bool signs = true) {
    wide::Narrow n;
    n.kind = wide::detail::Kind::Finite;
    for (std::uint64_t& limb : n.m) limb = random();
    // Setting the top bit of the most significant limb makes the significand full length, so the
    // exponent drawn below is the value's own exponent.
    n.m[3] |= std::uint64_t{1} << 63;
    // sometimes short significands, whose sums and products round on ties
    const int shortened = static_cast<int>(random() % 4);
    // Case 1 clears the low 128 bits and case 2 keeps only the top four bits of the lowest limb;
    // cases 0 and 3 keep all 256 random bits.
    if (shortened == 1) n.m[0] = n.m[1] = 0;
    if (shortened == 2) n.m[0] &= ~std::uint64_t{0} << 60;
    // The exponent is drawn from [low, high] by a remainder modulo the width high − low + 1; for
    // low = −40 and high = 40 it is one of 81 values.
    n.exponent = low + static_cast<std::int64_t>(random() % static_cast<std::uint64_t>(high - low + 1));
    // With signs false every value is positive, which the square-root and power checks rely on.
    n.negative = signs && (random() & 1) != 0;
    return Float::Parts::from(n);
}

// ---------------------------------------------------------------- arithmetic

using MpfrBinary = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t);

// Both operands convert exactly at 256 bits and MPFR rounds the result once, to nearest, at 256
// bits, which is the bit pattern the Float operation must reproduce.
Float mpfrBinary(MpfrBinary f, const Float& a, const Float& b) {
    Mp x(256), y(256), r(256);
    toMpfr(x.get(), a);
    toMpfr(y.get(), b);
    f(r.get(), x.get(), y.get(), MPFR_RNDN);
    return fromMpfr(r.get());
}

TEST(WideFloatArithmetic, RoundsLikeMpfrOnRandomAndEdgeOperands) {
    struct Operation {
        const char* name;
        MpfrBinary reference;
        // The operation under test, a lambda without captures converted to a plain function
        // pointer.
        Float (*ours)(const Float&, const Float&);
    };
    const Operation operations[] = {
        {"+", mpfr_add, [](const Float& a, const Float& b) { return a + b; }},
        {"-", mpfr_sub, [](const Float& a, const Float& b) { return a - b; }},
        {"*", mpfr_mul, [](const Float& a, const Float& b) { return a * b; }},
        {"/", mpfr_div, [](const Float& a, const Float& b) { return a / b; }},
    };
    const Float one = Float::fromInt(1);
    // In this convention 1 has exponent 1, so its last bit is worth 2^(1−256) = 2^−255 and 2^−256
    // is half of it.
    const Float tiny = one.scaled(-256);  // half a unit of 1's last bit
    std::vector<std::pair<Float, Float>> pairs = {
        {one, tiny},                                           // a tie: stays 1
        {one + one.scaled(-255), tiny},                        // a tie from an odd last bit: up
        {one, -tiny.scaled(-1)},                               // just below 1: stays 1
        {one, -one.scaled(-2000)},                             // far below the last bit
        {one.scaled(1) - one.scaled(-255), one.scaled(-256)},  // carries into a new top bit
        {one, one - one.scaled(-255)},                         // all but the last bit cancel
        {Float::fromInt(3), Float::fromInt(-3)},               // exactly 0: +0
    };
    // A fixed seed makes every run draw the same operands, so a reported failure can be repeated.
    std::mt19937_64 random(30);
    for (int i = 0; i < 20000; ++i) {
        const Float a = randomFloat(random, -40, 40);
        const std::int64_t e = a.exponent();
        // b near a's magnitude (cancellation), a little below, or far away
        const int range = static_cast<int>(random() % 3);
        // Range 0 draws b's exponent from e − 2 to e + 1, range 1 from e − 300 to e, range 2 from
        // −5000 to 5000; for e = 10, range 0 gives exponents 8 to 11.
        const std::int64_t low = range == 0 ? e - 2 : range == 1 ? e - 300 : -5000;
        const std::int64_t high = range == 0 ? e + 1 : range == 1 ? e : 5000;
        Float b = randomFloat(random, low, high);
        // Half of the close pairs replace b by a or −a, taking the sign opposite to the drawn b's,
        // so one of a + b and a − b is exactly zero and must come out as +0.
        if (range == 0 && (random() & 1)) b = a.isNegative() == b.isNegative() ? -a : a;
        pairs.emplace_back(a, b);
    }
    int wrong = 0;
    for (const Operation& op : operations) {
        for (const auto& [a, b] : pairs) {
            // Each pair also runs swapped, since subtraction and division are not symmetric and
            // addition and multiplication must agree in both orders.
            for (const auto& [x, y] : {std::pair{a, b}, std::pair{b, a}}) {
                const Float expected = mpfrBinary(op.reference, x, y);
                const Float got = op.ours(x, y);
                // Every mismatch is counted, but only the first five are reported, so a broken
                // operation does not flood the log.
                if (!identical(got, expected) && ++wrong <= 5)
                    ADD_FAILURE() << text(x) << " " << op.name << " " << text(y) << ": " << text(got)
                                  << ", MPFR " << text(expected);
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST(WideFloatArithmetic, SquareRootRoundsLikeMpfr) {
    std::mt19937_64 random(31);
    // 2 has an irrational root and 4 an exact one; 2^−1075 has an odd exponent, so its root is
    // irrational too.
    std::vector<Float> xs = {Float::fromInt(2), Float::fromInt(4), Float::fromInt(1).scaled(-1075)};
    // squares of short values are exact; their neighbours are not
    for (int i = 0; i < 3000; ++i) {
        const Float a = randomFloat(random, -3000, 3000, false);
        xs.push_back(a);
        // random() >> 2 is an integer below 2^62, so its square has at most 124 bits and is exact
        // at 256; scaled by 2^e with a's exponent e, the square's root must come back as exactly
        // that value.
        const Float shortValue =
            Float::fromInt(static_cast<std::int64_t>(random() >> 2)).scaled(a.exponent());
        xs.push_back(shortValue * shortValue);
    }
    int wrong = 0;
    for (const Float& x : xs) {
        Mp in(256), out(256);
        toMpfr(in.get(), x);
        // The reference is MPFR's square root rounded once to nearest at 256 bits.
        mpfr_sqrt(out.get(), in.get(), MPFR_RNDN);
        const Float expected = fromMpfr(out.get());
        const Float got = wide::sqrt(x);
        if (!identical(got, expected) && ++wrong <= 5)
            ADD_FAILURE() << "sqrt " << text(x) << ": " << text(got) << ", MPFR " << text(expected);
    }
    EXPECT_EQ(wrong, 0);
}

TEST(WideFloatArithmetic, SpecialValuesFollowIeee) {
    // A default-constructed Float is +0, which the checks on one − one and on −zero confirm.
    const Float inf = Float::infinity(), zero, one = Float::fromInt(1), nan = Float::nan();
    EXPECT_TRUE((zero * inf).isNaN());
    EXPECT_TRUE((inf - inf).isNaN());
    EXPECT_TRUE((zero / zero).isNaN());
    EXPECT_TRUE(wide::sqrt(-one).isNaN());
    EXPECT_TRUE(identical(one / zero, inf));
    EXPECT_TRUE(identical(one / -zero, -inf));
    // The sign of zero survives a square root, so sqrt(−0) is −0, not NaN.
    EXPECT_TRUE(identical(wide::sqrt(-zero), -zero));
    EXPECT_TRUE(identical(one - one, zero));
    EXPECT_TRUE(identical(-zero + -zero, -zero));
    EXPECT_TRUE(identical(one / inf, zero));
    EXPECT_FALSE(nan == nan);
    EXPECT_FALSE(nan < one);
    EXPECT_FALSE(one <= nan);
    EXPECT_TRUE(zero == -zero);
    EXPECT_TRUE(-inf < -one);
    EXPECT_TRUE(-one < -zero);
    // −0 < +0 is false because the two zeros compare equal.
    EXPECT_FALSE(zero < -zero);
    EXPECT_TRUE(one.scaled(-1) < one);
    EXPECT_TRUE(-one < one.scaled(-3000));
    // The exponent follows the [2^(e−1), 2^e) convention: 12 lies in [8, 16), giving 4, and 0.75
    // in [0.5, 1), giving 0.
    EXPECT_EQ(Float::fromInt(12).exponent(), 4);
    EXPECT_EQ(Float::fromDouble(0.75).exponent(), 0);
    // INT64_MIN is −2^63, whose magnitude has no int64 counterpart, yet fromInt must give it
    // exactly.
    EXPECT_TRUE(identical(Float::fromInt(INT64_MIN), -Float::fromInt(1).scaled(63)));
}

// ---------------------------------------------------------------- conversions

TEST(WideFloatConversion, ExtendedAndDoubleRoundLikeMpfr) {
    std::mt19937_64 random(32);
    std::vector<Float> xs;
    const Float one = Float::fromInt(1);
    // ties at 64 and 53 bits, the largest values, the subnormal edges
    xs.push_back(one + one.scaled(-64));
    xs.push_back(one + one.scaled(-63) + one.scaled(-64));
    xs.push_back(one + one.scaled(-53));
    // The largest extended value is 2^16384 − 2^16320; the first value lies halfway between it and
    // 2^16384, whose all-ones mantissa is odd, so it rounds up and overflows, while the second is
    // exactly the largest value.
    xs.push_back(one.scaled(16384) - one.scaled(16384 - 65));
    xs.push_back(one.scaled(16384) - one.scaled(16384 - 64));
    // 2^−16445 is the smallest positive subnormal; half of it is a tie that goes to even, 0, a
    // little more rounds up, and 2^−16382 − 2^−16446 sits halfway below the smallest normal and
    // rounds up to it.
    xs.push_back(one.scaled(-16445));
    xs.push_back(one.scaled(-16446));
    xs.push_back(one.scaled(-16446) + one.scaled(-16700));
    xs.push_back(one.scaled(-16382) - one.scaled(-16446));
    // 2^−1075 is half the smallest double subnormal 2^−1074, so the double rounds to 0, and a
    // little more rounds up to 2^−1074.
    xs.push_back(one.scaled(-1075));
    xs.push_back(one.scaled(-1075) + one.scaled(-1200));
    // 2^1024 − 2^970 is halfway between the largest double and 2^1024, so the double overflows to
    // infinity.
    xs.push_back(one.scaled(1024) - one.scaled(1024 - 54));
    // Random exponents cover the whole extended range and beyond both ends, then the double range
    // and beyond.
    for (int i = 0; i < 20000; ++i) xs.push_back(randomFloat(random, -16500, 16400));
    for (int i = 0; i < 5000; ++i) xs.push_back(randomFloat(random, -1100, 1030));
    int wrong = 0;
    for (const Float& x : xs) {
        Mp v(256);
        toMpfr(v.get(), x);
        // The exact 256-bit value is rounded once by MPFR, through mathlib::extendedOf and
        // mpfr_get_d; the raw fields and bit patterns are compared, so signed zeros and infinities
        // must match too.
        const ext::Bits expected = ext::bitsOf(mathlib::extendedOf(v.get()));
        const ext::Bits got = ext::bitsOf(x.toExtended());
        const double expectedDouble = mpfr_get_d(v.get(), MPFR_RNDN);
        const double gotDouble = x.toDouble();
        if ((expected.mantissa != got.mantissa || expected.signExponent != got.signExponent ||
             std::bit_cast<std::uint64_t>(expectedDouble) != std::bit_cast<std::uint64_t>(gotDouble)) &&
            ++wrong <= 5)
            ADD_FAILURE() << text(x);
    }
    EXPECT_EQ(wrong, 0);
}

TEST(WideFloatConversion, ExtendedAndDoubleValuesComeInExactly) {
    std::mt19937_64 random(33);
    int wrong = 0;
    for (int i = 0; i < 20000; ++i) {
        // every canonical finite encoding, subnormal ones included
        const bool subnormal = i % 7 == 0;
        const std::uint16_t sign = (random() & 1) ? ext::kSignBit : 0;
        // A subnormal has a clear top mantissa bit and exponent field 0; a normal one has the top
        // bit set and a field from 1 to 0x7ffe, leaving out the all-ones field of infinities and
        // NaNs.
        const ext::Bits b{subnormal ? random() >> 1 : random() | (std::uint64_t{1} << 63),
                          static_cast<std::uint16_t>(sign | (subnormal ? 0 : 1 + random() % 0x7ffe))};
        const Extended x = ext::fromBits(b);
        // Any 64-bit pattern as a double: NaNs are skipped below, while infinities, zeros and
        // subnormals stay in.
        const double d = std::bit_cast<double>(random());
        if (ext::isnan(x) || std::isnan(d)) continue;
        // Both round trips must return the very bits they started from, since the test expects
        // every finite extended and double value to pass through a Float unchanged.
        const ext::Bits back = ext::bitsOf(Float::fromExtended(x).toExtended());
        const double dBack = Float::fromDouble(d).toDouble();
        if ((back.mantissa != b.mantissa || back.signExponent != b.signExponent ||
             std::bit_cast<std::uint64_t>(dBack) != std::bit_cast<std::uint64_t>(d)) &&
            ++wrong <= 5)
            ADD_FAILURE() << std::hex << b.mantissa << " " << b.signExponent << " " << d;
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_TRUE(Float::fromExtended(ext::quietNaN()).isNaN());
    EXPECT_TRUE(identical(Float::fromExtended(-ext::infinity()), Float::infinity(true)));
    EXPECT_TRUE(identical(Float::fromDouble(-0.0), -Float()));
    EXPECT_TRUE(ext::isnan(Float::nan().toExtended()));
    EXPECT_TRUE(std::isinf(Float::infinity(true).toDouble()));
}

TEST(WideFloatConversion, DecimalTextsRoundLikeMpfr) {
    // Comma and dot both act as decimal points; the exponents run far outside the extended range,
    // and the last text has 100 significant digits, more than 256 bits can hold.
    std::vector<std::string> texts = {
        "12",
        "0,1",
        "1.5E-3",
        "2e+400",
        "-0.0",
        "1e-5000",
        "7e4931",
        "0.000000000000000000000000000000000000000000001234",
        "123456789012345678901234567890123456789012345678901234567890123456789012345678"
        "9012345678901234567890e-20"};
    std::mt19937_64 random(34);
    for (int i = 0; i < 3000; ++i) {
        std::string t = (random() & 1) ? "-" : "";
        // From 1 to 90 digits, with the point written before digit number point; at 0 or at digits
        // no point is written and the text is an integer.
        const int digits = 1 + static_cast<int>(random() % 90);
        const int point = static_cast<int>(random() % (digits + 1));
        for (int d = 0; d < digits; ++d) {
            if (d == point && d != 0) t += (random() & 1) ? "," : ".";
            t += static_cast<char>('0' + random() % 10);
        }
        // The exponent lies in [−5000, 5000].
        t += "e" + std::to_string(static_cast<int>(random() % 10001) - 5000);
        texts.push_back(t);
    }
    int wrong = 0;
    for (const std::string& t : texts) {
        std::string dotted = t;
        // MPFR reads only a dot, so commas become dots for the reference.
        for (char& c : dotted) c = c == ',' ? '.' : c;
        Mp v(256);
        // mpfr_set_str rounds the exact decimal once, to nearest, at 256 bits: the value
        // fromDecimal must reproduce.
        mpfr_set_str(v.get(), dotted.c_str(), 10, MPFR_RNDN);
        const Float expected = fromMpfr(v.get());
        const Float got = Float::fromDecimal(t);
        if (!identical(got, expected) && ++wrong <= 5)
            ADD_FAILURE() << t << ": " << text(got) << ", MPFR " << text(expected);
    }
    EXPECT_EQ(wrong, 0);
    // Malformed or empty texts must give NaN rather than a partial number.
    for (const char* bad : {"", "-", "1e", "e5", "1.2.3", "1,5x", "0x10", ".", "1e+"})
        EXPECT_TRUE(Float::fromDecimal(bad).isNaN()) << bad;
}

// ---------------------------------------------------------------- functions

using MpfrUnary = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);

// |got - f(x)| in units of the 256th bit of f(x), f(x) at 600 bits; -1
// when a special value or the sign differs.
double errorInUnits(const Float& got, MpfrUnary f, const Float& x) {
    // The reference is taken at 600 bits, so its own rounding error is far below the 256th-bit
    // unit being measured.
    Mp in(256), exact(600), ours(256), difference(600);
    toMpfr(in.get(), x);
    f(exact.get(), in.get(), MPFR_RNDN);
    // When f(x) is NaN, infinite or zero the result must match it exactly; mpfr_equal_p is false
    // for NaN, hence the separate NaN test.
    if (!mpfr_number_p(exact.get()) || mpfr_zero_p(exact.get())) {
        toMpfr(ours.get(), got);
        return mpfr_equal_p(ours.get(), exact.get()) || (mpfr_nan_p(exact.get()) && got.isNaN()) ? 0 : -1;
    }
    // A finite nonzero reference answered by an infinity, a NaN or a zero is a failure.
    if (!got.isFinite() || got.isZero()) return -1;
    toMpfr(ours.get(), got);
    mpfr_sub(difference.get(), ours.get(), exact.get(), MPFR_RNDN);
    mpfr_abs(difference.get(), difference.get(), MPFR_RNDN);
    // Scaling by 2^(256 − e) measures in units of 2^(e − 256), the last bit of a 256-bit number
    // with f(x)'s exponent e: for f(x) in [1, 2), e = 1 and a difference of 2^−256 is 0.5 units.
    mpfr_mul_2si(difference.get(), difference.get(), 256 - mpfr_get_exp(exact.get()), MPFR_RNDN);
    return mpfr_get_d(difference.get(), MPFR_RNDN);
}

// A one-argument function under test paired with its MPFR reference.
struct Function {
    const char* name;
    MpfrUnary reference;
    Float (*ours)(const Float&);
};

// The order matters: the double slow-path check takes exp and cos as entries 0 and 4.
const Function kFunctions[] = {
    {"exp", mpfr_exp, wide::exp},    {"ln", mpfr_log, wide::ln},      {"log10", mpfr_log10, wide::log10},
    {"sin", mpfr_sin, wide::sin},    {"cos", mpfr_cos, wide::cos},    {"tan", mpfr_tan, wide::tan},
    {"atan", mpfr_atan, wide::atan}, {"asin", mpfr_asin, wide::asin}, {"acos", mpfr_acos, wide::acos},
    {"sinh", mpfr_sinh, wide::sinh}, {"cosh", mpfr_cosh, wide::cosh}, {"tanh", mpfr_tanh, wide::tanh},
};

// Arguments near k pi/2: the 256-bit values nearest to it.
std::vector<Float> nearHalfPiMultiples() {
    std::vector<Float> xs;
    // π at 1200 bits keeps k·π/2 correct far past 256 bits even for k = 123456789, a 27-bit
    // factor, so rounding the product to 256 bits gives its nearest 256-bit value.
    Mp halfPi(1200), multiple(1200), rounded(256);
    mpfr_const_pi(halfPi.get(), MPFR_RNDN);
    mpfr_div_2ui(halfPi.get(), halfPi.get(), 1, MPFR_RNDN);
    for (const long k : {1L, 2L, 3L, 4L, 7L, 1000001L, 123456789L}) {
        mpfr_mul_si(multiple.get(), halfPi.get(), k, MPFR_RNDN);
        mpfr_set(rounded.get(), multiple.get(), MPFR_RNDN);
        const Float x = fromMpfr(rounded.get());
        // One unit of the last bit, 2^(e − 256) in toMpfr's convention, so x ± unit step one last
        // bit away from the nearest value.
        const Float unit = Float::fromInt(1).scaled(x.exponent() - 256);
        for (const Float& v : {x, x + unit, x - unit}) {
            // Seven multiples, three values each, both signs: 42 arguments where sin, cos or tan
            // is close to zero or very large.
            xs.push_back(v);
            xs.push_back(-v);
        }
    }
    return xs;
}

TEST(WideFloatFunctions, WithinOneUnitOnHardArguments) {
    const Float one = Float::fromInt(1);
    // Some arguments lie outside a function's domain; there both sides give NaN and errorInUnits
    // returns 0.
    std::vector<Float> common = {
        one,
        -one,
        one.scaled(-1),
        one.scaled(-300),
        -one.scaled(-5000),
        one + one.scaled(-255),
        one - one.scaled(-256),
        one.scaled(-30) * Float::fromInt(3),
        Float::fromInt(10),
        Float::fromInt(100),
        Float::fromDecimal("0.1"),
        Float::fromDecimal("11356.5234062941439494"),  // cosh and sinh near their overflow
        Float::fromDecimal("-11355.137111933024058873"),
        Float::fromDecimal("709.782712893383973096"),
        Float::fromDecimal("44.3614195558364998"),
        Float::fromDecimal("0.7853981633974483096156608458198757210492923"),
        one.scaled(64),
        one.scaled(1000) - one,
        Float::fromDecimal("1e4900"),
        -one.scaled(16383) * Float::fromDecimal("1.7"),
        Float::fromDecimal("1e-4950"),
        wide::pi() * Float::fromInt(1) - wide::pi(),  // 0
        Float::infinity(),
        -Float::infinity(),
        Float(),
        -Float()};
    for (const Float& x : nearHalfPiMultiples()) common.push_back(x);
    int wrong = 0;
    for (const Function& f : kFunctions) {
        for (const Float& x : common) {
            const Float got = f.ours(x);
            const double error = errorInUnits(got, f.reference, x);
            // One unit allows either neighbour of f(x), not only the nearest; the −1 of a
            // mismatched special value fails the first comparison.
            if (!(error >= 0 && error <= 1) && ++wrong <= 10)
                ADD_FAILURE() << f.name << "(" << text(x) << ") = " << text(got) << ", " << error << " units";
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST(WideFloatFunctions, WithinOneUnitOnRandomArguments) {
    struct Range {
        std::int64_t low, high;
        bool positive;
    };
    // arguments where each function's result is finite and not 0 or 1
    struct Case {
        const Function* f;
        std::vector<Range> ranges;
    };
    // Returns the table entry with that name, a pointer into kFunctions.
    auto find = [](const char* name) {
        for (const Function& f : kFunctions)
            if (std::string(f.name) == name) return &f;
        return static_cast<const Function*>(nullptr);
    };
    // Each range is an exponent interval plus a positive-only flag; ln gets a second range with
    // arguments in [1/8, 4) and log10 one in [0.5, 2), around 1, and sin, cos and tan a second
    // range reaching exponent 16400 for huge arguments.
    const std::vector<Case> cases = {
        {find("exp"), {{-400, 13, false}}},
        {find("ln"), {{-20000, 20000, true}, {-2, 2, true}}},
        {find("log10"), {{-20000, 20000, true}, {0, 1, true}}},
        {find("sin"), {{-400, 20, false}, {20, 16400, false}}},
        {find("cos"), {{-400, 20, false}, {20, 16400, false}}},
        {find("tan"), {{-400, 20, false}, {20, 16400, false}}},
        {find("atan"), {{-400, 400, false}}},
        {find("asin"), {{-400, 0, false}}},
        {find("acos"), {{-400, 0, false}}},
        {find("sinh"), {{-400, 13, false}}},
        {find("cosh"), {{-400, 13, false}}},
        {find("tanh"), {{-400, 8, false}}},
    };
    std::mt19937_64 random(35);
    int wrong = 0;
    for (const Case& c : cases) {
        for (const Range& r : c.ranges) {
            for (int i = 0; i < WIDE_ARGUMENTS; ++i) {
                // Signs are drawn unless the range is marked positive.
                const Float x = randomFloat(random, r.low, r.high, !r.positive);
                const Float got = c.f->ours(x);
                const double error = errorInUnits(got, c.f->reference, x);
                if (!(error >= 0 && error <= 1) && ++wrong <= 10)
                    ADD_FAILURE() << c.f->name << "(" << text(x) << ") = " << text(got) << ", " << error
                                  << " units";
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

// x^y against MPFR, and exact where the power is a 256-bit number.
double powErrorInUnits(const Float& x, const Float& y) {
    Mp a(256), b(256), exact(600), ours(256), difference(600);
    toMpfr(a.get(), x);
    toMpfr(b.get(), y);
    // MPFR's pow at 600 bits is the reference, as in errorInUnits.
    mpfr_pow(exact.get(), a.get(), b.get(), MPFR_RNDN);
    const Float got = wide::pow(x, y);
    toMpfr(ours.get(), got);
    // Unlike errorInUnits, special results also compare the sign bit, so a −0 where +0 is due
    // fails.
    if (!mpfr_number_p(exact.get()) || mpfr_zero_p(exact.get()))
        return (mpfr_nan_p(exact.get()) && got.isNaN()) ||
                       (mpfr_equal_p(ours.get(), exact.get()) &&
                        mpfr_signbit(ours.get()) == mpfr_signbit(exact.get()))
                   ? 0
                   : -1;
    if (!got.isFinite() || got.isZero()) return -1;
    mpfr_sub(difference.get(), ours.get(), exact.get(), MPFR_RNDN);
    mpfr_abs(difference.get(), difference.get(), MPFR_RNDN);
    mpfr_mul_2si(difference.get(), difference.get(), 256 - mpfr_get_exp(exact.get()), MPFR_RNDN);
    return mpfr_get_d(difference.get(), MPFR_RNDN);
}

TEST(WideFloatFunctions, PowerSpecialExactAndRandom) {
    const Float one = Float::fromInt(1), two = Float::fromInt(2), half = one.scaled(-1);
    const Float inf = Float::infinity(), zero, nan = Float::nan();
    // the C library's special cases
    struct Special {
        Float x, y, expected;
    };
    // Each row is x, y and the expected x^y: NaN^0 and 1^NaN give 1, a negative base with a
    // non-integer exponent gives NaN, and odd integer exponents keep the sign of −0 and −∞.
    const Special specials[] = {
        {nan, zero, one},
        {one, nan, one},
        {-one, inf, one},
        {-one, -inf, one},
        {half, inf, zero},
        {two, inf, inf},
        {half, -inf, inf},
        {two, -inf, zero},
        {zero, -Float::fromInt(3), inf},
        {-zero, -Float::fromInt(3), -inf},
        {-zero, -two, inf},
        {-zero, Float::fromInt(3), -zero},
        {-zero, two, zero},
        {-inf, Float::fromInt(3), -inf},
        {-inf, two, inf},
        {-inf, -Float::fromInt(3), -zero},
        {-inf, -half, zero},
        {inf, -half, zero},
        {-two, Float::fromInt(3), -Float::fromInt(8)},
        {-two, two, Float::fromInt(4)},
        {-two, half, nan},
        {nan, one, nan},
    };
    for (const Special& s : specials)
        EXPECT_TRUE(identical(wide::pow(s.x, s.y), s.expected))
            << text(s.x) << "^" << text(s.y) << " = " << text(wide::pow(s.x, s.y));
    // exact powers: integer ones, roots, and a 255-bit odd square
    const Float odd = one.scaled(127) + one;  // its square has 255 bits
    // (2^127 + 1)^2 = 2^254 + 2^128 + 1 needs 255 bits, so the product is exact and pow, powInt
    // and the square root back must all agree with it.
    EXPECT_TRUE(identical(wide::pow(odd, two), odd * odd));
    EXPECT_TRUE(identical(wide::powInt(odd, 2), odd * odd));
    EXPECT_TRUE(identical(wide::pow(odd * odd, half), odd));
    EXPECT_TRUE(identical(wide::pow(Float::fromInt(9), half), Float::fromInt(3)));
    // 16^0.75 = 8 exactly, and "0.75" reads exactly from decimal.
    EXPECT_TRUE(identical(wide::pow(Float::fromInt(16), Float::fromDecimal("0.75")), Float::fromInt(8)));
    // 161·log2 3 ≈ 255.2, so 3^161 is below 2^256 and exact, as are its quotient by 3^80 and 3^81.
    EXPECT_TRUE(
        identical(wide::pow(Float::fromInt(3), Float::fromInt(161)), wide::powInt(Float::fromInt(3), 161)));
    EXPECT_TRUE(identical(wide::powInt(Float::fromInt(3), 161) / wide::powInt(Float::fromInt(3), 80),
                          wide::powInt(Float::fromInt(3), 81)));
    // 2^−70000 lies far below the extended range, yet the check expects it exact as a Float.
    EXPECT_TRUE(identical(wide::powInt(two, -70000), one.scaled(-70000)));
    EXPECT_TRUE(identical(wide::powInt(-two, 3), -Float::fromInt(8)));
    EXPECT_TRUE(identical(wide::powInt(zero, -1), inf));
    EXPECT_TRUE(identical(wide::exp(zero), one));
    EXPECT_TRUE(identical(wide::ln(one), zero));
    // 10^100 = 2^100·5^100 and 5^100 has 233 bits, so the text reads exactly and its logarithm
    // must be exactly 100.
    EXPECT_TRUE(identical(wide::log10(Float::fromDecimal("1e100")), Float::fromInt(100)));

    std::mt19937_64 random(36);
    std::vector<std::pair<Float, Float>> pairs;
    for (int i = 0; i < 3 * WIDE_ARGUMENTS; ++i) {
        const Float x = randomFloat(random, -16000, 16000, false);
        // y with |y log2 x| up to about 20000, sometimes an integer
        const Float scale =
            Float::fromInt(20000) / Float::fromInt(std::max<std::int64_t>(1, std::abs(x.exponent())));
        // randomFloat(−200, 0) lies in [2^−201, 1), so y spans from far below 1 up to the scale,
        // with either sign.
        Float y = randomFloat(random, -200, 0) * scale;
        // Every fourth y is an integer from −20 to 20.
        if (i % 4 == 0) y = Float::fromInt(static_cast<std::int64_t>(random() % 41) - 20);
        pairs.emplace_back(x, y);
        // x near 1 and y huge
        pairs.emplace_back(one + randomFloat(random, -250, -60), randomFloat(random, 60, 240));
        // A negative base with an integer exponent from −3 to 3, whose result's sign follows the
        // exponent's parity.
        pairs.emplace_back(-x, Float::fromInt(static_cast<std::int64_t>(random() % 7) - 3));
    }
    int wrong = 0;
    for (const auto& [x, y] : pairs) {
        const double error = powErrorInUnits(x, y);
        if (!(error >= 0 && error <= 1) && ++wrong <= 10)
            ADD_FAILURE() << text(x) << "^" << text(y) << " = " << text(wide::pow(x, y)) << ", " << error
                          << " units";
    }
    EXPECT_EQ(wrong, 0);
}

TEST(WideFloatFunctions, ConstantsAreTheNearest) {
    // MPFR's constants at 256 bits are correctly rounded to nearest, so wide::pi and wide::ln2
    // must be exactly these values.
    Mp v(256);
    mpfr_const_pi(v.get(), MPFR_RNDN);
    EXPECT_TRUE(identical(wide::pi(), fromMpfr(v.get())));
    mpfr_const_log2(v.get(), MPFR_RNDN);
    EXPECT_TRUE(identical(wide::ln2(), fromMpfr(v.get())));
}

// ---------------------------------------------------------------- slow path

// MPFR's correctly rounded result in the extended format, subnormal
// results included: what the MPFR slow path returns.
Extended mpfrExtended(MpfrUnary f, Extended x) {
    // 64 bits is the extended significand, and an extended value has at most 64 significant bits,
    // so in holds it exactly.
    Mp in(64), out(64);
    toMpfr(in.get(), Float::fromExtended(x));
    // emin −16444 and emax 16384 fit MPFR's range, values in [2^(e−1), 2^e), to the extended
    // format: the largest extended value is below 2^16384 and the smallest subnormal 2^−16445 is
    // 0.5·2^−16444.
    const mpfr_exp_t oldMin = mpfr_get_emin(), oldMax = mpfr_get_emax();
    mpfr_set_emin(-16444);
    mpfr_set_emax(16384);
    const int inexact = f(out.get(), in.get(), MPFR_RNDN);
    // mpfr_subnormalize rounds again to the fewer bits a subnormal keeps, using the ternary value
    // of the first rounding so a value that only looks like a midpoint is not rounded twice.
    mpfr_subnormalize(out.get(), inexact, MPFR_RNDN);
    // The previous range is restored, so MPFR calls elsewhere keep the range they had.
    mpfr_set_emin(oldMin);
    mpfr_set_emax(oldMax);
    return mathlib::extendedOf(out.get());
}

// The same reference as mpfrExtended, for the two-argument power.
Extended mpfrPowExtended(Extended x, Extended y) {
    Mp a(64), b(64), out(64);
    toMpfr(a.get(), Float::fromExtended(x));
    toMpfr(b.get(), Float::fromExtended(y));
    const mpfr_exp_t oldMin = mpfr_get_emin(), oldMax = mpfr_get_emax();
    mpfr_set_emin(-16444);
    mpfr_set_emax(16384);
    const int inexact = mpfr_pow(out.get(), a.get(), b.get(), MPFR_RNDN);
    mpfr_subnormalize(out.get(), inexact, MPFR_RNDN);
    mpfr_set_emin(oldMin);
    mpfr_set_emax(oldMax);
    return mathlib::extendedOf(out.get());
}

// The slow path as wide_slow_path.cpp computes it.
Extended wideExtended(Float (*f)(const Float&), Extended x) { return f(Float::fromExtended(x)).toExtended(); }

// NaNs of any payload count as equal; everything else must match in the mantissa and in the
// sign-and-exponent field.
bool sameBits(Extended a, Extended b) {
    const ext::Bits x = ext::bitsOf(a), y = ext::bitsOf(b);
    if (ext::isnan(a) || ext::isnan(b)) return ext::isnan(a) && ext::isnan(b);
    return x.mantissa == y.mantissa && x.signExponent == y.signExponent;
}

// The exponent is the unbiased power of the top mantissa bit: extendedOf(1 << 63, 0, false) is 1,
// and with the mantissa's last bit also set it is the next value above 1.
Extended extendedOf(std::uint64_t mantissa, int exponent, bool negative) {
    return ext::fromBits({mantissa, static_cast<std::uint16_t>((exponent + ext::kExponentBias) |
                                                               (negative ? ext::kSignBit : 0))});
}

// A random finite extended value with a top bit set, 2^e <= |x| < 2^(e + 1).
Extended randomExtended(std::mt19937_64& random, int low, int high, bool signs) {
    const int e = low + static_cast<int>(random() % static_cast<std::uint64_t>(high - low + 1));
    // The explicit top bit makes every value normal and places it in [2^e, 2^(e+1)).
    return extendedOf(random() | (std::uint64_t{1} << 63), e, signs && (random() & 1));
}

struct SlowCase {
    const char* name;
    MpfrUnary reference;
    Float (*wide)(const Float&);
    std::vector<std::pair<int, int>> exponents;  // of random arguments
    // Only nonnegative arguments: random ones get no sign and negative hard ones are skipped.
    bool positive;
    bool belowOne;  // |x| < 1 only
};

TEST(WideSlowPath, MatchesMpfrOnHardAndRandomArguments) {
    // ln and log10 take the whole normal range plus arguments in [0.5, 2); asin and acos exponents
    // up to −1 keep |x| below 1; sin and tan also run up to the largest exponent.
    const std::vector<SlowCase> cases = {
        {"ln", mpfr_log, wide::ln, {{-16382, 16383}, {-1, 0}}, true, false},
        {"log10", mpfr_log10, wide::log10, {{-16382, 16383}, {-1, 0}}, true, false},
        {"atan", mpfr_atan, wide::atan, {{-40, 70}, {-16382, 16383}}, false, false},
        {"asin", mpfr_asin, wide::asin, {{-40, -1}}, false, true},
        {"acos", mpfr_acos, wide::acos, {{-40, -1}}, false, true},
        {"sinh", mpfr_sinh, wide::sinh, {{-40, 13}}, false, false},
        {"cosh", mpfr_cosh, wide::cosh, {{-40, 13}}, false, false},
        {"tanh", mpfr_tanh, wide::tanh, {{-40, 5}}, false, false},
        {"sin", mpfr_sin, wide::sin, {{-40, 70}, {70, 16383}}, false, false},
        {"tan", mpfr_tan, wide::tan, {{-40, 70}, {70, 16383}}, false, false},
    };
    // hard cases: next to 1, to the ends of asin's domain, to multiples of
    // pi/2, near overflow, tiny, huge, subnormal
    const std::uint64_t top = std::uint64_t{1} << 63;
    // Every case runs on all of these and on its own random arguments; those outside a case's
    // domain are skipped below.
    std::vector<Extended> hard = {
        extendedOf(top | 1, 0, false),
        extendedOf(~std::uint64_t{0}, -1, false),
        extendedOf(~std::uint64_t{0}, -1, true),
        extendedOf(top, -16382, false),
        ext::fromBits({1, 0}),
        ext::fromBits({12345, ext::kSignBit}),
        ext::maxValue(),
        -ext::maxValue(),
        extendedOf(0xB17217F7D1CF79ACull, 13, false),  // 11356.5
        extendedOf(0xB17217F7D1CF79ABull, 13, true),
        extendedOf(0xC90FDAA22168C235ull, 0, false),  // pi/2 rounded up and down
        extendedOf(0xC90FDAA22168C234ull, 0, false),
        extendedOf(0xC90FDAA22168C235ull, 1, true),  // pi
        extendedOf(0x8000000000000000ull, 1000, false),
        extendedOf(0xC90FDAA22168C234ull, 16000, false),
        Extended(1e-10),
        Extended(0.5),
        Extended(-0.75),
        Extended(3),
        Extended(10),
        Extended(100),
    };
    std::mt19937_64 random(37);
    int wrong = 0;
    for (const SlowCase& c : cases) {
        std::vector<Extended> xs = hard;
        for (const auto& [low, high] : c.exponents)
            for (int i = 0; i < WIDE_SLOW_PATH_ARGUMENTS; ++i)
                xs.push_back(randomExtended(random, low, high, !c.positive));
        for (const Extended x : xs) {
            // Infinities and NaNs are left out, as are negative arguments of the positive-only
            // functions.
            if (!ext::isfinite(x) || (c.positive && ext::signbit(x))) continue;
            if (c.belowOne && !(ext::fabs(x) <= Extended(1))) continue;
            const Extended expected = mpfrExtended(c.reference, x);
            // The wide function works at 256 bits and toExtended rounds once, which must land on
            // the same bits as MPFR's single correct rounding.
            const Extended got = wideExtended(c.wide, x);
            if (!sameBits(got, expected) && ++wrong <= 10)
                ADD_FAILURE() << c.name << "(" << text(Float::fromExtended(x))
                              << "): " << text(Float::fromExtended(got)) << ", MPFR "
                              << text(Float::fromExtended(expected));
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST(WideSlowPath, ExpAndCosOfDoublesMatchMpfr) {
    std::mt19937_64 random(38);
    std::vector<double> xs = {
        1e-300, -1e-300, 11356.0, -11355.0, 0.5, 1.5707963267948966, 355.0, 1e22, 1.7976931348623157e308,
        5e-324};
    for (int i = 0; i < 3 * WIDE_SLOW_PATH_ARGUMENTS; ++i) {
        const int e = static_cast<int>(random() % 60) - 40;
        // random() >> 11 is a 53-bit integer; scaled by 2^(e − 53) with e from −40 to 19 it gives
        // |x| below 2^19.
        xs.push_back(std::ldexp(static_cast<double>(random() >> 11), e - 53) * ((random() & 1) ? -1 : 1));
        xs.push_back(std::bit_cast<double>(random() >> 1));  // any exponent
    }
    int wrong = 0;
    for (const double x : xs) {
        if (!std::isfinite(x)) continue;
        // Entries 0 and 4 of kFunctions are exp and cos.
        for (const Function& f : {kFunctions[0], kFunctions[4]}) {  // exp, cos
            // exp is skipped above 11000 in magnitude, keeping its results well inside the normal
            // extended range, so the default MPFR range needs no subnormal rounding here.
            if (f.reference == mpfr_exp && std::fabs(x) > 11000) continue;
            // in holds the double exactly at 53 bits; out rounds the result to the 64-bit extended
            // significand.
            Mp in(53), out(64);
            mpfr_set_d(in.get(), x, MPFR_RNDN);
            f.reference(out.get(), in.get(), MPFR_RNDN);
            const Extended expected = mathlib::extendedOf(out.get());
            const Extended got = f.ours(Float::fromDouble(x)).toExtended();
            if (!sameBits(got, expected) && ++wrong <= 10) ADD_FAILURE() << f.name << "(" << x << ")";
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST(WideSlowPath, PowerMatchesMpfrWithMidpointsAndSubnormals) {
    // (2^32 + 1)^2 = 2^64 + 2^33 + 1 needs 65 bits and sits exactly between two 64-bit values;
    // (2^32 + 3)^2 ends in 9, another exact midpoint.
    std::vector<std::pair<Extended, Extended>> pairs = {
        {Extended(4294967297.0), Extended(2)},  // (2^32 + 1)^2: a midpoint, to even
        {Extended(4294967299.0), Extended(2)},  // a midpoint, up
        {Extended(3), Extended(41)},           {Extended(2), Extended(-16400)},  // subnormal, exact
        {Extended(2), Extended(-16445)},                                         // the smallest subnormal
        {Extended(2), Extended(-16446)},                                         // half of it: a tie, to 0
        {Extended(3), Extended(-10350)},                                         // subnormal, rounded
        {Extended(0.5), Extended(16444.5)},    {Extended(10), Extended(4932)},   // beyond the range
        {Extended(1e-300), Extended(0.5)},     {Extended(16), Extended(0.25)},  {Extended(7), Extended(-0.5)},
    };
    std::mt19937_64 random(39);
    for (int i = 0; i < WIDE_SLOW_PATH_ARGUMENTS; ++i) {
        const Extended x = randomExtended(random, -16382, 16383, false);
        int e = 0;
        // frexp's e puts x in [2^(e−1), 2^e), so |log2 x| is near |e| and y is scaled by
        // 17000/|e|, with 1 standing in for e = 0.
        ext::frexp(x, &e);
        // |y log2 x| up to 17000: results over the whole range, subnormal ones too
        const Extended y = ext::ldexp(static_cast<Extended>(static_cast<std::int64_t>(random() >> 1)), -63) *
                           Extended(17000.0 / std::max(1, std::abs(e))) * Extended((random() & 1) ? 1 : -1);
        pairs.emplace_back(x, y);
        // Integer exponents from 0 to 8.
        pairs.emplace_back(x, Extended(static_cast<int>(random() % 9)));
    }
    int wrong = 0;
    for (const auto& [x, y] : pairs) {
        // MPFR's pow at 64 bits with the extended range and subnormal rounding is the reference;
        // wide::pow at 256 bits, rounded once by toExtended, must match it bit for bit.
        const Extended expected = mpfrPowExtended(x, y);
        const Extended got = wide::pow(Float::fromExtended(x), Float::fromExtended(y)).toExtended();
        if (!sameBits(got, expected) && ++wrong <= 10)
            ADD_FAILURE() << text(Float::fromExtended(x)) << "^" << text(Float::fromExtended(y)) << ": "
                          << text(Float::fromExtended(got)) << ", MPFR "
                          << text(Float::fromExtended(expected));
    }
    EXPECT_EQ(wrong, 0);
}

// The build's own slow path, whichever it is, on a few hard arguments of
// each function, and its counts.
TEST(WideSlowPath, TheBuildsSlowPathAgreesAndCounts) {
    namespace d = mathlib::detail;
    // Counts are read before and after, so calls made earlier in the same process do not matter;
    // each slow function called once must raise its own counter by exactly one.
    const d::SlowPathCounts before = d::slowPathCounts();
    // The argument listed among the hard cases as π/2 rounded up, used for sin and tan.
    const Extended x = extendedOf(0xC90FDAA22168C235ull, 0, false);
    EXPECT_TRUE(sameBits(d::slowSin(x), mpfrExtended(mpfr_sin, x)));
    EXPECT_TRUE(sameBits(d::slowTan(x), mpfrExtended(mpfr_tan, x)));
    // 1 + 2^−63, the next extended value above 1, where ln is tiny.
    const Extended nextToOne = extendedOf((std::uint64_t{1} << 63) | 1, 0, false);
    EXPECT_TRUE(sameBits(d::slowLn(nextToOne), mpfrExtended(mpfr_log, nextToOne)));
    EXPECT_TRUE(sameBits(d::slowPow(Extended(4294967297.0), Extended(2)),
                         mpfrPowExtended(Extended(4294967297.0), Extended(2))));
    const d::SlowPathCounts after = d::slowPathCounts();
    EXPECT_EQ(after.sin, before.sin + 1);
    EXPECT_EQ(after.tan, before.tan + 1);
    EXPECT_EQ(after.ln, before.ln + 1);
    EXPECT_EQ(after.pow, before.pow + 1);
}

}  // namespace
