// The correctly rounded functions of typed expressions against the C
// library's long double functions, per call, on extended arguments drawn
// once (random 64-bit mantissas) and walked through in turn.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "core/math/rounded_functions.h"

namespace {

// 4096 arguments with a uniform binary exponent in [low, high) and a random
// 64-bit mantissa, negative ones with probability `negative`
std::vector<Extended> arguments(int low, int high, double negative) {
    // A fixed seed yields the same 4096 arguments on every run, so our function and the C
    // library's are timed on identical inputs when given the same range and sign probability.
    std::mt19937_64 random(7);
    std::uniform_int_distribution<int> exponent(low, high - 1);
    std::bernoulli_distribution sign(negative);
    std::vector<Extended> xs(4096);
    for (Extended& x : xs) {
        // Setting bit 63 gives an integer in [2^63, 2^64), so m lies in [1/2, 1) and x = m 2^e in
        // [2^(e-1), 2^e): low 0, high 2 gives exponents 0 or 1 and x in [1/2, 2).
        const Extended m = static_cast<Extended>(random() | (std::uint64_t{1} << 63)) * 0x1p-64L;
        x = std::ldexp(m, exponent(random));
        if (sign(random)) x = -x;
    }
    return xs;
}

void perCall(benchmark::State& state, Extended (*f)(Extended), int low, int high, double negative) {
    // The arguments are drawn before the timed loop, so their set-up is not counted per call.
    const std::vector<Extended> xs = arguments(low, high, negative);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(f(xs[i]));
        // 4096 is a power of two, so the mask wraps the index back to 0 after the last argument.
        i = (i + 1) & 4095;
    }
}

// Each wrapper turns an overloaded or namespaced function into one plain Extended(Extended)
// function that perCall's pointer can take.
Extended ourSqrt(Extended x) { return mathlib::sqrt(x); }
Extended ourLn(Extended x) { return mathlib::ln(x); }
Extended ourLog10(Extended x) { return mathlib::log10(x); }
Extended ourAtan(Extended x) { return mathlib::atan(x); }
Extended ourAsin(Extended x) { return mathlib::asin(x); }
Extended ourAcos(Extended x) { return mathlib::acos(x); }
Extended cAtan(Extended x) { return std::atan(x); }
Extended cAsin(Extended x) { return std::asin(x); }
Extended cAcos(Extended x) { return std::acos(x); }
Extended ourSinh(Extended x) { return mathlib::sinh(x); }
Extended ourCosh(Extended x) { return mathlib::cosh(x); }
Extended ourTanh(Extended x) { return mathlib::tanh(x); }
Extended cSinh(Extended x) { return std::sinh(x); }
Extended cCosh(Extended x) { return std::cosh(x); }
Extended cTanh(Extended x) { return std::tanh(x); }
Extended ourSin(Extended x) { return mathlib::sin(x); }
Extended ourTan(Extended x) { return mathlib::tan(x); }
Extended cSin(Extended x) { return std::sin(x); }
Extended cTan(Extended x) { return std::tan(x); }
Extended cSqrt(Extended x) { return std::sqrt(x); }
Extended cLog(Extended x) { return std::log(x); }
Extended cLog10(Extended x) { return std::log10(x); }

// x^y for x in [2^-8, 2^8) and y in (-20, 20), not whole numbers
template <typename Power>
void powerPerCall(benchmark::State& state, Power power) {
    // Exponents -8 to 7 and no negatives: x = m 2^e with m in [1/2, 1) lies in [2^-9, 2^7).
    const std::vector<Extended> xs = arguments(-8, 8, 0.0);
    std::vector<Extended> ys(4096);
    std::mt19937_64 random(11);
    std::uniform_real_distribution<double> pick(-20, 20);
    // Adding 2^-20 moves a whole number that pick might return off the integers.
    for (Extended& y : ys) y = static_cast<Extended>(pick(random)) + 0x1p-20L;
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(power(xs[i], ys[i]));
        i = (i + 1) & 4095;
    }
}

void BM_NewPow(benchmark::State& state) { powerPerCall(state, mathlib::pow); }
void BM_Powl(benchmark::State& state) {
    // std::pow is overloaded, so it is wrapped in a lambda, while mathlib::pow above is passed
    // directly as the Power type.
    powerPerCall(state, [](Extended x, Extended y) { return std::pow(x, y); });
}

}  // namespace

BENCHMARK(BM_NewPow);
BENCHMARK(BM_Powl);
// Exponents -16000 to 15999 span nearly all of long double's range; sqrt, ln and log10 get
// positive arguments only.
BENCHMARK_CAPTURE(perCall, new_sqrt_wide, ourSqrt, -16000, 16000, 0.0);
BENCHMARK_CAPTURE(perCall, sqrtl_wide, cSqrt, -16000, 16000, 0.0);
BENCHMARK_CAPTURE(perCall, new_ln_wide, ourLn, -16000, 16000, 0.0);
BENCHMARK_CAPTURE(perCall, logl_wide, cLog, -16000, 16000, 0.0);
BENCHMARK_CAPTURE(perCall, new_ln_1_4, ourLn, 0, 2, 0.0);
BENCHMARK_CAPTURE(perCall, logl_1_4, cLog, 0, 2, 0.0);
BENCHMARK_CAPTURE(perCall, new_log10_wide, ourLog10, -16000, 16000, 0.0);
BENCHMARK_CAPTURE(perCall, log10l_wide, cLog10, -16000, 16000, 0.0);
BENCHMARK_CAPTURE(perCall, new_atan_wide, ourAtan, -30, 30, 0.5);
BENCHMARK_CAPTURE(perCall, atanl_wide, cAtan, -30, 30, 0.5);
// Exponents up to -1 keep |x| below 1/2, inside the domain of asin and acos; half the arguments
// are negative.
BENCHMARK_CAPTURE(perCall, new_asin, ourAsin, -30, 0, 0.5);
BENCHMARK_CAPTURE(perCall, asinl, cAsin, -30, 0, 0.5);
BENCHMARK_CAPTURE(perCall, new_acos, ourAcos, -30, 0, 0.5);
BENCHMARK_CAPTURE(perCall, acosl, cAcos, -30, 0, 0.5);
BENCHMARK_CAPTURE(perCall, new_sinh, ourSinh, -8, 8, 0.5);
BENCHMARK_CAPTURE(perCall, sinhl, cSinh, -8, 8, 0.5);
BENCHMARK_CAPTURE(perCall, new_cosh, ourCosh, -8, 8, 0.5);
BENCHMARK_CAPTURE(perCall, coshl, cCosh, -8, 8, 0.5);
BENCHMARK_CAPTURE(perCall, new_tanh, ourTanh, -8, 5, 0.5);
BENCHMARK_CAPTURE(perCall, tanhl, cTanh, -8, 5, 0.5);
BENCHMARK_CAPTURE(perCall, new_sin_small, ourSin, -4, 2, 0.5);
BENCHMARK_CAPTURE(perCall, sinl_small, cSin, -4, 2, 0.5);
BENCHMARK_CAPTURE(perCall, new_sin_1e6, ourSin, 2, 20, 0.5);
BENCHMARK_CAPTURE(perCall, sinl_1e6, cSin, 2, 20, 0.5);
// Exponents from 64 up give |x| of at least 2^63.
BENCHMARK_CAPTURE(perCall, new_sin_huge, ourSin, 64, 16000, 0.5);
BENCHMARK_CAPTURE(perCall, sinl_huge, cSin, 64, 16000, 0.5);
BENCHMARK_CAPTURE(perCall, new_tan, ourTan, -4, 4, 0.5);
BENCHMARK_CAPTURE(perCall, tanl, cTan, -4, 4, 0.5);
