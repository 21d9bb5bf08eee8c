// The portable extended type against the x87 unit, bit for bit: seeded
// operand pairs drawn to meet cancellation, carries, the guard and sticky
// bits and exact ties, subnormals and pseudo-denormals, overflow, NaNs,
// infinities, zeros and invalid encodings, and a table of hand-picked
// pairs. Every operation must give the unit's bits exactly.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "core/math/soft_extended.h"
#include "core/math/word_product.h"

#ifndef SOFT_EXTENDED_PAIRS
#define SOFT_EXTENDED_PAIRS 1000000
#endif

static_assert(std::numeric_limits<long double>::digits == 64, "the reference is the x87 unit");

namespace {

struct Fields {
    std::uint64_t mantissa;
    std::uint16_t signExponent;
    bool operator==(const Fields&) const = default;
};

long double hardware(Fields f) {
    long double v = 0;
    std::memcpy(&v, &f.mantissa, 8);
    std::memcpy(reinterpret_cast<char*>(&v) + 8, &f.signExponent, 2);
    return v;
}

Fields fieldsOf(long double v) {
    Fields f;
    std::memcpy(&f.mantissa, &v, 8);
    std::memcpy(&f.signExponent, reinterpret_cast<const char*>(&v) + 8, 2);
    return f;
}

SoftExtended soft(Fields f) { return SoftExtended::fromFields(f.mantissa, f.signExponent); }
Fields fieldsOf(SoftExtended v) { return {v.mantissa(), v.signExponent()}; }

std::string text(Fields f) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04x:%016llx", f.signExponent,
                  static_cast<unsigned long long>(f.mantissa));
    return buffer;
}

// Operands drawn so that the interesting cases are frequent.
class Operands {
public:
    explicit Operands(std::uint64_t seed) : random_(seed) {}

    Fields first() { return {mantissa(), static_cast<std::uint16_t>(sign() | field())}; }

    // A second operand, often close to the first: near its exponent (sums
    // cancel, carries run through, shifts end at the guard bits), or the
    // first with a few low bits changed.
    Fields second(Fields a) {
        const int aField = a.signExponent & 0x7fff;
        switch (below(6)) {
            case 0:
            case 1: {
                const int delta = static_cast<int>(below(141)) - 70;
                return {mantissa(), static_cast<std::uint16_t>(sign() | clampField(aField + delta))};
            }
            case 2: {
                const std::uint64_t m = a.mantissa ^ (random_() >> below(64));
                const int delta = static_cast<int>(below(5)) - 2;
                return {m | (aField + delta > 0 ? std::uint64_t{1} << 63 : 0),
                        static_cast<std::uint16_t>(sign() | clampField(aField + delta))};
            }
            default:
                return first();
        }
    }

    std::uint64_t below(std::uint64_t n) { return random_() % n; }

private:
    std::uint16_t sign() { return below(2) ? 0x8000 : 0; }

    static int clampField(int f) { return f < 0 ? 0 : f > 0x7ffe ? 0x7ffe : f; }

    std::uint64_t mantissa() {
        constexpr std::uint64_t top = std::uint64_t{1} << 63;
        switch (below(8)) {
            case 0:  // few bits: exact ties in products and quotients
                return top | (std::uint64_t{1} << below(63)) | (std::uint64_t{1} << below(63));
            case 1:  // long runs of ones: carries
                return ~std::uint64_t{0} << below(8);
            case 2:  // a power of two
                return top;
            case 3:  // short mantissas: ties after a shift of the sum
                return top | (random_() >> 1 & (~std::uint64_t{0} << below(64)));
            default:
                return top | random_();
        }
    }

    // The top bit of the mantissa is set by the callers of field() except
    // for the encodings drawn here on purpose.
    int field() {
        switch (below(16)) {
            case 0:  // subnormal range and just above it
                return static_cast<int>(below(70));
            case 1:  // near overflow
                return 0x7ffe - static_cast<int>(below(70));
            case 2:
                return static_cast<int>(below(0x7fff));
            default:  // around 1
                return 16383 + static_cast<int>(below(141)) - 70;
        }
    }

    std::mt19937_64 random_;
};

// Replaces some operands by special values and encodings.
Fields special(Operands& r, Fields f) {
    if (r.below(100) >= 6) {
        // a subnormal field needs no integer bit; make it one sometimes
        if ((f.signExponent & 0x7fff) == 0 && r.below(2)) f.mantissa &= ~(std::uint64_t{1} << 63);
        return f;
    }
    const std::uint16_t sign = f.signExponent & 0x8000;
    switch (r.below(8)) {
        case 0:  // zero
            return {0, sign};
        case 1:  // infinity
            return {std::uint64_t{1} << 63, static_cast<std::uint16_t>(sign | 0x7fff)};
        case 2:  // quiet NaN
            return {f.mantissa | (std::uint64_t{3} << 62), static_cast<std::uint16_t>(sign | 0x7fff)};
        case 3: {  // signalling NaN
            const std::uint64_t m = (f.mantissa & ~(std::uint64_t{1} << 62)) | (std::uint64_t{1} << 63);
            return {m == std::uint64_t{1} << 63 ? m | 1 : m, static_cast<std::uint16_t>(sign | 0x7fff)};
        }
        case 4:  // the default NaN
            return {std::uint64_t{3} << 62, static_cast<std::uint16_t>(0xffff)};
        case 5:  // pseudo-denormal
            return {f.mantissa | (std::uint64_t{1} << 63), sign};
        case 6:  // unnormal
            return {f.mantissa & ~(std::uint64_t{1} << 63), static_cast<std::uint16_t>(sign | 16383)};
        default:  // pseudo-infinity or pseudo-NaN
            return {f.mantissa & ~(std::uint64_t{1} << 63), static_cast<std::uint16_t>(sign | 0x7fff)};
    }
}

struct Operation {
    const char* name;
    std::function<long double(long double, long double)> unit;
    std::function<SoftExtended(SoftExtended, SoftExtended)> portable;
};

const std::vector<Operation>& operations() {
    static const std::vector<Operation> all = {
        {"add", [](long double a, long double b) { return a + b; },
         [](SoftExtended a, SoftExtended b) { return a + b; }},
        {"sub", [](long double a, long double b) { return a - b; },
         [](SoftExtended a, SoftExtended b) { return a - b; }},
        {"mul", [](long double a, long double b) { return a * b; },
         [](SoftExtended a, SoftExtended b) { return a * b; }},
        {"div", [](long double a, long double b) { return a / b; },
         [](SoftExtended a, SoftExtended b) { return a / b; }},
    };
    return all;
}

// The number of pairs on which the two disagree; the first few are printed.
int mismatches(const Operation& op, const std::vector<std::pair<Fields, Fields>>& pairs) {
    int wrong = 0;
    for (const auto& [a, b] : pairs) {
        const Fields expected = fieldsOf(op.unit(hardware(a), hardware(b)));
        const Fields got = fieldsOf(op.portable(soft(a), soft(b)));
        if (expected == got) continue;
        if (++wrong <= 5)
            ADD_FAILURE() << op.name << "(" << text(a) << ", " << text(b) << "): x87 " << text(expected)
                          << ", portable " << text(got);
    }
    return wrong;
}

std::vector<std::pair<Fields, Fields>> drawnPairs(std::uint64_t seed, int count) {
    Operands r(seed);
    std::vector<std::pair<Fields, Fields>> pairs;
    pairs.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const Fields a = r.first();
        const Fields b = r.second(a);
        pairs.emplace_back(special(r, a), special(r, b));
    }
    return pairs;
}

TEST(SoftExtended, ArithmeticMatchesTheX87UnitOnDrawnPairs) {
    const auto pairs = drawnPairs(20261215, SOFT_EXTENDED_PAIRS);
    for (const Operation& op : operations()) EXPECT_EQ(mismatches(op, pairs), 0) << op.name;
}

// Named cases that a draw may miss.
TEST(SoftExtended, ArithmeticMatchesTheX87UnitOnEdgeCases) {
    constexpr std::uint64_t top = std::uint64_t{1} << 63;
    const Fields one{top, 16383}, minusOne{top, 0x8000 | 16383};
    const Fields oneUlpAbove{top | 1, 16383}, half{top, 16382};
    const Fields tieAbove{top | 1, 16383 - 64};  // half an ulp of 1, and a bit
    const Fields exactHalfUlp{top, 16383 - 64};
    const Fields zero{0, 0}, minusZero{0, 0x8000};
    const Fields largest{~std::uint64_t{0}, 0x7ffe}, smallestNormal{top, 1};
    const Fields smallestSubnormal{1, 0}, largestSubnormal{top - 1, 0}, pseudoDenormal{top | 5, 0};
    const Fields infinity{top, 0x7fff}, minusInfinity{top, 0xffff};
    const Fields quietNaN{top | (top >> 1) | 7, 0x7fff}, minusQuietNaN{top | (top >> 1) | 9, 0xffff};
    const Fields signallingNaN{top | 3, 0x7fff}, unnormal{top >> 1, 16383};
    // mantissas whose quotients lead the word division's digit estimates
    // astray: all ones, a top half of ones, a bottom half of ones
    const Fields allOnes{~std::uint64_t{0}, 16383}, topHalf{~std::uint64_t{0} << 32, 16383};
    const Fields bottomHalf{top | 0xffffffff, 16383}, nearlyTwo{~std::uint64_t{0} - 1, 16383};
    const std::vector<std::pair<Fields, Fields>> pairs = {
        {one, exactHalfUlp},
        {oneUlpAbove, exactHalfUlp},
        {one, tieAbove},
        {one, minusOne},
        {zero, minusZero},
        {minusZero, minusZero},
        {largest, largest},
        {largest, one},
        {smallestNormal, half},
        {smallestSubnormal, half},
        {largestSubnormal, half},
        {largestSubnormal, oneUlpAbove},
        {pseudoDenormal, zero},
        {pseudoDenormal, one},
        {infinity, minusInfinity},
        {infinity, infinity},
        {infinity, zero},
        {zero, zero},
        {one, zero},
        {quietNaN, one},
        {one, minusQuietNaN},
        {quietNaN, minusQuietNaN},
        {signallingNaN, quietNaN},
        {signallingNaN, one},
        {unnormal, one},
        {quietNaN, unnormal},
        {minusQuietNaN, minusQuietNaN},
        {one, largest},
        {allOnes, oneUlpAbove},
        {allOnes, nearlyTwo},
        {topHalf, bottomHalf},
        {bottomHalf, oneUlpAbove},
        {nearlyTwo, bottomHalf},
        {topHalf, allOnes},
    };
    std::vector<std::pair<Fields, Fields>> both = pairs;
    for (const auto& [a, b] : pairs) both.emplace_back(b, a);
    for (const Operation& op : operations()) EXPECT_EQ(mismatches(op, both), 0) << op.name;
}

// The product of 32-bit halves, which WebAssembly uses where the desktop
// multiplies in one instruction, against the compiler's 128-bit product.
TEST(SoftExtended, ProductOfHalvesMatchesTheWideProduct) {
    constexpr std::uint64_t ones = ~std::uint64_t{0};
    std::vector<std::uint64_t> words = {0,
                                        1,
                                        2,
                                        0xffffffff,
                                        std::uint64_t{1} << 32,
                                        ones,
                                        ones - 1,
                                        ones << 32,
                                        (ones >> 32) | (std::uint64_t{1} << 63),
                                        ones >> 1,
                                        std::uint64_t{1} << 63};
    std::mt19937_64 random(31);
    for (int i = 0; i < 2000; ++i) words.push_back(random() >> (random() % 64));
    int wrong = 0;
    for (const std::uint64_t a : words) {
        for (const std::uint64_t b : words) {
            __extension__ const unsigned __int128 exact = static_cast<unsigned __int128>(a) * b;
            const mathlib::WordPair expected{static_cast<std::uint64_t>(exact >> 64),
                                             static_cast<std::uint64_t>(exact)};
            if (!(mathlib::productByHalves(a, b) == expected)) ++wrong;
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST(SoftExtended, ComparisonsMatchTheX87Unit) {
    auto pairs = drawnPairs(7, SOFT_EXTENDED_PAIRS / 4);
    // equal values in other encodings: zeros of both signs, a
    // pseudo-denormal and the normal it stands for
    pairs.push_back({{0, 0}, {0, 0x8000}});
    pairs.push_back({{std::uint64_t{1} << 63, 0}, {std::uint64_t{1} << 63, 1}});
    int wrong = 0;
    for (const auto& [fa, fb] : pairs) {
        const long double a = hardware(fa), b = hardware(fb);
        const SoftExtended x = soft(fa), y = soft(fb);
        const bool expected[] = {a<b, a <= b, a == b, a != b, a> b, a >= b};
        const bool got[] = {x<y, x <= y, x == y, x != y, x> y, x >= y};
        if (std::memcmp(expected, got, sizeof got) != 0 && ++wrong <= 5)
            ADD_FAILURE() << text(fa) << " against " << text(fb);
    }
    EXPECT_EQ(wrong, 0);
}

TEST(SoftExtended, ConversionsMatchTheX87Unit) {
    Operands r(99);
    int wrong = 0;
    const auto check = [&wrong](bool same, const std::string& what) {
        if (!same && ++wrong <= 10) ADD_FAILURE() << what;
    };
    for (int i = 0; i < SOFT_EXTENDED_PAIRS; ++i) {
        // to double: exponents around double's range ends, subnormals of
        // double included, and every special case
        Fields f = r.first();
        if (r.below(2)) {
            const int around = r.below(2) ? 16383 - 1022 : 16383 + 1023;
            f.signExponent = static_cast<std::uint16_t>((f.signExponent & 0x8000) |
                                                        (around + static_cast<int>(r.below(120)) - 60));
        }
        f = special(r, f);
        const double d = static_cast<double>(hardware(f)), ds = static_cast<double>(soft(f));
        check(std::memcmp(&d, &ds, sizeof d) == 0, "to double " + text(f));

        // from double: all bit patterns
        const std::uint64_t bits =
            r.below(2) ? (r.below(1 << 20) << 44) ^ (r.below(64) << 52) : r.below(~std::uint64_t{0});
        double x;
        std::memcpy(&x, &bits, sizeof x);
        check(fieldsOf(static_cast<long double>(x)) == fieldsOf(SoftExtended(x)),
              "from double " + std::to_string(bits));

        // from and to integers, within their ranges
        const std::int64_t n = static_cast<std::int64_t>(r.below(~std::uint64_t{0})) >> r.below(64);
        const std::uint64_t u = r.below(~std::uint64_t{0}) >> r.below(64);
        const int small = static_cast<int>(n >> 32);
        check(fieldsOf(static_cast<long double>(n)) == fieldsOf(SoftExtended(n)),
              "from int64 " + std::to_string(n));
        check(fieldsOf(static_cast<long double>(u)) == fieldsOf(SoftExtended(u)),
              "from uint64 " + std::to_string(u));
        check(fieldsOf(static_cast<long double>(small)) == fieldsOf(SoftExtended(small)), "from int");
        // a value of some magnitude with a fraction, truncated
        const Fields g{r.first().mantissa,
                       static_cast<std::uint16_t>(r.below(2) * 0x8000 + 16383 + r.below(63))};
        check(static_cast<std::int64_t>(hardware(g)) == static_cast<std::int64_t>(soft(g)),
              "to int64 " + text(g));
        const Fields p{g.mantissa, static_cast<std::uint16_t>(16383 + r.below(64))};
        check(static_cast<std::uint64_t>(hardware(p)) == static_cast<std::uint64_t>(soft(p)),
              "to uint64 " + text(p));
        const Fields q{g.mantissa,
                       static_cast<std::uint16_t>((g.signExponent & 0x8000) + 16383 + r.below(31))};
        check(static_cast<int>(hardware(q)) == static_cast<int>(soft(q)), "to int " + text(q));
    }
    EXPECT_EQ(wrong, 0);
}

TEST(SoftExtended, FloorFrexpAndLdexpMatchTheCLibrary) {
    Operands r(5);
    int wrong = 0;
    const auto check = [&wrong](bool same, const std::string& what) {
        if (!same && ++wrong <= 10) ADD_FAILURE() << what;
    };
    for (int i = 0; i < SOFT_EXTENDED_PAIRS / 4; ++i) {
        Fields f = r.first();
        if (r.below(2))  // around the point where the fraction ends
            f.signExponent =
                static_cast<std::uint16_t>((f.signExponent & 0x8000) | (16383 + r.below(80) - 8));
        f = special(r, f);
        const long double x = hardware(f);
        const SoftExtended y = soft(f);
        check(fieldsOf(std::floor(x)) == fieldsOf(SoftExtended::floor(y)), "floor " + text(f));
        // unnormals come from no arithmetic; the C library's frexp reads
        // them its own way
        const int field = f.signExponent & 0x7fff;
        const bool unnormal = field != 0 && field != 0x7fff && !(f.mantissa >> 63);
        int e = 0, es = 0;
        const long double m = std::frexp(x, &e);
        const SoftExtended ms = SoftExtended::frexp(y, &es);
        check(unnormal || (fieldsOf(m) == fieldsOf(ms) && (e == es || !std::isfinite(x))),
              "frexp " + text(f));
        const int n = static_cast<int>(r.below(2 * 16500)) - 16500;
        check(fieldsOf(std::ldexp(x, n)) == fieldsOf(SoftExtended::ldexp(y, n)),
              "ldexp " + text(f) + " " + std::to_string(n));
    }
    EXPECT_EQ(wrong, 0);
}

}  // namespace
