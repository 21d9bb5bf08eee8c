#pragma once
// The columns of the iteration tables and the texts of their cells, shared
// by the window's tables, their copy, the CSV file and rownania-cli --trace,
// so that every one of them shows the same numbers. Plain C++, no Qt.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/math/extended.h"
#include "core/roots/method.h"
#include "solve/iteration_record.h"

namespace itertext {

using Column = roots::TraceColumn;

// The method table's columns of a method: n, x_n, f(x_n), then a_n, b_n
// (bisection, regula falsi) or d_n (Newton).
std::span<const Column> columns(std::size_t method);
// "n", "x_n", "f(x_n)", "a_n", "b_n", "d_n"
const char* columnTitle(Column column);

// x_n, a_n, b_n as the root fields show numbers (15 significant digits);
// f(x_n) and d_n in the scientific format below; n in decimal.
std::string cellText(const roots::IterationStep& step, Column column, char decimalSeparator);

// Six significant digits, "E", the exponent's sign and at least two digits:
// "-1,77083E-05", "2,50000E+00", "0,00000E+00"; "INF", "-INF", "NAN" as the
// root fields write them.
std::string scientificText(Extended value, char decimalSeparator);

// The texts of a column among which its widest is, for sizing it: each
// row's own text in a table of up to 1000 rows; in a longer one, for each
// sign and decade its values have, the longest text such a value can have
// (x_n, a_n, b_n with all 15 significant digits; the scientific columns
// have one length per sign and exponent), so that 10,000 rows are not all
// formatted. Digits being equally wide, no row's text is wider than these.
std::vector<std::string> WidestCellTexts(const std::vector<roots::IterationStep>& steps, Column column,
                                         char decimalSeparator);

// The page titles of the method table: "Bisekcja", "Newton", "Regula falsi".
const char* methodTitle(std::size_t method);

// Rows first..last (inclusive, 0-based) of a method's table as
// tab-separated text, the column titles as the first line, each line ended
// by "\n".
std::string tabSeparated(const IterationRecord& record, std::size_t method, const std::vector<int>& rows,
                         char decimalSeparator);

// The problem as the comment lines a CSV file starts with, each ended by
// "\r\n": "# funkcja: ...", "# p = ", "# a = ", "# b = ", "# eps = ".
std::string problemComments(const roots::Function& f, std::int32_t p, double a, double b, double eps,
                            char decimalSeparator);

// Every method's table in one CSV text. The problem comes first as comment
// lines ("# funkcja: ...", "# p = ", "# a = ", "# b = ", "# eps = "), then
// the header and the rows: a method column first (the method table's
// file names "bisekcja", "newton", "regula-falsi"), then n, x_n, f(x_n), a_n, b_n, d_n, with the
// cells a method does not have left empty. Fields are separated by ";"
// when the decimal separator is a comma, by "," otherwise; lines end in
// "\r\n" as RFC 4180 has it.
std::string csv(const IterationRecord& record, char decimalSeparator);

}  // namespace itertext
