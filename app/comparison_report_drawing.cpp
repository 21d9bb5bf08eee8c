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
#include "ui/compare/comparison_plots.h"
#include "ui/compare/comparison_report.h"

namespace {

constexpr std::int32_t kCap = 10000;  // as rownania-cli's rows

int fail(int code, const std::string& what) { return ReportFailure(code, what); }

std::optional<double> readNumber(const std::string& text, char separator) {
    try {
        return ext::toDouble(numtext::textToFloat(text, separator));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

int DrawComparisonReport(int argc, char** argv) {
    const bool worksheet = argc == 11 && std::string(argv[10]) == "--worksheet";
    if ((argc != 10 && !worksheet) || std::string(argv[3]).size() != 1)
        return fail(
            64, "rownania-plot --comparison-report PLIK SEPARATOR FUNKCJA P A B EPS METODY [--worksheet]");
    const std::string fileName = argv[2], function = argv[4];
    const char separator = argv[3][0];
    const std::optional<QString> name = FileNameText(fileName);
    if (!name) return fail(kExitPlotCannotWrite, "nie zapisano raportu: " + BadFileNameText(fileName));
    // A built-in function by its number, in its typed form, as rownania-cli
    // runs the comparison.
    const bool number = !function.empty() && function.size() <= 9 &&
                        function.find_first_not_of("0123456789") == std::string::npos;
    const roots::Function* builtIn = number ? roots::builtInFunctionNumbered(std::stol(function)) : nullptr;
    std::shared_ptr<const expr::Program> program;
    try {
        program = std::make_shared<const expr::Program>(expr::compile(builtIn ? builtIn->form() : function));
    } catch (const expr::ExpressionError& e) {
        return fail(64, e.what());
    }
    std::vector<const roots::Method*> methods;
    const std::string keys = argv[9];
    for (std::size_t from = 0; from <= keys.size();) {
        const std::size_t comma = std::min(keys.find(',', from), keys.size());
        const roots::Method* method = roots::findMethod(keys.substr(from, comma - from));
        if (!method) return fail(64, "nieznana metoda: " + keys.substr(from, comma - from));
        methods.push_back(method);
        from = comma + 1;
    }
    const auto a = readNumber(argv[6], separator), b = readNumber(argv[7], separator),
               eps = readNumber(argv[8], separator);
    if (!a || !b || !eps) return fail(kExitPlotFailed, "niepoprawne liczby: raport nie powstał");
    const std::int32_t p = numtext::textToInt32(argv[5]).value_or(0);
    // rownania-cli has reported the math library's overflows already.
    mathlib::setErrorReporter([](const std::string&) {});
    return WriteReportReporting(fileName, [&] {
        ComparisonPicture picture;
        picture.comparison = compare::runComparison({program, p, *a, *b, *eps, kCap}, methods);
        const compare::ComparisonProblem& ordered = picture.comparison.problem;
        picture.samples = sampleComparisonFunction(*program, ordered.p, ordered.a, ordered.b);
        saveComparisonReport(picture, separator, {worksheet}, *name);
    });
}
