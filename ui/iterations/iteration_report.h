#pragma once
// "Zapisz raport PDF...": a handout of one solve command on A4 paper, in
// Polish: the problem with its stopping rule and Newton's start and step h,
// the function's plot with the roots marked, the three results, the
// convergence plot, each method's table (a long one shortened to its first
// and last rows, with a line saying how many are left out) and one step
// picture per method. Laid out by HandoutLayout: text and vectors, fonts
// embedded, pages numbered. The student's version leaves the roots, the
// values of f and the iterates blank.
#include <QByteArray>
#include <QList>
#include <QPointF>
#include <QString>
#include <array>
#include <functional>
#include <span>
#include <vector>

#include "solve/iteration_text.h"
#include "ui/iterations/handout_layout.h"

class IterationRecord;

// What the report shows beside the record: the texts of the nine result
// fields, rows in the order bisection, Newton, regula falsi.
struct ReportResults {
    struct Row {
        QString root, iterations, residual;
    };
    std::array<Row, 3> rows;
};

struct ReportContent {
    ReportResults results;
    QList<QPointF> samples;  // the main chart's samples of f
    // The function as the report names it; empty for the chooser's caption
    // of the record's function.
    QString functionCaption;
    bool worksheet = false;  // "Wersja dla studenta"
};

// A table of up to kReportWholeRows rows is printed whole; a longer one
// keeps this many first and last rows.
inline constexpr int kReportWholeRows = 60;
inline constexpr int kReportHeadRows = 30;
inline constexpr int kReportTailRows = 20;

QByteArray iterationReportPdf(const IterationRecord& record, char decimalSeparator,
                              const ReportContent& content);

// Writes the report as `fileName` safely (see WriteFileSafely): a failed
// write throws and leaves an earlier file as it was.
void saveIterationReport(const IterationRecord& record, char decimalSeparator, const ReportContent& content,
                         const QString& fileName);

// A method's iterations as a handout table: up to kReportWholeRows rows
// whole, a longer run as its first and last rows with a line between saying
// how many are left out. Points `outside` [a, b] are marked with "*"; a
// worksheet leaves every cell but n blank.
HandoutTable reportIterationTable(const std::vector<roots::IterationStep>& steps,
                                  std::span<const itertext::Column> columns, char decimalSeparator,
                                  bool worksheet,
                                  const std::function<bool(const roots::IterationStep&)>& outside);
