#include "ui/iterations/iteration_report.h"

#include <QBuffer>
#include <QChartView>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/number_text.h"
#include "platform/safe_file.h"
#include "solve/iteration_notes.h"
#include "solve/iteration_record.h"
#include "solve/iteration_text.h"
#include "solve/solve_view.h"
#include "ui/function_chart.h"
#include "ui/iterations/convergence_plot.h"
#include "ui/iterations/method_style.h"
#include "ui/iterations/step_plot.h"

namespace {

// The page in points (1/72 inch): A4 with 2 cm margins.
constexpr double kPageWidth = 595.28, kPageHeight = 841.89;
constexpr double kMargin = 56.7;
constexpr double kWidth = kPageWidth - 2 * kMargin;
constexpr double kFooter = 24;  // below the text, for the page number
constexpr double kBodyBottom = kPageHeight - kMargin;
// The plots are drawn at screen size and shrunk to the page: a pixel at 96
// to the inch is 3/4 of a point.
constexpr double kPixel = 0.75;

QFont font(double points, bool bold = false) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// Text measured as the page draws it, at 72 dots (points) to the inch,
// not at the screen's resolution.
QFontMetricsF measure(const QFont& f) {
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        const int dotsPerMetre = static_cast<int>(std::lround(72 / 0.0254));
        image.setDotsPerMeterX(dotsPerMetre);
        image.setDotsPerMeterY(dotsPerMetre);
        return image;
    }();
    return QFontMetricsF(f, &device);
}

// One piece of the handout, drawn at the top left of its place.
struct Block {
    double height = 0;
    std::function<void(QPainter&, QPointF)> draw;
    bool newPage = false;  // starts a page of its own
};

class Report {
public:
    Report(const IterationRecord& record, char separator, const ReportContent& content)
        : record_(record), separator_(separator), content_(content) {}

    QByteArray pdf() {
        build();
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        {
            QPdfWriter writer(&buffer);
            writer.setResolution(72);
            writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(),
                                             QPageLayout::Point));
            writer.setTitle(QString::fromUtf8("Równanie nieliniowe: przebieg metod"));
            writer.setCreator(QStringLiteral("rownania"));
            QPainter painter;
            if (!painter.begin(&writer)) throw std::runtime_error("Cannot draw the report");
            // Where each block goes: pages first, so that each can say how many there are.
            std::vector<std::pair<int, double>> places;
            int page = 0;
            double y = kMargin;
            for (const Block& b : blocks_) {
                if (y > kMargin && (b.newPage || y + b.height > kBodyBottom - kFooter)) {
                    ++page;
                    y = kMargin;
                }
                places.emplace_back(page, y);
                y += b.height;
            }
            const int pages = page + 1;
            int drawn = 0;
            for (std::size_t i = 0; i < blocks_.size(); ++i) {
                while (drawn < places[i].first) {
                    footer(painter, drawn, pages);
                    writer.newPage();
                    ++drawn;
                }
                painter.save();
                blocks_[i].draw(painter, QPointF(kMargin, places[i].second));
                painter.restore();
            }
            footer(painter, drawn, pages);
            painter.end();
        }
        return bytes;
    }

private:
    QString num(double v) const { return QString::fromStdString(numtext::rootText(v, separator_)); }
    QString list() const { return separator_ == ',' ? QStringLiteral("; ") : QStringLiteral(", "); }

    void footer(QPainter& painter, int page, int pages) {
        painter.save();
        painter.setFont(font(8));
        painter.setPen(Qt::black);
        painter.drawText(QRectF(kMargin, kPageHeight - kMargin + 6, kWidth, 14), Qt::AlignCenter,
                         QStringLiteral("Strona %1 z %2").arg(page + 1).arg(pages));
        painter.restore();
    }

    void text(const QString& line, double points, bool bold = false, double gapAfter = 2,
              QColor colour = Qt::black) {
        const QFont f = font(points, bold);
        const QFontMetricsF metrics = measure(f);
        const QRectF bounds = metrics.boundingRect(QRectF(0, 0, kWidth, 1000), Qt::TextWordWrap, line);
        blocks_.push_back({bounds.height() + gapAfter, [=](QPainter& p, QPointF at) {
                               p.setFont(f);
                               p.setPen(colour);
                               p.drawText(QRectF(at, QSizeF(kWidth, bounds.height())), Qt::TextWordWrap,
                                          line);
                           }});
    }

    void space(double height) {
        blocks_.push_back({height, [](QPainter&, QPointF) {}});
    }

    // A plot drawn at `pixels` size and shrunk to the width of the text.
    void picture(QSizeF pixels, std::function<void(QPainter&, const QRectF&)> paint, bool newPage = false) {
        const double scale = std::min(kPixel, kWidth / pixels.width());
        blocks_.push_back({pixels.height() * scale + 8,
                           [=](QPainter& p, QPointF at) {
                               p.translate(at);
                               p.scale(scale, scale);
                               QFont f = font(9);
                               f.setPixelSize(12);
                               p.setFont(f);
                               paint(p, QRectF(QPointF(0, 0), pixels));
                           },
                           newPage});
    }

    // Rows of cells, the first the header; numbers right-aligned.
    void table(const std::vector<QStringList>& rows, const std::vector<bool>& marked) {
        const QFont body = font(8), head = font(8, true);
        const QFontMetricsF metrics = measure(body), headMetrics = measure(head);
        const double rowHeight = metrics.height() + 3;
        std::vector<double> widths(rows.front().size(), 0);
        for (std::size_t r = 0; r < rows.size(); ++r)
            for (int c = 0; c < rows[r].size(); ++c)
                widths[c] =
                    std::max(widths[c], (r ? metrics : headMetrics).horizontalAdvance(rows[r][c]) + 12);
        for (std::size_t r = 0; r < rows.size(); ++r) {
            const QStringList row = rows[r];
            const bool mark = r < marked.size() && marked[r];
            blocks_.push_back(
                {rowHeight, [=](QPainter& p, QPointF at) {
                     double x = at.x();
                     double tableWidth = 0;
                     for (const double w : widths) tableWidth += w;
                     if (r == 0) p.fillRect(QRectF(at, QSizeF(tableWidth, rowHeight)), QColor(230, 230, 230));
                     p.setFont(r ? body : head);
                     p.setPen(mark ? QColor(176, 0, 0) : QColor(Qt::black));
                     for (int c = 0; c < row.size(); ++c) {
                         const Qt::Alignment align =
                             c == 0 && row.size() > 4 ? Qt::AlignLeft : Qt::AlignRight;
                         p.drawText(QRectF(x + 4, at.y(), widths[c] - 8, rowHeight), align | Qt::AlignVCenter,
                                    row[c]);
                         x += widths[c];
                     }
                     p.setPen(QPen(QColor(200, 200, 200), 0.5));
                     p.drawLine(QPointF(at.x(), at.y() + rowHeight), QPointF(x, at.y() + rowHeight));
                 }});
        }
    }

    void build() {
        text(QString::fromUtf8("Równanie nieliniowe f(x) = 0: bisekcja, metoda Newtona i regula falsi"), 15,
             true, 10);
        text(QString::fromUtf8("Zadanie"), 11, true, 4);
        if (record_.hasProblem()) {
            text(QString::fromUtf8("Funkcja: ") + (content_.functionCaption.isEmpty()
                                                       ? QString::fromUtf8(FunctionCaption(record_.f()))
                                                       : content_.functionCaption),
                 10);
            text(QStringLiteral("Parametr: p = %1").arg(record_.p()), 10);
            text(QString::fromUtf8("Przedział: [a; b] = [") + num(record_.a()) + list() + num(record_.b()) +
                     "]",
                 10);
            text(QString::fromUtf8("Dokładność: eps = ") + num(record_.eps()), 10, false, 6);
            if (EndsHaveSameSign(record_))
                text(QString::fromUtf8("Uwaga: ") + QString::fromStdString(SameSignNote(record_, separator_)),
                     9, false, 6, QColor(176, 0, 0));
        } else {
            text(QString::fromUtf8("Nie wykonano jeszcze żadnego polecenia."), 10);
        }
        if (record_.faulted())
            text(QString::fromUtf8("Polecenie przerwał błąd: ") + QString::fromStdString(record_.faultText()),
                 9, false, 6, QColor(176, 0, 0));

        // The plot of f as the main window shows it.
        const QList<QPointF> samples = content_.samples;
        const double a = record_.a(), b = record_.b();
        const char separator = separator_;
        picture(QSizeF(kFunctionChartWidth, kFunctionChartHeight),
                [samples, a, b, separator](QPainter& p, const QRectF&) {
                    const FunctionChart chart = CreateFunctionChart(separator);
                    const std::unique_ptr<QChartView> view(chart.view);
                    PlotSamples(chart, samples, a, b);
                    static_cast<QWidget*>(view.get())->render(&p, QPoint(), QRegion(), QWidget::DrawChildren);
                });

        text(QString::fromUtf8("Wyniki"), 11, true, 4);
        std::vector<QStringList> results = {{QString::fromUtf8("Metoda"), QString::fromUtf8("Miejsce zerowe"),
                                             QString::fromUtf8("Iteracje"), QString::fromUtf8("Residuum")}};
        for (int i = 0; i < 3; ++i) {
            const ReportResults::Row& row = content_.results.rows[static_cast<std::size_t>(i)];
            results.push_back({QString::fromUtf8(itertext::methodTitle(MethodOfRow(kResultRows[i]))),
                               row.root, row.iterations, row.residual});
        }
        resultsTable(results);

        // Each method's steps.
        bool first = true;
        for (std::size_t method = 0; method < record_.methodCount(); ++method) {
            methodTable(method, first);
            first = false;
        }

        picture(QSizeF(660, 380), [this](QPainter& p, const QRectF& area) {
            const ConvergencePlot plot(record_, separator_);
            plot.paint(p, area);
        });
        blocks_.push_back({0, [](QPainter&, QPointF) {}, true});
        text(QString::fromUtf8("Jedna iteracja każdej metody (pierwsza, na całym przedziale)"), 11, true, 4);
        for (std::size_t method = 0; method < record_.methodCount(); ++method) {
            if (record_.steps(method).empty()) continue;
            picture(QSizeF(660, 390), [this, method](QPainter& p, const QRectF& area) {
                StepPlot plot(record_, separator_);
                plot.setMethod(method);
                plot.setIteration(1);
                plot.setWholeInterval(true);
                plot.paint(p, area);
            });
        }
    }

    void resultsTable(const std::vector<QStringList>& rows) {
        const QFont body = font(9), head = font(9, true);
        const QFontMetricsF metrics = measure(body);
        const double rowHeight = metrics.height() + 5;
        // Each column as wide as its texts, the root's taking what is left.
        std::vector<double> widths(4, 0);
        for (const QStringList& row : rows)
            for (int c = 0; c < 4 && c < row.size(); ++c)
                widths[c] = std::max(widths[c], measure(head).horizontalAdvance(row[c]) + 12);
        widths[1] = std::max(widths[1], kWidth - widths[0] - widths[2] - widths[3]);
        for (std::size_t r = 0; r < rows.size(); ++r) {
            const QStringList row = rows[r];
            const QColor fill =
                r == 0 ? QColor(230, 230, 230)
                       : MethodFieldColour(MethodOfRow(kResultRows[r - 1])).lighter(r == 3 ? 100 : 160);
            blocks_.push_back({rowHeight, [=](QPainter& p, QPointF at) {
                                   double x = at.x();
                                   p.fillRect(QRectF(at, QSizeF(kWidth, rowHeight)), fill);
                                   p.setFont(r ? body : head);
                                   p.setPen(Qt::black);
                                   for (int c = 0; c < row.size(); ++c) {
                                       p.drawText(QRectF(x + 4, at.y(), widths[c] - 8, rowHeight),
                                                  Qt::AlignLeft | Qt::AlignVCenter, row[c]);
                                       x += widths[c];
                                   }
                                   p.setPen(QPen(QColor(160, 160, 160), 0.5));
                                   p.drawRect(QRectF(at, QSizeF(kWidth, rowHeight)));
                               }});
        }
        space(8);
    }

    void methodTable(std::size_t method, bool newPage) {
        const auto& steps = record_.steps(method);
        const QString title =
            QString::fromUtf8("Przebieg: ") + QString::fromUtf8(itertext::methodTitle(method));
        if (newPage) {
            blocks_.push_back({0, [](QPainter&, QPointF) {}, true});
            text(QString::fromUtf8("Przebieg iteracji"), 13, true, 8);
        }
        text(title, 11, true, 3);
        if (steps.empty()) {
            const bool faulted = record_.faulted() && record_.faultMethod() == method;
            text(faulted ? QString::fromUtf8("Obliczenia przerwał błąd przed pierwszą iteracją: ") +
                               QString::fromStdString(record_.faultText())
                 : record_.methodRan(method) ? QString::fromUtf8("Brak iteracji.")
                                             : QString::fromUtf8("Metoda nie była uruchomiona."),
                 9, false, 8, faulted ? QColor(176, 0, 0) : QColor(Qt::black));
            return;
        }
        const std::span<const itertext::Column> columns = itertext::columns(method);
        std::vector<QStringList> rows;
        std::vector<bool> marked = {false};
        QStringList head;
        for (const itertext::Column c : columns) head << QString::fromLatin1(itertext::columnTitle(c));
        rows.push_back(head);
        const auto add = [&](std::size_t i) {
            QStringList row;
            for (const itertext::Column c : columns)
                row << QString::fromStdString(itertext::cellText(steps[i], c, separator_));
            const bool outside = LeftInterval(record_, steps[i]);
            if (outside) row[1] += QStringLiteral(" *");
            rows.push_back(row);
            marked.push_back(outside);
        };
        const std::size_t n = steps.size();
        const std::size_t limit = kReportHeadRows + kReportTailRows;
        std::size_t skipped = 0;
        if (n <= limit + 1) {
            for (std::size_t i = 0; i < n; ++i) add(i);
        } else {
            for (std::size_t i = 0; i < kReportHeadRows; ++i) add(i);
            skipped = n - limit;
            QStringList gap;
            gap << QString::fromUtf8("…");
            for (std::size_t c = 1; c < columns.size(); ++c) gap << QString::fromUtf8("…");
            rows.push_back(gap);
            marked.push_back(false);
            for (std::size_t i = n - kReportTailRows; i < n; ++i) add(i);
        }
        table(rows, marked);
        QString note;
        if (skipped)
            note = QString::fromUtf8(
                       "Tabela skrócona: pominięto %1 wierszy (od %2 do %3), pokazano pierwsze %4 i "
                       "ostatnie %5 z %6 iteracji. ")
                       .arg(skipped)
                       .arg(kReportHeadRows + 1)
                       .arg(n - kReportTailRows)
                       .arg(kReportHeadRows)
                       .arg(kReportTailRows)
                       .arg(n);
        if (const std::size_t out = CountLeftInterval(record_, method))
            note += QString::fromUtf8("* x_n poza przedziałem [a; b] (%1 z %2 iteracji). ").arg(out).arg(n);
        if (record_.faulted() && record_.faultMethod() == method)
            note +=
                QString::fromUtf8("Obliczenia przerwał błąd: ") + QString::fromStdString(record_.faultText());
        if (!note.isEmpty()) text(note.trimmed(), 8, false, 2);
        space(10);
    }

    const IterationRecord& record_;
    char separator_;
    const ReportContent& content_;
    std::vector<Block> blocks_;
};

}  // namespace

QByteArray IterationReportPdf(const IterationRecord& record, char decimalSeparator,
                              const ReportContent& content) {
    return Report(record, decimalSeparator, content).pdf();
}

void SaveIterationReport(const IterationRecord& record, char decimalSeparator, const ReportContent& content,
                         const QString& fileName) {
    WriteFileSafely(fileName, IterationReportPdf(record, decimalSeparator, content));
}
