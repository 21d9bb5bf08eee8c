/*
 * Builds the comparison's PDF handout by feeding a HandoutLayout in a fixed order: the title, the
 * problem statement, the roots plot with its basins, two comparison tables and the residuals plot.
 * Then, for each method, it adds the help text, a picture of the first step and the iteration
 * table. ComparisonReport holds references to the picture and the options, so it is built and used
 * within a single call, as the two free functions do. The constructor fills an IterationRecord
 * from the comparison for the step pictures. The worksheet option blanks the root columns, hides
 * root digits on the plot, reaches the iteration tables and marks the title.
 */
#include "ui/compare/comparison_report.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "core/expr/program.h"
#include "core/roots/method.h"
#include "platform/number_text.h"
#include "platform/safe_file.h"
#include "solve/comparison.h"
#include "solve/comparison_record.h"
#include "solve/iteration_record.h"
#include "solve/stopping_rule_text.h"
#include "ui/compare/comparison_plots.h"
#include "ui/iterations/handout_layout.h"
#include "ui/iterations/iteration_report.h"
#include "ui/iterations/step_plot.h"

namespace {

// std::string is taken as UTF-8 by fromStdString.
QString text(const std::string& s) { return QString::fromStdString(s); }

class ComparisonReport {
public:
    ComparisonReport(const ComparisonPicture& picture, char separator, const ComparisonReportOptions& options)
        : picture_(picture),
          c_(picture.comparison),
          separator_(separator),
          options_(options),
          record_(roots::methods().size()) {
        compare::fillRecord(c_, record_);
    }

    QByteArray pdf() {
        build();
        return layout_.pdf(options_.worksheet
                               ? QString::fromUtf8("Porównanie metod: f(x) = 0 (wersja dla studenta)")
                               : QString::fromUtf8("Porównanie metod: f(x) = 0"));
    }

private:
    QString num(double v) const { return text(numtext::rootText(v, separator_)); }
    // With a decimal comma, list items are separated by "; " so they are not confused with decimal
    // commas. For example, [0,5; 1,5].
    QString list() const { return separator_ == ',' ? QStringLiteral("; ") : QStringLiteral(", "); }

    void problem() {
        const compare::ComparisonProblem& p = c_.problem;
        layout_.heading(QString::fromUtf8("Zadanie"), 11);
        // A problem without a program prints an empty function text.
        const QString function = p.program ? text(p.program->text()) : QString();
        layout_.paragraph(QString::fromUtf8("Funkcja: f(x, p) = ") + function +
                          QStringLiteral(", parametr p = %1").arg(p.p));
        layout_.paragraph(QString::fromUtf8("Przedział: [a; b] = [") + num(p.a) + list() + num(p.b) +
                          QString::fromUtf8("], dokładność: eps = ") + num(p.eps));
        layout_.paragraph(
            QString::fromUtf8("Warunek stopu, wspólny dla wszystkich metod: metoda kończy pracę po "
                              "pierwszej iteracji, w której %1, a najpóźniej po %2 "
                              "iteracjach (limit iteracji).")
                .arg(text(compare::ruleDescription(p.rule)))
                .arg(p.nmax));
        // An open method whose first step starts elsewhere than in the
        // middle (the secant method's second point) is named with its start.
        const double middle = p.x0 ? *p.x0 : (p.a + p.b) / 2;
        QStringList starts;
        for (const compare::MethodRow& row : c_.rows)
            if (row.method->kind == roots::MethodKind::Open && row.outcome.start &&
                *row.outcome.start != middle)
                starts << QString::fromUtf8(row.method->titleBesideOthers()) + QStringLiteral(": ") +
                              num(*row.outcome.start);
        QString start = QString::fromUtf8(
            p.x0 ? "Punkty startowe: metody przedziałowe zaczynają od przedziału [a; b], a metody otwarte od "
                   "podanego x_0 = "
                 : "Punkty startowe: metody przedziałowe zaczynają od przedziału [a; b], a metody otwarte od "
                   "środka przedziału, x_0 = (a + b)/2 = ");
        start += num(middle);
        // h is named only when it differs from the default relative step or the absolute step at
        // zero is on.
        if (p.h != roots::kRelativeStep || p.absoluteStepAtZero)
            start +=
                QString::fromUtf8("; krok ilorazu Newtona h = ") + num(p.h) +
                (p.absoluteStepAtZero ? QString::fromUtf8(", przy x = 0 krok bezwzględny h") : QString());
        if (!starts.isEmpty())
            start +=
                QString::fromUtf8(" (pierwszy krok zaczyna się gdzie indziej: ") + starts.join(list()) + ")";
        layout_.paragraph(start + ".", 9.5, Qt::black, 6);
    }

    // The window's nine columns in two tables, each naming the methods, so
    // that their texts keep 9 points (8 at least) on the page's width: what
    // each method found, then what it cost and how fast it got there. Each is
    // kept on one page.
    void comparisonTable() {
        using namespace compare;
        layout_.heading(QString::fromUtf8("Porównanie"), 11);
        // Both parts carry the method column, so each table can be read on its own.
        comparisonPart(QString::fromUtf8("Co metody znalazły"),
                       {kMethodColumn, kStatusColumn, kRootColumn, kValueColumn, kDigitsColumn});
        comparisonPart(
            QString::fromUtf8("Koszt i szybkość zbieżności"),
            {kMethodColumn, kIterationsColumn, kEvaluationsColumn, kOrderColumn, kEfficiencyColumn});
    }

    void comparisonPart(const QString& title, const std::vector<std::size_t>& columns) {
        layout_.heading(title, 9.5, 2);
        HandoutTable t;
        const std::vector<std::string>& titles = compare::columnTitles();
        for (std::size_t i = 0; i < columns.size(); ++i) {
            t.header << text(titles[columns[i]]);
            // The method and status columns are left-aligned, and only status wraps its text.
            if (columns[i] == compare::kMethodColumn || columns[i] == compare::kStatusColumn)
                t.leftColumns.push_back(static_cast<int>(i));
            if (columns[i] == compare::kStatusColumn) t.wrapColumns.push_back(static_cast<int>(i));
        }
        t.points = 9;
        t.smallestPoints = 8;
        t.whole = true;
        for (const compare::MethodRow& row : c_.rows) {
            const std::vector<std::string> texts = compare::rowTexts(row, c_.problem.nmax, separator_);
            QStringList cells;
            for (const std::size_t i : columns) {
                // In the worksheet, the root, value and digits cells are left empty but the
                // columns remain, for students to fill in.
                const bool blank =
                    options_.worksheet &&
                    (i == compare::kRootColumn || i == compare::kValueColumn || i == compare::kDigitsColumn);
                cells << (blank ? QString() : text(texts[i]));
            }
            t.rows.push_back({cells, false, QColor(), false});
        }
        layout_.table(t);
    }

    // A method's help, its first step drawn as the iteration pages draw
    // it (over the whole interval), then its iterations.
    void method(const compare::MethodRow& row) {
        layout_.heading(QString::fromUtf8(row.method->titleBesideOthers()), 11, 3);
        layout_.richParagraph(QString::fromUtf8(row.method->help), 8.5, 5);
        // A method with no steps gets only its end text, or a fallback when that is empty. It gets
        // no picture and no table.
        if (row.steps.empty()) {
            const std::string end = compare::endText(row, c_.problem.nmax);
            layout_.paragraph(end.empty() ? QString::fromUtf8("Brak iteracji.") : text(end), 9, Qt::black, 8);
            return;
        }
        layout_.keepWithNext();
        const std::size_t index = roots::methodIndex(*row.method);
        // The lambda reaches record_ through this, so it relies on the report still existing
        // whenever the layout calls it.
        layout_.picture(200, [this, index](QPainter& p, const QRectF& area) {
            StepPlot plot(record_, separator_);
            plot.setMethod(index);
            // Like the iteration pages, it shows iteration 1 over the whole interval.
            plot.setIteration(1);
            plot.setWholeInterval(true);
            plot.paint(p, area);
        });
        const double a = c_.problem.a, b = c_.problem.b;
        layout_.table(
            reportIterationTable(row.steps, row.method->columns, separator_, options_.worksheet,
                                 [a, b](const roots::IterationStep& s) { return s.x < a || s.x > b; }));
        // The footnote explaining marked steps appears only outside the worksheet and only when
        // some x_n left [a, b], the same test the table uses.
        if (!options_.worksheet &&
            std::any_of(row.steps.begin(), row.steps.end(),
                        [a, b](const roots::IterationStep& s) { return s.x < a || s.x > b; }))
            layout_.paragraph(QString::fromUtf8("* x_n poza przedziałem [a; b]."), 8.5, Qt::black, 8);
    }

    void build() {
        layout_.heading(QString::fromUtf8("Porównanie metod rozwiązywania równania f(x) = 0") +
                            (options_.worksheet ? QString::fromUtf8(" — wersja dla studenta") : QString()),
                        14, 8);
        problem();
        // Copies separator and worksheet and captures the caller's picture by reference, so these
        // lambdas do not depend on this.
        const char separator = separator_;
        const ComparisonPicture& picture = picture_;
        const bool worksheet = options_.worksheet;
        layout_.picture(200, [&picture, separator, worksheet](QPainter& p, const QRectF& area) {
            paintRootsPlot(p, area, picture, separator, worksheet);
        });
        comparisonTable();
        layout_.picture(290, [&picture, separator](QPainter& p, const QRectF& area) {
            paintResidualsPlot(p, area, picture, separator);
        });
        layout_.heading(QString::fromUtf8("Metody i ich przebieg"), 13, 6);
        for (const compare::MethodRow& row : c_.rows) method(row);
    }

    const ComparisonPicture& picture_;
    const compare::Comparison& c_;
    char separator_;
    const ComparisonReportOptions& options_;
    IterationRecord record_;  // what the step pictures draw
    HandoutLayout layout_;
};

}  // namespace

QByteArray comparisonReportPdf(const ComparisonPicture& picture, char decimalSeparator,
                               const ComparisonReportOptions& options) {
    // The temporary report lives to the end of this expression, so its references to picture and
    // options stay valid while pdf() runs.
    return ComparisonReport(picture, decimalSeparator, options).pdf();
}

void saveComparisonReport(const ComparisonPicture& picture, char decimalSeparator,
                          const ComparisonReportOptions& options, const QString& fileName) {
    // The PDF is built entirely in memory and only then written, through WriteFileSafely.
    WriteFileSafely(fileName, comparisonReportPdf(picture, decimalSeparator, options));
}
