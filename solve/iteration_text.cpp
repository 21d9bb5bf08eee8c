/*
 * Turns recorded iteration steps into the texts that the tables, their copy, the CSV file and the
 * trace all show, so that each formats a cell the same way. The method table decides each method's
 * columns. columnTitle and cellText give one header and one cell, and tabSeparated and csv join
 * them row by row. WidestCellTexts serves column sizing: it formats every row of a short table,
 * but for a long one only one extreme sample per sign and decade.
 */
#include "solve/iteration_text.h"

#include <climits>
#include <cmath>
#include <set>
#include <utility>

#include "platform/number_text.h"
#include "solve/iteration_notes.h"

namespace itertext {

// The method must be an index into roots::methods(); no bounds check is made here.
std::span<const Column> columns(std::size_t method) { return roots::methods()[method].columns; }

const char* columnTitle(Column column) {
    switch (column) {
        case Column::N:
            return "n";
        case Column::X:
            return "x_n";
        case Column::Fx:
            return "f(x_n)";
        case Column::A:
            return "a_n";
        case Column::B:
            return "b_n";
        case Column::D:
            return "d_n";
    }
    // Reached only for a value outside the enumerators, giving an empty title.
    return "";
}

std::string scientificText(Extended value, char decimalSeparator) {
    return numtext::scientificText(value, 5, decimalSeparator);
}

std::string cellText(const roots::IterationStep& step, Column column, char decimalSeparator) {
    switch (column) {
        case Column::N:
            return std::to_string(step.n);
        case Column::X:
            return numtext::rootText(step.x, decimalSeparator);
        case Column::Fx:
            return scientificText(step.fx, decimalSeparator);
        case Column::A:
            return numtext::rootText(step.a, decimalSeparator);
        case Column::B:
            return numtext::rootText(step.b, decimalSeparator);
        case Column::D:
            return scientificText(step.d, decimalSeparator);
    }
    return {};
}

namespace {

// 10^k correctly rounded: a subnormal value or 0 below the extended range,
// +inf above it.
Extended powerOfTen(int k) { return numtext::textToFloat("1e" + std::to_string(k), '.'); }

}  // namespace

std::vector<std::string> WidestCellTexts(const std::vector<roots::IterationStep>& steps, Column column,
                                         char decimalSeparator) {
    std::vector<std::string> texts;
    // Up to 1000 rows every cell is formatted; above that, the sampling below keeps the work to a
    // few texts per sign and magnitude.
    if (steps.size() <= 1000) {
        for (const roots::IterationStep& step : steps)
            texts.push_back(cellText(step, column, decimalSeparator));
        // An empty table gets a fixed sample text, so the column still has a width to size from.
        if (steps.empty()) texts.push_back(column == Column::N ? "10000" : "-1,74615478515625");
        return texts;
    }
    // The last row's n is taken as the widest, which holds while n grows from row to row.
    if (column == Column::N) {
        texts.push_back(std::to_string(steps.back().n));
        return texts;
    }
    // D is the default case because N was answered above.
    const auto valueOf = [column](const roots::IterationStep& s) -> Extended {
        switch (column) {
            case Column::X:
                return s.x;
            case Column::A:
                return s.a;
            case Column::B:
                return s.b;
            case Column::Fx:
                return s.fx;
            default:
                return s.d;
        }
    };
    // The scientific columns hold extended values and are split with ext::frexp; the others are
    // doubles and use std::frexp.
    const bool scientific = column == Column::Fx || column == Column::D;
    // Rows are keyed by sign and binary exponent (no logarithm per row, and
    // consecutive rows mostly share a key); each key stands for the one or
    // two decades its values can lie in.
    std::set<std::pair<bool, int>> seen;
    std::pair<bool, int> last{false, INT_MIN};
    const Extended log10Of2 = ext::fromBits({0x9a209a84fbcff798, 0x3ffd});  // log10(2)
    for (const roots::IterationStep& step : steps) {
        const Extended v = valueOf(step);
        int exponent = 0;
        // 0, NaN and the infinities get exponents of INT_MIN up to INT_MIN + 2, below any exponent
        // frexp gives, so the later exponent <= INT_MIN + 2 test singles them out.
        if (v == 0 || !ext::isfinite(v)) {
            // 0, INF, -INF, NAN: one text each.
            exponent = v == 0 ? INT_MIN : ext::isnan(v) ? INT_MIN + 1 : INT_MIN + 2;
        } else {
            // |v| in [2^(exponent-1), 2^exponent); x_n, a_n, b_n are doubles.
            if (scientific)
                ext::frexp(v, &exponent);
            else
                std::frexp(static_cast<double>(v), &exponent);
        }
        // The sign is part of the key because a minus sign widens the text; signbit also keeps -0
        // and -INF apart from 0 and INF.
        const std::pair<bool, int> key{ext::signbit(v), exponent};
        // A key equal to the previous row's is skipped without a set lookup; otherwise insert both
        // tests for a repeat and records a new key.
        if (key == last || !seen.insert(key).second) {
            last = key;
            continue;
        }
        last = key;
        // Special values are formatted from the row itself, once per key.
        if (exponent <= INT_MIN + 2) {
            texts.push_back(cellText(step, column, decimalSeparator));
            continue;
        }
        // For example, v = 100 splits to exponent 7, so |v| lies in [64, 128). floor(6 * log10 2)
        // = 1 and floor(7 * log10 2) = 2, so decades 1 and 2 are sampled.
        const int low = static_cast<int>(ext::floor((exponent - 1) * log10Of2));
        const int high = static_cast<int>(ext::floor(exponent * log10Of2));
        for (int decade = low; decade <= high; ++decade) {
            // The longest text of that sign and decade: all significant
            // digits (15 for x_n, a_n, b_n; the scientific columns have one
            // length per sign and exponent).
            const Extended digits = scientific
                                        ? ext::fromBits({0x8e38da3c21187e7c, 0x4002})   // 8.88888
                                        : ext::fromBits({0x8e38e38e38e36631, 0x4002});  // 8.88888888888888
            // The sample takes the row's sign and is scaled into the decade. Decade 2 puts it
            // between 100 and 1000.
            const Extended full = (key.first ? -digits : digits) * powerOfTen(decade);
            // For doubles, decades beyond ±300 are kept away from the ends of the double range. An
            // extended sample must stay finite and nonzero.
            const bool representable =
                scientific ? ext::isfinite(full) && full != 0 : decade >= -300 && decade <= 300;
            if (!representable) {
                // Near the ends of the range: this row's text, and the key is
                // not taken as answered for the rows after it.
                texts.push_back(cellText(step, column, decimalSeparator));
                seen.erase(key);
                // last is reset as well; otherwise the key == last test would skip the next row of
                // this key, which the erase means to format again.
                last = {false, INT_MIN};
                // Texts already pushed for lower decades stay; higher decades are not tried.
                break;
            }
            texts.push_back(scientific ? scientificText(full, decimalSeparator)
                                       : numtext::rootText(static_cast<double>(full), decimalSeparator));
        }
    }
    return texts;
}

const char* methodTitle(std::size_t method) { return roots::methods()[method].title; }

// Rows are written in the order given, so a repeated index repeats its line.
std::string tabSeparated(const IterationRecord& record, std::size_t method, const std::vector<int>& rows,
                         char decimalSeparator) {
    const std::span<const Column> cols = columns(method);
    const std::vector<roots::IterationStep>& steps = record.steps(method);
    std::string text;
    for (std::size_t i = 0; i < cols.size(); ++i) {
        if (i) text += '\t';
        text += columnTitle(cols[i]);
    }
    text += '\n';
    for (const int row : rows) {
        // Rows outside the method's steps are skipped silently; the header line is written even
        // when no row is.
        if (row < 0 || static_cast<std::size_t>(row) >= steps.size()) continue;
        for (std::size_t i = 0; i < cols.size(); ++i) {
            if (i) text += '\t';
            text += cellText(steps[static_cast<std::size_t>(row)], cols[i], decimalSeparator);
        }
        text += '\n';
    }
    return text;
}

std::string problemComments(const roots::Function& f, std::int32_t p, double a, double b, double eps,
                            char decimalSeparator) {
    std::string text;
    // FunctionCaption gives "f" for a function without a caption.
    text += std::string("# funkcja: ") + FunctionCaption(f) + "\r\n";
    text += "# p = " + std::to_string(p) + "\r\n";
    text += "# a = " + numtext::rootText(a, decimalSeparator) + "\r\n";
    text += "# b = " + numtext::rootText(b, decimalSeparator) + "\r\n";
    text += "# eps = " + numtext::rootText(eps, decimalSeparator) + "\r\n";
    return text;
}

std::string csv(const IterationRecord& record, char decimalSeparator) {
    // The field separator is always the other of comma and semicolon from the decimal separator,
    // so no number splits a field.
    const char field = decimalSeparator == ',' ? ';' : ',';
    const Column all[] = {Column::N, Column::X, Column::Fx, Column::A, Column::B, Column::D};
    // The problem first, as comment lines that spreadsheet imports and
    // scripts can skip: the function, p, the interval and eps.
    std::string text;
    // Without a problem, the text starts at the header line.
    if (record.hasProblem())
        text =
            problemComments(record.f(), record.p(), record.a(), record.b(), record.eps(), decimalSeparator);
    text += "metoda";
    // Each title follows its separator: "metoda,n,x_n,f(x_n),a_n,b_n,d_n".
    for (const Column column : all) (text += field) += columnTitle(column);
    text += "\r\n";
    for (std::size_t method = 0; method < record.methodCount(); ++method) {
        const std::span<const Column> cols = columns(method);
        for (const roots::IterationStep& step : record.steps(method)) {
            text += roots::methods()[method].fileName;
            for (const Column column : all) {
                text += field;
                // A column the method lacks leaves an empty field, so every line has seven fields.
                // A bisection row, for example, ends in an empty d_n.
                for (const Column shown : cols)
                    if (shown == column) text += cellText(step, column, decimalSeparator);
            }
            text += "\r\n";
        }
    }
    return text;
}

}  // namespace itertext
