// libFuzzer target for typed functions. The input is read as a function
// text: a refused text must be named at a place inside it (or just past its
// end) in a valid UTF-8 message; an accepted one is evaluated by all three
// evaluators at a few points, where the value of the derivative evaluator
// must be the plain evaluator's bit for bit, and a fault of the plain
// evaluator must fault there too.
#include <mpfr.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <string>

#include "core/expr/derivative.h"
#include "core/expr/mpfr_evaluator.h"
#include "core/expr/parser.h"
#include "core/math/arithmetic_fault.h"

namespace {

[[noreturn]] void fail(const char* what, const std::string& text) {
    std::fprintf(stderr, "%s: \"%s\"\n", what, text.c_str());
    std::abort();
}

// Well-formed UTF-8 (RFC 3629): no overlong forms, no surrogates, nothing
// beyond U+10FFFF.
bool validUtf8(const std::string& s) {
    std::size_t i = 0;
    const auto at = [&](std::size_t k) {
        return i + k < s.size() ? static_cast<unsigned char>(s[i + k]) : 0u;
    };
    while (i < s.size()) {
        const unsigned c = at(0);
        std::size_t n;
        unsigned low = 0x80, high = 0xBF;
        if (c < 0x80) {
            n = 1;
        } else if (c >= 0xC2 && c <= 0xDF) {
            n = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            n = 3;
            low = c == 0xE0 ? 0xA0 : 0x80;
            high = c == 0xED ? 0x9F : 0xBF;
        } else if (c >= 0xF0 && c <= 0xF4) {
            n = 4;
            low = c == 0xF0 ? 0x90 : 0x80;
            high = c == 0xF4 ? 0x8F : 0xBF;
        } else {
            return false;
        }
        if (n > 1 && (at(1) < low || at(1) > high)) return false;
        for (std::size_t k = 2; k < n; ++k)
            if (at(k) < 0x80 || at(k) > 0xBF) return false;
        i += n;
    }
    return true;
}

int characters(const std::string& s) {
    int n = 0;
    for (const char c : s)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

struct Result {
    long double value = 0;
    std::optional<ArithmeticFault::Kind> fault;
};

template <typename Call>
Result resultOf(Call&& call) {
    Result r;
    try {
        r.value = call();
    } catch (const ArithmeticFault& fault) {
        r.fault = fault.kind();
    }
    return r;
}

bool sameBits(long double a, long double b) { return std::memcmp(&a, &b, 10) == 0; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::optional<expr::Program> program;
    try {
        program = expr::compile(text);
    } catch (const expr::ExpressionError& e) {
        const std::string message = e.what();
        const int limit = std::min(characters(text), expr::kMaxTextLength) + 1;
        if (e.position() < 1 || e.position() > limit) fail("error outside the text", text);
        if (!validUtf8(message)) fail("message is not UTF-8", text);
        if (message.rfind("Błąd w funkcji, znak ", 0) != 0) fail("message without its place", text);
        return 0;
    }
    if (program->stackDepth() > expr::kMaxStack) fail("stack beyond its limit", text);

    double points[] = {0.0, -1.5, 2.0, 1e300, std::numeric_limits<double>::quiet_NaN(), 0.0};
    if (size >= sizeof(double)) std::memcpy(&points[5], data, sizeof(double));
    mpfr_t x, result;
    mpfr_init2(x, 53);
    mpfr_init2(result, 64);
    for (const double point : points)
        for (const int p : {0, 3, -7}) {
            const Result plain = resultOf([&] { return program->evaluate(point, p); });
            const Result jet =
                resultOf([&] { return expr::evaluateWithDerivatives(*program, point, p).value; });
            // A derivative may fault first, even at an earlier operation than
            // the value's own fault; without a fault the values agree.
            if (plain.fault && !jet.fault) fail("derivative evaluator misses a fault", text);
            if (!jet.fault && !sameBits(jet.value, plain.value) &&
                !(std::isnan(jet.value) && std::isnan(plain.value)))
                fail("derivative evaluator's value differs", text);
            mpfr_set_d(x, point, MPFR_RNDN);
            try {
                expr::evaluateMpfr(*program, result, x, p, 64);
            } catch (const ArithmeticFault&) {}
        }
    mpfr_clear(x);
    mpfr_clear(result);
    return 0;
}
