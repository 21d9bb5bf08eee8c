/*
 * Builds the PDF handout of one solve command. A Report walks the record and the result-field
 * texts once, appending headings, paragraphs, tables and deferred pictures to a HandoutLayout,
 * which then renders everything to PDF bytes. Report holds references to the record and the
 * content, so each one lives only for a single iterationReportPdf call. Every pdf() call runs
 * build() into the same layout_ again, so a Report serves one call. reportIterationTable is the
 * table builder the report uses for every method, and it is also declared in the header for other
 * callers.
 */
#include "ui/iterations/iteration_report.h"

#include <QPainter>
#include <optional>
#include <vector>

#include "platform/number_text.h"
#include "platform/safe_file.h"
#include "solve/iteration_notes.h"
#include "solve/iteration_record.h"
#include "solve/iteration_text.h"
#include "solve/solve_view.h"
#include "ui/function_chart.h"
#include "ui/iterations/convergence_plot.h"
#include "ui/iterations/handout_function_plot.h"
#include "ui/iterations/handout_layout.h"
#include "ui/iterations/method_style.h"
#include "ui/iterations/step_plot.h"

namespace {

// Dark red for every fault and same-sign paragraph in the report.
const QColor kFaultColour(176, 0, 0);

// "Miejsce zerowe = 1,25" -> "1,25": the table's header names the value.
QString valueOf(const QString& field) {
    // Only the first " = " splits. A text without it, such as one reading "n > 100", is returned
    // whole.
    const qsizetype at = field.indexOf(QStringLiteral(" = "));
    return at < 0 ? field : field.mid(at + 3);
}

class Report {
public:
    Report(const IterationRecord& record, char separator, const ReportContent& content)
        : record_(record), separator_(separator), content_(content) {}

    // build() fills the layout first. The worksheet only changes the title handed to the PDF.
    QByteArray pdf() {
        build();
        return layout_.pdf(
            content_.worksheet
                ? QString::fromUtf8("Równanie nieliniowe: przebieg metod (wersja dla studenta)")
                : QString::fromUtf8("Równanie nieliniowe: przebieg metod"));
    }

private:
    // Roots, interval ends and eps are all formatted through rootText with the chosen decimal
    // separator.
    QString num(double v) const { return QString::fromStdString(numtext::rootText(v, separator_)); }
    // With a decimal comma, a comma between two numbers would be ambiguous, so lists use "; ". For
    // example [1,5; 2] against [1.5, 2].
    QString list() const { return separator_ == ',' ? QStringLiteral("; ") : QStringLiteral(", "); }
    bool blank() const { return content_.worksheet; }

    // Where a method's run ended, when it found a root.
    std::optional<double> rootOf(std::size_t method) const {
        const auto& steps = record_.steps(method);
        // A method with no steps, or one that did not run, has no root to mark.
        if (steps.empty() || !record_.methodRan(method)) return std::nullopt;
        // The guard keeps the index inside the three result rows; later methods never count. A
        // root counts only when the row's field reads "Miejsce zerowe = ...", and the value
        // returned is the last step's x, not a number parsed back from the field.
        if (method < 3 &&
            content_.results.rows[method].root.startsWith(QString::fromUtf8("Miejsce zerowe = ")))
            return steps.back().x;
        return std::nullopt;
    }

    // Task section: the function and p, [a; b] and eps, the stopping rule, Newton's start, and
    // then optional red notes.
    void problem() {
        layout_.heading(QString::fromUtf8("Zadanie"), 11);
        const QString caption = content_.functionCaption.isEmpty()
                                    ? QString::fromUtf8(FunctionCaption(record_.f()))
                                    : content_.functionCaption;
        layout_.paragraph(QString::fromUtf8("Funkcja: ") + caption +
                          QStringLiteral(", parametr p = %1").arg(record_.p()));
        layout_.paragraph(QString::fromUtf8("Przedział: [a; b] = [") + num(record_.a()) + list() +
                          num(record_.b()) + QString::fromUtf8("], dokładność: eps = ") + num(record_.eps()));
        // Both %1 receive nmax. With nmax = 100 the text reads "po 100 iteracjach" and "n > 100".
        layout_.paragraph(
            QString::fromUtf8(
                "Warunek stopu: metoda kończy pracę po pierwszej iteracji, w której |f(x_n)| ≤ eps, "
                "albo po %1 iteracjach (wtedy wynik brzmi „Liczba iteracji n > %1” i nie ma miejsca "
                "zerowego).")
                .arg(record_.problem().nmax));
        // Computed here only for the text. With a = 1 and b = 2 and a decimal comma, it prints x_0
        // = ... = 1,5.
        const double middle = (record_.a() + record_.b()) / 2;
        layout_.paragraph(
            QString::fromUtf8(
                "Bisekcja i regula falsi zaczynają od przedziału [a; b]. Metoda Newtona startuje "
                "ze środka przedziału, x_0 = (a + b)/2 = ") +
                num(middle) +
                QString::fromUtf8(
                    ", a pochodną zastępuje ilorazem różnicowym d_n = (f(x_n) − f(x_n − h)) / h "
                    "z krokiem h = 0,01·x_n."),
            9.5, Qt::black, 6);
        // The same-sign note and the fault note are independent, so both can appear one after the
        // other.
        if (EndsHaveSameSign(record_))
            layout_.paragraph(
                QString::fromUtf8("Uwaga: ") + QString::fromStdString(SameSignNote(record_, separator_)), 9,
                kFaultColour, 6);
        if (record_.faulted())
            layout_.paragraph(
                QString::fromUtf8("Polecenie przerwał błąd: ") + QString::fromStdString(record_.faultText()),
                9, kFaultColour, 6);
    }

    // Row i of the content is paired with the record's method through MethodOfRow(kResultRows[i]).
    // That method gives the title, the colour and the steps used for the residual.
    void results() {
        layout_.heading(QString::fromUtf8("Wyniki"), 11);
        HandoutTable t;
        t.header = {QString::fromUtf8("Metoda"), QString::fromUtf8("Miejsce zerowe x"),
                    QString::fromUtf8("Liczba iteracji"), QString::fromUtf8("f(x)")};
        t.leftColumns = {0};
        t.points = 9.5;
        for (int i = 0; i < 3; ++i) {
            const ReportResults::Row& row = content_.results.rows[static_cast<std::size_t>(i)];
            const std::size_t method = MethodOfRow(kResultRows[i]);
            // Without a root, the residual is the result field's own text.
            QString residual = row.residual;
            // f at the root: the value the last iteration computed there.
            if (rootOf(method))
                residual = QString::fromStdString(
                    itertext::scientificText(record_.steps(method).back().fx, separator_));
            // The iteration count stays visible in the worksheet; only the root and the residual
            // are blanked.
            const QString iterations = valueOf(row.iterations);
            // lighter(170) tints the method's field colour for the row. White is kept as it is
            // with factor 100.
            t.rows.push_back(
                {{QString::fromUtf8(itertext::methodTitle(method)), blank() ? QString() : valueOf(row.root),
                  iterations, blank() ? QString() : residual},
                 false,
                 methodFieldColour(method).lighter(methodFieldColour(method) == Qt::white ? 100 : 170),
                 false});
        }
        layout_.table(t);
    }

    void functionPlot() {
        // The loop covers every method, but rootOf only yields roots for the first three.
        std::vector<MarkedRoot> marked;
        for (std::size_t method = 0; method < record_.methodCount(); ++method)
            if (const std::optional<double> x = rootOf(method))
                marked.push_back({method, QString::fromUtf8(itertext::methodTitle(method)), *x});
        // Everything the picture needs is copied into the lambda by value, so the picture does not
        // depend on this function's locals.
        const QList<QPointF> samples = content_.samples;
        const double a = record_.a(), b = record_.b();
        const char separator = separator_;
        layout_.picture(200, [=](QPainter& p, const QRectF& area) {
            paintFunctionPlot(p, area, samples, a, b, marked,
                              QString::fromUtf8("Wykres f(x) na [a; b] i znalezione miejsca zerowe"),
                              separator);
        });
    }

    // Order on paper: title, task (or a "no command yet" line), function plot, results,
    // convergence plot, one table per method, then the first-iteration pictures.
    void build() {
        layout_.heading(
            QString::fromUtf8("Równanie nieliniowe f(x) = 0: bisekcja, metoda Newtona i regula falsi") +
                (blank() ? QString::fromUtf8(" — wersja dla studenta") : QString()),
            14, 8);
        // Without a problem there are no a, b or eps to print, but a fault may still have been
        // recorded, so it is told here.
        if (record_.hasProblem()) {
            problem();
        } else {
            layout_.paragraph(QString::fromUtf8("Nie wykonano jeszcze żadnego polecenia."));
            if (record_.faulted())
                layout_.paragraph(QString::fromUtf8("Polecenie przerwał błąd: ") +
                                      QString::fromStdString(record_.faultText()),
                                  9, kFaultColour, 6);
        }
        functionPlot();
        results();
        // This lambda captures this, so it relies on this Report outliving the painting done by
        // layout_.
        layout_.picture(225, [this](QPainter& p, const QRectF& area) {
            const ConvergencePlot plot(record_, separator_);
            plot.paint(p, area);
        });
        layout_.heading(QString::fromUtf8("Przebieg iteracji"), 13, 6);
        for (std::size_t method = 0; method < record_.methodCount(); ++method) methodTable(method);
        layout_.heading(QString::fromUtf8("Pierwsza iteracja każdej metody, na całym przedziale"), 11);
        for (std::size_t method = 0; method < record_.methodCount(); ++method) {
            // A method without steps gets no picture; its table section already says why.
            if (record_.steps(method).empty()) continue;
            layout_.picture(205, [this, method](QPainter& p, const QRectF& area) {
                StepPlot plot(record_, separator_);
                plot.setMethod(method);
                // Iteration 1 drawn over the whole [a; b] shows the first step in the context of
                // the interval.
                plot.setIteration(1);
                plot.setWholeInterval(true);
                plot.paint(p, area);
            });
        }
    }

    void methodTable(std::size_t method) {
        const auto& steps = record_.steps(method);
        layout_.heading(QString::fromUtf8("Przebieg: ") + QString::fromUtf8(itertext::methodTitle(method)),
                        11, 3);
        if (steps.empty()) {
            // The fault is told only under the method it hit. Every other empty method reads
            // either "Brak iteracji." or that it did not run.
            const bool faulted = record_.faulted() && record_.faultMethod() == method;
            layout_.paragraph(faulted
                                  ? QString::fromUtf8("Obliczenia przerwał błąd przed pierwszą iteracją: ") +
                                        QString::fromStdString(record_.faultText())
                              : record_.methodRan(method) ? QString::fromUtf8("Brak iteracji.")
                                                          : QString::fromUtf8("Metoda nie była uruchomiona."),
                              9, faulted ? kFaultColour : QColor(Qt::black), 8);
            return;
        }
        // The outside predicate marks steps whose x_n left [a; b], as LeftInterval decides.
        layout_.table(reportIterationTable(
            steps, itertext::columns(method), separator_, blank(),
            [this](const roots::IterationStep& step) { return LeftInterval(record_, step); }));
        QString note;
        // For example "3 z 45 iteracji", followed by the fault text if this method faulted.
        // trimmed() drops the trailing space when only the first part is present.
        if (const std::size_t out = CountLeftInterval(record_, method))
            note += QString::fromUtf8("* x_n poza przedziałem [a; b] (%1 z %2 iteracji). ")
                        .arg(out)
                        .arg(steps.size());
        if (record_.faulted() && record_.faultMethod() == method)
            note +=
                QString::fromUtf8("Obliczenia przerwał błąd: ") + QString::fromStdString(record_.faultText());
        if (!note.isEmpty()) layout_.paragraph(note.trimmed(), 8.5, Qt::black, 8);
    }

    // These are references: the caller's record and content must outlive the Report.
    const IterationRecord& record_;
    char separator_;
    const ReportContent& content_;
    // Collects every section in order; pdf() renders it once.
    HandoutLayout layout_;
};

}  // namespace

QByteArray iterationReportPdf(const IterationRecord& record, char decimalSeparator,
                              const ReportContent& content) {
    // A temporary Report, so its references last exactly this call.
    return Report(record, decimalSeparator, content).pdf();
}

void saveIterationReport(const IterationRecord& record, char decimalSeparator, const ReportContent& content,
                         const QString& fileName) {
    // The whole PDF is built in memory before writing starts. A failure while building therefore
    // never touches the file.
    WriteFileSafely(fileName, iterationReportPdf(record, decimalSeparator, content));
}

HandoutTable reportIterationTable(const std::vector<roots::IterationStep>& steps,
                                  std::span<const itertext::Column> columns, char decimalSeparator,
                                  bool worksheet,
                                  const std::function<bool(const roots::IterationStep&)>& outside) {
    HandoutTable t;
    // The header row always carries every column title, even in the worksheet.
    for (const itertext::Column c : columns) t.header << QString::fromLatin1(itertext::columnTitle(c));
    // Appends step i. In a worksheet only the n column keeps its text.
    const auto add = [&](std::size_t i) {
        QStringList row;
        for (const itertext::Column c : columns)
            row << (worksheet && c != itertext::Column::N
                        ? QString()
                        : QString::fromStdString(itertext::cellText(steps[i], c, decimalSeparator)));
        // An empty std::function is allowed, because it is tested before it is called.
        const bool out = outside && outside(steps[i]);
        // The star goes on the second cell. The size check covers a one-column table, and the
        // worksheet hides the mark along with the numbers.
        if (out && !worksheet && row.size() > 1) row[1] += QStringLiteral(" *");
        t.rows.push_back({row, out && !worksheet, QColor(), false});
    };
    const std::size_t n = steps.size();
    // Up to kReportWholeRows steps, every row is printed.
    if (n <= static_cast<std::size_t>(kReportWholeRows)) {
        for (std::size_t i = 0; i < n; ++i) add(i);
    } else {
        for (std::size_t i = 0; i < static_cast<std::size_t>(kReportHeadRows); ++i) add(i);
        // n exceeds the head and tail counts together, so this cannot underflow. With n = 100 the
        // table shows rows 1–30, then "pominięto 50 wierszy (iteracje 31–80 z 100)", then rows
        // 81–100.
        const std::size_t skipped = n - kReportHeadRows - kReportTailRows;
        HandoutTable::Row gap;
        gap.note = true;
        gap.cells << QString::fromUtf8("… pominięto %1 wierszy (iteracje %2–%3 z %4) …")
                         .arg(skipped)
                         .arg(kReportHeadRows + 1)
                         .arg(n - kReportTailRows)
                         .arg(n);
        t.rows.push_back(gap);
        // The tail starts at index n − 20, which is iteration n − 19.
        for (std::size_t i = n - kReportTailRows; i < n; ++i) add(i);
    }
    return t;
}
