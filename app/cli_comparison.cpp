/*
 * Serves the command line's method comparison. ParseMethodList turns a --method value into method
 * pointers and PrintMethodList lists the keys. RunMethodRows reads the interval and tolerance
 * texts, runs the comparison once over the chosen methods, then prints either the tab-separated
 * table or one row per method through printRow. Every run uses the same iteration cap, kCap, which
 * printRow also quotes when a method reaches it. A number text that does not convert prints one
 * error line and returns 2 before anything runs.
 */
#include "app/cli_comparison.h"

#include <memory>
#include <optional>

#include "core/math/checked_arith.h"
#include "platform/number_text.h"
#include "solve/comparison.h"

namespace {

const char* const kInputError = "Podaj liczby w okienkach ";
// The iteration cap given to every method of a run; the capped row prints this same constant as
// its bound, so the two cannot differ.
constexpr std::int32_t kCap = 10000;

// Converts a text with the given decimal separator to a double; any std::exception from the
// conversion becomes an empty result, so callers test one optional instead of catching.
std::optional<double> readNumber(const std::string& text, char separator) {
    try {
        return ext::toDouble(numtext::textToFloat(text, separator));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void printRow(const compare::MethodRow& row, char separator, bool trace, std::FILE* out) {
    const char* key = row.method->key;
    const std::string count = std::to_string(row.outcome.n);
    // Three outcomes. A converged row shows root, count and residual. A capped row quotes kCap in
    // place of the count reached. Every other end takes its text from compare::endText and prints
    // no residual.
    switch (row.end) {
        case compare::RowEnd::Converged:
            std::fprintf(out, "%s\tMiejsce zerowe = %s\tLiczba iteracji = %s\t%s\n", key,
                         numtext::rootText(row.outcome.x, separator).c_str(), count.c_str(),
                         numtext::residualText(*row.lastValue(), separator).c_str());
            break;
        case compare::RowEnd::CapReached:
            std::fprintf(out,
                         "%s\tNie znaleziono miejsca zerowego !\tLiczba iteracji n > %d\t-------------\n",
                         key, kCap);
            break;
        default:
            std::fprintf(out, "%s\t%s\tLiczba iteracji = %s\t-------------\n", key,
                         compare::endText(row, kCap).c_str(), count.c_str());
            break;
    }
    if (!trace) return;
    // One tab-separated line per recorded step, with the cells named by the method's own columns,
    // in their order; steps are present only when the problem asked to keep them.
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
    // "all" counts only as the whole value; inside a comma list it is looked up as a key like any
    // other.
    if (text == "all") {
        for (const roots::Method& method : roots::methods()) chosen.push_back(&method);
        return chosen;
    }
    std::size_t from = 0;
    while (true) {
        // Splits on each comma, and the last piece runs to the end of the text. Example "a,b":
        // from 0 the comma is at 1, giving "a"; from 2 there is no comma, giving "b" and ending
        // the loop.
        const std::size_t comma = text.find(',', from);
        const std::string key =
            text.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
        const roots::Method* method = roots::findMethod(key);
        if (!method) {
            error = "nieznana metoda '" + key + "' (--list-methods podaje klucze)";
            return {};
        }
        // A repeated key is refused by comparing pointers with those already chosen; on any error
        // the returned list is empty and only `error` says why.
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

int RunMethodRows(const TextViewOptions& options, const expr::Program& program,
                  const std::vector<const roots::Method*>& methods, bool table, std::FILE* out) {
    const char separator = options.separator;
    const auto a = readNumber(options.a, separator);
    // Each number is read only when the one before it converted, so the first failure leaves eps
    // empty and the single check below covers all three.
    const auto b = a ? readNumber(options.b, separator) : std::nullopt;
    const auto eps = b ? readNumber(options.eps, separator) : std::nullopt;
    if (!eps) {
        std::fprintf(out, "error\t%s\n", kInputError);
        return 2;
    }
    // p is not checked: a text that is not an int32 becomes 0 instead of an error.
    const std::int32_t p = numtext::textToInt32(options.p).value_or(0);
    // the steps only for --trace: the table and the rows show the last one
    const compare::ComparisonProblem problem{
        std::make_shared<const expr::Program>(program), p, *a, *b, *eps, kCap, options.trace && !table};
    // One run covers every method; both the table and the rows read from this result.
    const compare::Comparison comparison = compare::runComparison(problem, methods);
    // With a table, no rows or traces are printed, which is also why no steps were kept for it
    // above.
    if (table) {
        std::fputs(compare::tabSeparated(comparison, separator).c_str(), out);
        return 0;
    }
    for (const compare::MethodRow& row : comparison.rows) printRow(row, separator, options.trace, out);
    return 0;
}
