// The browser's module: rownania-cli's command and what the page shows,
// computed by the program's own C++ (every number text included), so that
// the page prints what the desktop prints.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/roots/built_in_functions.h"
#include "core/roots/method.h"
#include "platform/number_text.h"
#include "solve/command_line.h"
#include "solve/comparison.h"
#include "solve/iteration_text.h"
#include "solve/problem_input.h"

using emscripten::val;

namespace {

// A FILE that collects what is written into a string.
class MemoryFile {
public:
    MemoryFile() : file_(open_memstream(&data_, &size_)) {}
    ~MemoryFile() {
        if (file_) std::fclose(file_);
        std::free(data_);
    }
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    std::FILE* file() const { return file_; }
    std::string text() {
        std::fflush(file_);
        return std::string(data_, size_);
    }

private:
    char* data_ = nullptr;
    std::size_t size_ = 0;
    std::FILE* file_;
};

// The plot's samples of the last run, x and y in turn.
std::vector<double> lastSamples;

// rownania-cli with these arguments: {code, out, err}; memory that runs
// out ends the run as the program's boundary ends it.
val run(const val& arguments) {
    const std::vector<std::string> args = emscripten::vecFromJSArray<std::string>(arguments);
    MemoryFile out, err;
    int code = 0;
    lastSamples.clear();
    try {
        const CommandOutcome outcome = RunCommandLine(args, out.file(), err.file(), nullptr);
        code = outcome.exitCode;
        for (const auto& [x, y] : outcome.samples) lastSamples.insert(lastSamples.end(), {x, y});
    } catch (const std::bad_alloc&) {
        std::fprintf(err.file(), "rownania-cli: za mało pamięci\n");
        code = 71;
    }
    val result = val::object();
    result.set("code", code);
    result.set("out", out.text());
    result.set("err", err.text());
    return result;
}

val samples() {
    return val(emscripten::typed_memory_view(lastSamples.size(), lastSamples.data())).call<val>("slice");
}

// The built-in functions' captions and the three rows' methods, in order.
val functionCaptions() {
    val list = val::array();
    for (const roots::Function& function : roots::builtInFunctions())
        list.call<void>("push", function.caption());
    return list;
}

val methodTitles() {
    val list = val::array();
    for (const roots::Method& method : roots::methods()) {
        val entry = val::object();
        entry.set("key", std::string(method.key));
        entry.set("title", std::string(method.title));
        val columns = val::array();
        for (const roots::TraceColumn column : method.columns)
            columns.call<void>("push", std::string(compare::stepColumnTitle(column)));
        entry.set("columns", columns);
        list.call<void>("push", entry);
    }
    return list;
}

// The last comparison, for its CSV: the steps of every method written out
// cost more than the run itself, so they are written only when asked for.
std::optional<compare::Comparison> lastComparison;

// The comparison of every method on a typed function, as the comparison
// window runs it: {errors: [{field, message}], table}; the table
// tab-separated with its titles first.
val compareAll(const std::string& function, const std::string& p, const std::string& a, const std::string& b,
               const std::string& eps) {
    compare::ProblemTexts texts;
    // a built-in function in its typed form, as the comparison window takes it
    const bool builtIn = function.size() == 1 && function[0] >= '1' && function[0] <= '9';
    const roots::Function* numbered = builtIn ? roots::builtInFunctionNumbered(function[0] - '0') : nullptr;
    texts.function = numbered ? numbered->form() : function;
    texts.p = p;
    texts.a = a;
    texts.b = b;
    texts.eps = eps;
    const char separator = ',';
    lastComparison.reset();
    val result = val::object();
    val errors = val::array();
    try {
        const compare::ProblemReading reading = compare::readProblem(texts, separator, compare::kLargestCap);
        for (const compare::FieldError& error : reading.errors) {
            val entry = val::object();
            entry.set("field", static_cast<int>(error.field));
            entry.set("message", error.message);
            errors.call<void>("push", entry);
        }
        if (reading.problem) {
            std::vector<const roots::Method*> all;
            for (const roots::Method& method : roots::methods()) all.push_back(&method);
            lastComparison = compare::runComparison(*reading.problem, all);
            result.set("table", compare::tabSeparated(*lastComparison, separator));
        }
    } catch (const std::bad_alloc&) {
        val entry = val::object();
        entry.set("field", -1);
        entry.set("message", std::string("Za mało pamięci, polecenie przerwane."));
        errors.call<void>("push", entry);
    }
    result.set("errors", errors);
    return result;
}

// The last comparison's table and every method's iterations as CSV; empty
// before a comparison has run.
std::string comparisonCsv() { return lastComparison ? compare::csv(*lastComparison, ',') : std::string(); }

// The plot's axis labels, written as the program writes numbers.
val axisTexts(const val& values) {
    val list = val::array();
    for (const double value : emscripten::vecFromJSArray<double>(values))
        list.call<void>("push", numtext::rootText(value, ','));
    return list;
}

}  // namespace

EMSCRIPTEN_BINDINGS(rownania) {
    emscripten::function("run", &run);
    emscripten::function("samples", &samples);
    emscripten::function("functionCaptions", &functionCaptions);
    emscripten::function("methodTitles", &methodTitles);
    emscripten::function("compareAll", &compareAll);
    emscripten::function("axisTexts", &axisTexts);
    emscripten::function("comparisonCsv", &comparisonCsv);
}
