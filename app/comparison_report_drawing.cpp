/*
 * Rebuilds, in the plotting program, the comparison that rownania-cli ran, and writes its PDF
 * handout. DrawComparisonReport checks the fixed arguments argv[2] to argv[9] and the flags after
 * them, compiles the function, resolves the method keys and has compare::readProblem read the
 * number and settings texts. It then runs the comparison, samples the function and saves the
 * handout inside WriteReportReporting, which turns write and drawing failures into exit codes.
 * Usage and expression errors return 64, unreadable numbers kExitPlotFailed, and a file name that
 * is not text kExitPlotCannotWrite.
 */
#include "app/comparison_report_drawing.h"

#include <QString>

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/plot_process.h"
#include "app/report_drawing.h"
#include "app/saved_file_text.h"
#include "core/expr/expression_error.h"
#include "core/expr/parser.h"
#include "core/math/checked_arith.h"
#include "core/math/math_library.h"
#include "core/roots/built_in_functions.h"
#include "core/roots/method.h"
#include "platform/number_text.h"
#include "solve/comparison.h"
#include "solve/problem_input.h"
#include "ui/compare/comparison_plots.h"
#include "ui/compare/comparison_report.h"

namespace {

int fail(int code, const std::string& what) { return ReportFailure(code, what); }

}  // namespace

int DrawComparisonReport(int argc, char** argv) {
    // After the methods: --worksheet, then the comparison's settings as
    // rownania-cli was given them.
    bool worksheet = false, usage = argc < 10 || std::string(argv[3]).size() != 1;
    compare::ProblemTexts settings;
    // Options start at index 10. Each value option takes the next argument and skips past it, so
    // "--h 0.1" sets settings.h to "0.1"; an unknown flag, or a value option with nothing after
    // it, sets usage and stops the loop.
    for (int i = 10; i < argc && !usage; ++i) {
        const std::string arg = argv[i];
        std::string* into = arg == "--stop"       ? &settings.rule
                            : arg == "--x0"       ? &settings.x0
                            : arg == "--x1"       ? &settings.x1
                            : arg == "--h"        ? &settings.h
                            : arg == "--max-iter" ? &settings.nmax
                                                  : nullptr;
        if (arg == "--worksheet")
            worksheet = true;
        else if (arg == "--absolute-h")
            settings.absoluteStepAtZero = true;
        else if (into && i + 1 < argc)
            *into = argv[++i];
        else
            usage = true;
    }
    if (usage)
        return fail(64,
                    "rownania-plot --comparison-report PLIK SEPARATOR FUNKCJA P A B EPS METODY [--worksheet] "
                    "[--stop R] [--x0 X] [--x1 X] [--h H] [--absolute-h] [--max-iter N]");
    const std::string fileName = argv[2], function = argv[4];
    const char separator = argv[3][0];
    const std::optional<QString> name = FileNameText(fileName);
    if (!name) return fail(kExitPlotCannotWrite, "nie zapisano raportu: " + BadFileNameText(fileName));
    // A built-in function by its number, in its typed form, as rownania-cli
    // runs the comparison.
    const bool number = !function.empty() && function.size() <= 9 &&
                        function.find_first_not_of("0123456789") == std::string::npos;
    // At most nine digits keeps std::stol in range; a number that names no built-in function
    // leaves builtIn null, and the digits are then compiled as a typed expression.
    const roots::Function* builtIn = number ? roots::builtInFunctionNumbered(std::stol(function)) : nullptr;
    std::shared_ptr<const expr::Program> program;
    try {
        // The function is compiled before any number is read, so an expression error gives 64 even
        // when the numbers are bad too.
        program = std::make_shared<const expr::Program>(expr::compile(builtIn ? builtIn->form() : function));
    } catch (const expr::ExpressionError& e) {
        return fail(64, e.what());
    }
    std::vector<const roots::Method*> methods;
    const std::string keys = argv[9];
    // Splits argv[9] on commas. Using keys.size() in place of npos lets the last piece run to the
    // end and ends the loop once `from` passes the size. Example "a,b": pieces 0..1 and 2..3, then
    // `from` is 4 and the loop stops.
    for (std::size_t from = 0; from <= keys.size();) {
        const std::size_t comma = std::min(keys.find(',', from), keys.size());
        const roots::Method* method = roots::findMethod(keys.substr(from, comma - from));
        if (!method) return fail(64, "nieznana metoda: " + keys.substr(from, comma - from));
        methods.push_back(method);
        from = comma + 1;
    }
    settings.function = builtIn ? builtIn->form() : function;
    // p goes through textToInt32 first, so a text that is not an integer becomes "0", as
    // rownania-cli reads p.
    settings.p = std::to_string(numtext::textToInt32(argv[5]).value_or(0));
    settings.a = argv[6];
    settings.b = argv[7];
    settings.eps = argv[8];
    const compare::ProblemReading reading = compare::readProblem(settings, separator, compare::kLargestCap);
    if (!reading.problem) return fail(kExitPlotFailed, "niepoprawne liczby: raport nie powstał");
    compare::ComparisonProblem problem = *reading.problem;
    // The program compiled above is put into the problem in place of whatever the reading holds.
    problem.program = program;
    // rownania-cli has reported the math library's overflows already.
    mathlib::setErrorReporter([](const std::string&) {});
    // All drawing runs inside the writer, so an exception from the run, the sampling or the save
    // becomes an exit code; std::bad_alloc still reaches the program's boundary.
    return WriteReportReporting(fileName, [&] {
        ComparisonPicture picture;
        picture.comparison = compare::runComparison(problem, methods);
        // The samples take p, a and b from the comparison's own copy of the problem, so the plot
        // follows the values the run worked with.
        const compare::ComparisonProblem& ordered = picture.comparison.problem;
        picture.samples = sampleComparisonFunction(*program, ordered.p, ordered.a, ordered.b);
        saveComparisonReport(picture, separator, {worksheet}, *name);
    });
}
