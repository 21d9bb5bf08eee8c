/*
 * Draws the PDF handout of --report in the plotting program by running the window's solve command
 * again on the same texts. ReportView stands in for the window: it hands RunSolveCommand the
 * separator, function index and number texts, and collects the result texts and drawable samples
 * into `content` and the iterations into `record`. DrawReport checks the arguments, compiles a
 * typed function, runs the command and passes the collected view to saveIterationReport through
 * WriteReportReporting. That writer and ReportFailure are shared with the comparison handout and
 * turn failures into exit codes.
 */
#include "app/report_drawing.h"

#include <QString>

#include <exception>
#include <iostream>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>

#include "app/plot_process.h"
#include "app/saved_file_text.h"
#include "core/expr/current_expression.h"
#include "core/expr/parser.h"
#include "core/math/math_library.h"
#include "core/roots/built_in_functions.h"
#include "core/roots/problem_state.h"
#include "platform/file_errors.h"
#include "platform/number_text.h"
#include "solve/iteration_record.h"
#include "solve/solve_command.h"
#include "solve/solve_view.h"
#include "ui/function_chart.h"
#include "ui/iterations/iteration_report.h"

namespace {

// The solve command's view for the report: the inputs from the arguments,
// the results, samples and iterations kept for drawing.
class ReportView : public SolveView {
public:
    // functionIndex is zero-based for a built-in function and -1 for a typed one, as DrawReport
    // passes it.
    ReportView(char separator, int functionIndex, std::string p, std::string a, std::string b,
               std::string eps)
        : separator_(separator),
          function_(functionIndex),
          p_(std::move(p)),
          a_(std::move(a)),
          b_(std::move(b)),
          eps_(std::move(eps)) {}

    char decimalSeparator() const override { return separator_; }
    std::string intervalStartText() override { return a_; }
    std::string intervalEndText() override { return b_; }
    std::string toleranceText() override { return eps_; }
    // As rownania-cli reads it: a text that is not an integer is 0.
    std::int32_t readP() override { return numtext::textToInt32(p_).value_or(0); }
    int functionIndex() override { return function_; }
    void clearSeries() override { content.samples.clear(); }
    // Only samples that isDrawableSample accepts are kept; repaintSeries has nothing to do since
    // nothing is on a screen.
    void addSample(double x, double y) override {
        if (isDrawableSample(x, y)) content.samples.append(QPointF(x, y));
    }
    void repaintSeries() override {}
    void setResultText(ResultRow row, ResultColumn column, const std::string& text) override {
        // The ResultRow value indexes the rows directly, and any column other than Root or
        // Iterations writes the residual field.
        ReportResults::Row& fields = content.results.rows[static_cast<std::size_t>(row)];
        QString& field = column == ResultColumn::Root         ? fields.root
                         : column == ResultColumn::Iterations ? fields.iterations
                                                              : fields.residual;
        field = QString::fromStdString(text);
    }
    // An input error is only noted here; DrawReport checks the flag after the command returns and
    // refuses the report.
    void showInputError(const std::string&) override { rejected = true; }
    void focusIntervalStart() override {}
    // The command writes its iterations into this record, which saveIterationReport later draws
    // from.
    IterationRecord* iterationRecord() override { return &record; }

    ReportContent content;
    IterationRecord record;
    bool rejected = false;

private:
    char separator_;
    int function_;
    std::string p_, a_, b_, eps_;
};

int fail(int code, const std::string& what) { return ReportFailure(code, what); }

}  // namespace

int DrawReport(int argc, char** argv) {
    // --worksheet is accepted only as the tenth argument; any argc other than 9, or a separator of
    // more than one character, is a usage error.
    const bool worksheet = argc == 10 && std::string(argv[9]) == "--worksheet";
    if ((argc != 9 && !worksheet) || std::string(argv[3]).size() != 1)
        return fail(64, "rownania-plot --report PLIK SEPARATOR FUNKCJA P A B EPS [--worksheet]");
    const std::string fileName = argv[2], function = argv[4];
    // A name whose bytes are no text is refused, never written as another.
    const std::optional<QString> name = FileNameText(fileName);
    if (!name) return fail(kExitPlotCannotWrite, "nie zapisano raportu: " + BadFileNameText(fileName));
    // A built-in function by its number, or a typed one compiled as
    // rownania-cli compiled it.
    const bool number = !function.empty() && function.size() <= 9 &&
                        function.find_first_not_of("0123456789") == std::string::npos;
    // A number that names no built-in function counts as a typed function and is compiled like any
    // other text.
    const bool builtIn = number && roots::builtInFunctionNumbered(std::stol(function)) != nullptr;
    std::optional<expr::Program> program;
    if (!builtIn) {
        try {
            program = expr::compile(function);
        } catch (const expr::ExpressionError& e) {
            return fail(64, e.what());
        }
    }
    std::optional<expr::CurrentExpression> current;
    // Created only for a typed function and kept in scope until DrawReport returns, so it lasts
    // through RunSolveCommand.
    if (program) current.emplace(*program);
    // Built-in numbers start at 1 on the command line and at 0 in functionIndex: "2" gives index
    // 1, and -1 marks a typed function.
    ReportView view(argv[3][0], builtIn ? static_cast<int>(std::stol(function)) - 1 : -1, argv[5], argv[6],
                    argv[7], argv[8]);
    view.content.worksheet = worksheet;
    if (program) view.content.functionCaption = QString::fromStdString("f (x,p) = " + function);
    problem.f = program ? expr::CurrentExpression::function() : f1;
    // rownania-cli has reported the math library's overflows already.
    mathlib::setErrorReporter([](const std::string&) {});
    // The report is still drawn after a failed run; only std::bad_alloc leaves DrawReport by
    // exception.
    try {
        RunSolveCommand(view);
    } catch (const std::bad_alloc&) {
        throw;  // to the program's boundary
    } catch (const std::exception&) {
        // The record keeps the fault's text and the steps up to it; the
        // report shows them.
    }
    // Input errors are checked only after the run, because the command reports them through
    // showInputError rather than by throwing.
    if (view.rejected) return fail(kExitPlotFailed, "niepoprawne liczby: raport nie powstał");
    return WriteReportReporting(fileName,
                                [&] { saveIterationReport(view.record, argv[3][0], view.content, *name); });
}

// Every message carries rownania-cli's name, since this program runs on its behalf; the code is
// returned unchanged for the caller to pass on.
int ReportFailure(int code, const std::string& what) {
    std::cerr << "rownania-cli: " << what << '\n';
    return code;
}

// Maps the writer's failures: a FileError gives kExitPlotCannotWrite with the file's reason,
// std::bad_alloc is rethrown to the program's boundary, and any other std::exception gives
// kExitPlotFailed with its text; 0 when `write` returns normally.
int WriteReportReporting(const std::string& fileName, const std::function<void()>& write) {
    try {
        write();
    } catch (const FileError& e) {
        return ReportFailure(kExitPlotCannotWrite, "nie zapisano raportu: " + FileErrorText(e, fileName));
    } catch (const std::bad_alloc&) {
        throw;  // to the program's boundary
    } catch (const std::exception& e) {
        return ReportFailure(kExitPlotFailed, std::string("nie narysowano raportu: ") + e.what());
    }
    return 0;
}
