// libFuzzer target for the comparison: the input's bytes choose a function
// from a small grammar (huge and tiny constants inside sin, cos, tan and
// exp, powers, nesting), p, the interval and the tolerance; every method of
// the table then runs on it with a small cap. No input may crash the run,
// trip a sanitizer or outlast libFuzzer's time limit per input, and every
// row must come out as texts in valid UTF-8.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/expr/expression_error.h"
#include "core/expr/parser.h"
#include "core/roots/method.h"
#include "solve/comparison.h"

namespace {

// Reads the input a byte at a time; zeros once it is used up.
class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    unsigned next() { return at_ < size_ ? data_[at_++] : 0u; }
    template <typename T, std::size_t N>
    const T& pick(const T (&choices)[N]) {
        return choices[next() % N];
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

const char* const kNumbers[] = {"0",       "1",     "2",      "0,5", "3",   "1e4931",
                                "1e-5000", "1e308", "1e-300", "7e2", "2^31"};
const char* const kUnary[] = {"sin", "cos", "tan", "exp", "ln", "sqrt", "atan", "sinh", "abs", "-"};
const char* const kBinary[] = {"+", "-", "*", "/", "^"};

std::string term(Bytes& bytes, int depth) {
    const unsigned choice = bytes.next() % (depth > 6 ? 3 : 6);
    switch (choice) {
        case 0:
            return "x";
        case 1:
            return "p";
        case 2:
            return bytes.pick(kNumbers);
        case 3:
        case 4: {
            const std::string f = bytes.pick(kUnary);
            return f == "-" ? "-(" + term(bytes, depth + 1) + ")" : f + "(" + term(bytes, depth + 1) + ")";
        }
        default:
            return "(" + term(bytes, depth + 1) + bytes.pick(kBinary) + term(bytes, depth + 1) + ")";
    }
}

bool validUtf8(const std::string& s) {
    for (std::size_t i = 0; i < s.size();) {
        const unsigned c = static_cast<unsigned char>(s[i]);
        const std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > s.size()) return false;
        for (std::size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += n;
    }
    return true;
}

[[noreturn]] void fail(const char* what, const std::string& text) {
    std::fprintf(stderr, "%s: \"%s\"\n", what, text.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Bytes bytes(data, size);
    std::string text = term(bytes, 0);
    // a sum of a few such terms, as long texts are
    for (unsigned more = bytes.next() % 4; more > 0; --more) text += "+" + term(bytes, 1);

    std::optional<expr::Program> program;
    try {
        program = expr::compile(text);
    } catch (const expr::ExpressionError&) {
        return 0;
    }
    const double ends[] = {-2, -1, -1e-10, 0, 1e-10, 0.5, 1, 2, 3, 4, 1e6};
    const double tolerances[] = {0, 1e-12, 1e-4, 0.5};
    compare::ComparisonProblem problem;
    problem.program = std::make_shared<const expr::Program>(*program);
    problem.p = static_cast<std::int32_t>(bytes.next() % 7) - 3;
    problem.a = bytes.pick(ends);
    problem.b = bytes.pick(ends);
    problem.eps = bytes.pick(tolerances);
    problem.nmax = 40;

    std::vector<const roots::Method*> methods;
    for (const roots::Method& method : roots::methods()) methods.push_back(&method);
    const compare::Comparison comparison = compare::runComparison(problem, methods);
    if (comparison.rows.size() != methods.size()) fail("a method's row is missing", text);
    for (const compare::MethodRow& row : comparison.rows)
        for (const std::string& cell : compare::rowTexts(row, problem.nmax, ','))
            if (cell.empty() || !validUtf8(cell)) fail("an empty or broken cell", text);
    return 0;
}
