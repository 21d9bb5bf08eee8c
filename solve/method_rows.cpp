/*
 * Serves rownania-cli's method paths. ParseMethodList turns a comma-separated key list into
 * method-table entries, and PrintMethodList prints each key and title. RunMethodRows packs the
 * options and settings into the comparison's problem texts, reads them and ends with exit code 2
 * on any input error before anything runs. After a good read it runs the comparison and prints
 * either its tab-separated table or one row per method, with trace lines under --trace.
 */
#include "solve/method_rows.h"

#include <memory>
#include <optional>

#include "core/math/checked_arith.h"
#include "platform/number_text.h"
#include "solve/comparison.h"
#include "solve/problem_input.h"

namespace {

// The general message for errors in the problem's own inputs, which no option of the settings
// names.
const char* const kInputError = "Podaj liczby w okienkach ";

// The option a field of the settings is read from.
const char* optionOf(compare::ProblemField field) {
    switch (field) {
        case compare::ProblemField::Nmax:
            return "--max-iter";
        case compare::ProblemField::Rule:
            return "--stop";
        case compare::ProblemField::X0:
            return "--x0";
        case compare::ProblemField::X1:
            return "--x1";
        case compare::ProblemField::H:
            return "--h";
        default:
            // Any other field gets nullptr, which RunMethodRows takes as an error in the main
            // inputs.
            return nullptr;
    }
}

void printRow(const compare::MethodRow& row, std::int32_t cap, char separator, bool trace, std::FILE* out) {
    const char* key = row.method->key;
    const std::string count = std::to_string(row.outcome.n);
    switch (row.end) {
        case compare::RowEnd::Converged:
            std::fprintf(out, "%s\tMiejsce zerowe = %s\tLiczba iteracji = %s\t%s\n", key,
                         numtext::rootText(row.outcome.x, separator).c_str(), count.c_str(),
                         numtext::residualText(*row.lastValue(), separator).c_str());
            break;
        case compare::RowEnd::CapReached:
            std::fprintf(out,
                         "%s\tNie znaleziono miejsca zerowego !\tLiczba iteracji n > %d\t-------------\n",
                         key, cap);
            break;
        default:
            std::fprintf(out, "%s\t%s\tLiczba iteracji = %s\t-------------\n", key,
                         compare::endText(row, cap).c_str(), count.c_str());
            break;
    }
    // Trace lines follow their method's summary line, one per kept step, in that method's own
    // columns.
    if (!trace) return;
    for (const roots::IterationStep& step : row.steps) {
        std::fprintf(out, "trace\t%s", key);
        for (const roots::TraceColumn column : row.method->columns)
            std::fprintf(out, "\t%s", compare::stepCellText(step, column, separator).c_str());
        std::fputc('\n', out);
    }
}

}  // namespace

std::vector<const roots::Method*> ParseMethodList(const std::string& text, std::string& error) {
    std::vector<const roots::Method*> chosen;
    // "all" must stand alone; within a list, keys are taken exactly as typed, so a space after a
    // comma stays part of the next key.
    if (text == "all") {
        for (const roots::Method& method : roots::methods()) chosen.push_back(&method);
        return chosen;
    }
    std::size_t from = 0;
    while (true) {
        const std::size_t comma = text.find(',', from);
        // For "k1,k2", the first pass takes "k1" and moves from to 3; the second finds no comma,
        // takes "k2" and returns. A trailing comma yields an empty key, looked up like any other.
        const std::string key =
            text.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
        const roots::Method* method = roots::findMethod(key);
        if (!method) {
            error = "nieznana metoda '" + key + "' (--list-methods podaje klucze)";
            return {};
        }
        // A repeated method is refused rather than run twice.
        for (const roots::Method* seen : chosen)
            if (seen == method) {
                error = "metoda '" + key + "' podana dwa razy";
                return {};
            }
        chosen.push_back(method);
        if (comma == std::string::npos) return chosen;
        from = comma + 1;
    }
}

void PrintMethodList(std::FILE* out) {
    for (const roots::Method& method : roots::methods())
        std::fprintf(out, "%s\t%s\n", method.key, method.titleBesideOthers());
}

int RunMethodRows(const TextViewOptions& options, const MethodSettings& settings,
                  const expr::Program& program, const std::vector<const roots::Method*>& methods, bool table,
                  std::FILE* out) {
    const char separator = options.separator;
    compare::ProblemTexts texts;
    texts.function = program.text();
    // a p that is not a whole number is 0, as the solve command reads it
    texts.p = std::to_string(numtext::textToInt32(options.p).value_or(0));
    texts.a = options.a;
    texts.b = options.b;
    texts.eps = options.eps;
    texts.nmax = settings.maxIter;
    texts.rule = settings.stop;
    texts.x0 = settings.x0;
    texts.x1 = settings.x1;
    texts.h = settings.h;
    texts.absoluteStepAtZero = settings.absoluteH;
    const compare::ProblemReading reading = compare::readProblem(texts, separator, compare::kLargestCap);
    // Errors in the main inputs take precedence: any one of them prints only the general message,
    // even when an option's error comes first.
    for (const compare::FieldError& error : reading.errors)
        if (!optionOf(error.field)) {
            std::fprintf(out, "error\t%s\n", kInputError);
            return 2;
        }
    if (!reading.errors.empty()) {
        const compare::FieldError& error = reading.errors.front();
        // optionOf cannot give nullptr here, because the loop above has already returned for every
        // error without an option.
        const std::string option = optionOf(error.field);
        // Maps the field back to the text as typed. H is the last fallback, as only the five
        // option fields reach this point.
        const std::string& text = error.field == compare::ProblemField::Nmax   ? texts.nmax
                                  : error.field == compare::ProblemField::Rule ? texts.rule
                                  : error.field == compare::ProblemField::X0   ? texts.x0
                                  : error.field == compare::ProblemField::X1   ? texts.x1
                                                                               : texts.h;
        // A number that fails to parse is shown with the decimal separator it was read with.
        if (error.message == "niepoprawna liczba")
            std::fprintf(out, "error\t%s: niepoprawna liczba \"%s\" (separator dziesiętny \"%c\")",
                         option.c_str(), text.c_str(), separator);
        else
            std::fprintf(out, "error\t%s: niepoprawna wartość \"%s\" (%s)", option.c_str(), text.c_str(),
                         error.message.c_str());
        std::fputc('\n', out);
        // Only the first option error is printed.
        return 2;
    }
    // the steps only for --trace: the table and the rows show the last one
    compare::ComparisonProblem problem = *reading.problem;
    // Steps are kept only when trace lines will print them; the table never shows steps.
    problem.keepSteps = options.trace && !table;
    const compare::Comparison comparison = compare::runComparison(problem, methods);
    if (table) {
        std::fputs(compare::tabSeparated(comparison, separator).c_str(), out);
        return 0;
    }
    for (const compare::MethodRow& row : comparison.rows)
        printRow(row, comparison.problem.nmax, separator, options.trace, out);
    return 0;
}
