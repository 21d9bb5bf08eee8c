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

#include "core/expr/current_expression.h"
#include "core/roots/built_in_functions.h"
#include "core/roots/method.h"
#include "platform/number_text.h"
#include "solve/command_line.h"
#include "solve/comparison.h"
#include "solve/function_plot_svg.h"
#include "solve/iteration_notes.h"
#include "solve/iteration_text.h"
#include "solve/problem_input.h"
#include "solve/step_picture.h"
#include "solve/step_picture_svg.h"
#include "solve/stopping_rule_text.h"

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

// The plot's samples of the last run, x and y in turn, and its iterations.
std::vector<double> lastSamples;
std::vector<std::pair<double, double>> lastPoints;
std::shared_ptr<const CommandIterations> lastIterations;

// rownania-cli with these arguments: {code, out, err}; memory that runs
// out ends the run as the program's boundary ends it.
val run(const val& arguments) {
    const std::vector<std::string> args = emscripten::vecFromJSArray<std::string>(arguments);
    MemoryFile out, err;
    int code = 0;
    lastSamples.clear();
    lastPoints.clear();
    lastIterations.reset();
    try {
        CommandOutcome outcome = RunCommandLine(args, out.file(), err.file(), nullptr);
        code = outcome.exitCode;
        for (const auto& [x, y] : outcome.samples) lastSamples.insert(lastSamples.end(), {x, y});
        lastPoints = std::move(outcome.samples);
        lastIterations = std::move(outcome.iterations);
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

// The comparison's stopping rules, as the comparison window lists them:
// [{key, formula}], the rule of the main window first.
val stoppingRules() {
    val list = val::array();
    for (const roots::StoppingRule rule : roots::kStoppingRules) {
        val entry = val::object();
        entry.set("key", std::string(compare::ruleKey(rule)));
        entry.set("formula", std::string(compare::ruleFormula(rule)));
        list.call<void>("push", entry);
    }
    return list;
}

// The last comparison's problem, for its CSV. The table needs none of the
// methods' steps, and at eps = 0 keeping them (every method's, to the cap)
// costs the run a good part of its time; the CSV, with every step written
// out, is asked for rarely, and then the same comparison runs again with
// its steps kept.
std::optional<compare::ComparisonProblem> lastProblem;

std::vector<const roots::Method*> allMethods() {
    std::vector<const roots::Method*> all;
    for (const roots::Method& method : roots::methods()) all.push_back(&method);
    return all;
}

// The comparison of every method on a typed function, as the comparison
// window runs it, under a stopping rule (its key) and a cap: {errors:
// [{field, message}], table}; the table tab-separated with its titles
// first.
val compareAll(const std::string& function, const std::string& p, const std::string& a, const std::string& b,
               const std::string& eps, const std::string& rule, const std::string& cap) {
    compare::ProblemTexts texts;
    // a built-in function in its typed form, as the comparison window takes it
    const bool builtIn = function.size() == 1 && function[0] >= '1' && function[0] <= '9';
    const roots::Function* numbered = builtIn ? roots::builtInFunctionNumbered(function[0] - '0') : nullptr;
    texts.function = numbered ? numbered->form() : function;
    texts.p = p;
    texts.a = a;
    texts.b = b;
    texts.eps = eps;
    texts.rule = rule;
    texts.nmax = cap;
    const char separator = ',';
    lastProblem.reset();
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
            compare::ComparisonProblem problem = *reading.problem;
            problem.keepSteps = false;
            result.set("table",
                       compare::tabSeparated(compare::runComparison(problem, allMethods()), separator));
            lastProblem = *reading.problem;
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
std::string comparisonCsv() {
    if (!lastProblem) return {};
    return compare::csv(compare::runComparison(*lastProblem, allMethods()), ',');
}

// The plot's axis labels, written as the program writes numbers.
val axisTexts(const val& values) {
    val list = val::array();
    for (const double value : emscripten::vecFromJSArray<double>(values))
        list.call<void>("push", numtext::rootText(value, ','));
    return list;
}

// The last run's problem in words, under the plot's title: the function
// ("f (x,p) = cos(p*x) + exp(-x)", a typed one as typed), p and [a; b].
std::string problemLine(const std::string& function) {
    if (!lastIterations || !lastIterations->record.hasProblem()) return {};
    const IterationRecord& record = lastIterations->record;
    const bool builtIn = function.size() == 1 && function[0] >= '1' && function[0] <= '9';
    const roots::Function* numbered = builtIn ? roots::builtInFunctionNumbered(function[0] - '0') : nullptr;
    const char separator = ',';
    return (numbered ? numbered->caption() : "f(x, p) = " + function) +
           ", p = " + std::to_string(record.p()) + ", [a; b] = [" + numtext::rootText(record.a(), separator) +
           "; " + numtext::rootText(record.b(), separator) + "]";
}

// The last run's plot of f as an SVG file, from the samples the page plots;
// empty when the run drew none.
std::string plotSvg(const std::string& function) {
    if (lastPoints.empty() || !lastIterations) return {};
    const IterationRecord& record = lastIterations->record;
    return FunctionPlotSvg(lastPoints, record.a(), record.b(), problemLine(function), ',');
}

// The picture of step k of a method (its position in the method table) of
// the last run: {svg, title, caption, steps}; steps is 0 when the method
// has none to show.
val stepPicture(int method, int k, bool whole) {
    val result = val::object();
    const std::size_t index = static_cast<std::size_t>(method);
    if (!lastIterations || method < 0 || index >= lastIterations->record.methodCount()) {
        result.set("steps", 0);
        return result;
    }
    const IterationRecord& record = lastIterations->record;
    // A typed function is evaluated through the current expression.
    std::optional<expr::CurrentExpression> current;
    if (lastIterations->program) current.emplace(*lastIterations->program);
    const char separator = ',';
    const int steps = static_cast<int>(record.steps(index).size());
    result.set("steps", steps);
    result.set("svg", StepPictureSvg(record, index, k, whole, separator));
    if (k >= 1 && k <= steps) {
        result.set("title", steppic::title(record, index, k, whole));
        result.set("caption", steppic::caption(record, index, k, separator));
    } else {
        result.set("title", steppic::emptyText(record, index));
        result.set("caption", steppic::emptyText(record, index));
    }
    return result;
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
    emscripten::function("plotSvg", &plotSvg);
    emscripten::function("stoppingRules", &stoppingRules);
    emscripten::function("stepPicture", &stepPicture);
}
