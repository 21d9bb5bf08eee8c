#pragma once
// "Zapisz raport PDF..." in "Porównanie metod" and rownania-cli --method ...
// --report: the comparison as an A4 handout in Polish. The problem (the
// function, p, [a, b], eps, the stopping rule, the starts and the cap), f
// with the roots marked, the comparison table with every column the window
// shows (in two tables: what was found, what it cost), |f(x_n)| of every
// method, then per method a paragraph from its help (formula, order, cost),
// its first step drawn by the iteration pages' step picture and its
// iteration table. Laid out by HandoutLayout, as the iteration report is.
// The student's version leaves the roots, the values of f, the digits and
// the iterates blank.
#include <QByteArray>
#include <QString>

struct ComparisonPicture;

struct ComparisonReportOptions {
    bool worksheet = false;  // "Wersja dla studenta"
};

QByteArray comparisonReportPdf(const ComparisonPicture& picture, char decimalSeparator,
                               const ComparisonReportOptions& options);

// Writes the handout as `fileName` safely (see WriteFileSafely).
void saveComparisonReport(const ComparisonPicture& picture, char decimalSeparator,
                          const ComparisonReportOptions& options, const QString& fileName);
