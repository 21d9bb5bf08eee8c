#pragma once
// "Zapisz raport PDF...": a handout of one solve command on A4 paper, in
// Polish: the problem, the function's plot, the three results as the main
// window shows them, each method's table (a long one shortened to its first
// and last rows, with a note), the convergence plot and one step picture
// per method. Everything is drawn as vectors and text by the same code as
// the windows, with the fonts embedded, and every page is numbered.
#include <QByteArray>
#include <QList>
#include <QPointF>
#include <QString>
#include <array>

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
};

// Long tables keep this many first and last rows.
inline constexpr int kReportHeadRows = 6;
inline constexpr int kReportTailRows = 4;

QByteArray IterationReportPdf(const IterationRecord& record, char decimalSeparator,
                              const ReportContent& content);

// Writes the report as `fileName` safely (see WriteFileSafely): a failed
// write throws and leaves an earlier file as it was.
void SaveIterationReport(const IterationRecord& record, char decimalSeparator, const ReportContent& content,
                         const QString& fileName);
