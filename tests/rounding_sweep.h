#pragma once
// What the sweeps of the math library against GNU MPFR share: a function's
// exact value at an argument and the extended value nearest to it, how
// close that exact value lies to a midpoint between two extended values,
// the arguments of a sweep that came closest to one, and the line a sweep
// prints about a range.
// clang-format off
#include <cstdint>  // before mpfr.h, which then declares its intmax_t functions
#include <mpfr.h>
// clang-format on

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <random>
#include <vector>

#include "tests/extended_values.h"

using MpfrFunction = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);

// The exact value to `bits` bits and what follows from it.
class MpfrReference {
public:
    explicit MpfrReference(mpfr_prec_t bits) : bits_(bits) {
        mpfr_inits2(bits, exact_, work_, static_cast<mpfr_ptr>(nullptr));
        mpfr_init2(argument_, 64);
        mpfr_init2(rounded_, 64);
    }
    ~MpfrReference() { mpfr_clears(exact_, work_, argument_, rounded_, static_cast<mpfr_ptr>(nullptr)); }
    MpfrReference(const MpfrReference&) = delete;
    MpfrReference& operator=(const MpfrReference&) = delete;

    void compute(MpfrFunction f, Extended x) {
        setMpfr(argument_, x);
        f(exact_, argument_, MPFR_RNDN);
        // rounding the exact value to `bits` again is safe unless it lies
        // within 2^-(bits - 6) of a midpoint; then MPFR rounds the exact
        // value directly
        if (mpfr_can_round(exact_, bits_ - 6, MPFR_RNDN, MPFR_RNDZ, 65))
            mpfr_set(rounded_, exact_, MPFR_RNDN);
        else
            f(rounded_, argument_, MPFR_RNDN);
    }

    Extended correctlyRounded() const { return mathlib::extendedOf(rounded_); }
    // the value to `bits`, for a sweep's own measure of a fast path's error
    mpfr_srcptr exact() const { return exact_; }
    mpfr_prec_t bits() const { return bits_; }

    // distance of the exact value from the nearest midpoint between two
    // extended values, in ulps (0 .. 0.5)
    double midpointDistance() {
        if (mpfr_zero_p(exact_) || !mpfr_number_p(exact_)) return 0.5;
        const long exponent = mpfr_get_exp(exact_);  // |exact| in [2^(e-1), 2^e)
        mpfr_abs(work_, exact_, MPFR_RNDN);
        mpfr_mul_2si(work_, work_, 64 - exponent, MPFR_RNDN);
        mpfr_frac(work_, work_, MPFR_RNDN);
        return std::fabs(mpfr_get_d(work_, MPFR_RNDN) - 0.5);
    }

private:
    mpfr_prec_t bits_;
    mpfr_t exact_, work_, argument_, rounded_;
};

// k pi/2 to v's precision for a whole k drawn from [low, high).
inline void randomHalfPiMultiple(mpfr_ptr v, std::mt19937_64& random, double low, double high) {
    const double k = std::floor(std::uniform_real_distribution<double>(low, high)(random));
    mpfr_const_pi(v, MPFR_RNDN);
    mpfr_mul_d(v, v, k / 2, MPFR_RNDN);  // k/2 is exact
}

// The arguments of a sweep whose exact values came closest to a midpoint,
// the closest first.
template <class Argument>
class ClosestToMidpoints {
public:
    struct Entry {
        Argument x;
        double distance;
    };

    void offer(Argument x, double distance) {
        if (entries_.size() >= kKept && distance >= entries_.back().distance) return;
        entries_.push_back({x, distance});
        std::sort(entries_.begin(), entries_.end(),
                  [](const Entry& a, const Entry& b) { return a.distance < b.distance; });
        if (entries_.size() > kKept) entries_.pop_back();
    }
    const std::vector<Entry>& entries() const { return entries_; }

private:
    static constexpr std::size_t kKept = 5;
    std::vector<Entry> entries_;
};

// A sweep's line about one range: how many arguments, what share of them
// went to the slow path, and the fast path's largest relative error.
inline void printSweep(const char* range, int count, double slowFraction, double worstError) {
    std::printf("%-16s %d arguments, slow path %.2e of them, largest fast-path error 2^%.1f\n", range, count,
                slowFraction, worstError > 0 ? std::log2(worstError) : -HUGE_VAL);
}
