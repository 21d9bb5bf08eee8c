#pragma once
// The page layout of the PDF handouts (the iteration report and the
// comparison's): A4 with 2 cm margins, blocks of text, tables and pictures
// flowing down the pages. A heading stays with what follows it, a table
// breaks between rows with its header repeated on the next page, every page
// is numbered, and the document carries its title and language (Polish).
// Everything is text and vector drawing at 72 points to the inch.
#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QPainter;

QFont handoutFont(double points, bool bold = false);

// A table for the handout: a header and rows of cell texts. Columns in
// `leftColumns` are aligned left, the rest (numbers) right. A marked row is
// drawn in red; a row of one text (`note`) spans the whole table.
struct HandoutTable {
    QStringList header;
    struct Row {
        QStringList cells;
        bool marked = false;
        QColor shade;  // the row's background, when valid
        bool note = false;
    };
    std::vector<Row> rows;
    std::vector<int> leftColumns;
    // Columns whose texts may break into lines when the table is too wide;
    // before that the font shrinks, down to `smallestPoints`.
    std::vector<int> wrapColumns;
    double points = 8, smallestPoints = 8;
    // Kept on one page (where it fits on one) rather than broken.
    bool whole = false;
};

class HandoutLayout {
public:
    // The text's width and the height a page holds, in points.
    static constexpr double kPageWidth = 595.28, kPageHeight = 841.89, kMargin = 56.7;
    static constexpr double kWidth = kPageWidth - 2 * kMargin;
    static constexpr double kFooter = 24;
    static constexpr double kBodyHeight = kPageHeight - 2 * kMargin - kFooter;

    // A heading kept on the page of the block after it.
    void heading(const QString& text, double points, double gapAfter = 4);
    void paragraph(const QString& text, double points = 9.5, const QColor& colour = Qt::black,
                   double gapAfter = 3);
    // A paragraph in Qt's rich text (<b>, <i>, <sub>, <sup>).
    void richParagraph(const QString& html, double points = 9.5, double gapAfter = 3);
    void space(double height);
    // A picture `height` points tall across the text's width, painted with
    // a 9-point font into its rectangle.
    void picture(double height, std::function<void(QPainter&, const QRectF&)> paint);
    void table(const HandoutTable& table);
    // The block added last goes on the page of the block after it (a
    // paragraph that explains a picture stays with it).
    void keepWithNext();

    // The pages as PDF, with this title in the document's properties.
    QByteArray pdf(const QString& title) const;

private:
    struct Block {
        double height = 0;
        std::function<void(QPainter&, QPointF)> draw;
        int keepWithNext = 0;  // so many following blocks go on the same page
        int header = -1;       // the table header to repeat above it on a new page
    };
    struct Place {
        int page = 0;
        double y = 0;
        bool repeatHeader = false;
    };
    std::vector<Place> places() const;
    double need(std::size_t i) const;

    std::vector<Block> blocks_;
};
