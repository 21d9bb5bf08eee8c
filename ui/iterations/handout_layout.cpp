/*
 * Builds the PDF handouts in two passes. Each call such as heading, paragraph, table or picture
 * measures its content at 72 dots per inch and appends a Block holding that height and a drawing
 * closure. places() then walks the blocks to assign each one a page and a y position, keeping
 * chained blocks together and repeating table headers. pdf() replays the closures onto a
 * QPdfWriter set to the same 72-dpi A4 page and adds page-number footers. Heights are fixed when a
 * block is added, so measuring and drawing must use the same fonts and widths.
 */
#include "ui/iterations/handout_layout.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>
#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

namespace {

// The lowest y a block may reach: 841.89 - 56.7 - 24 = 761.19 points.
constexpr double kBodyBottom = HandoutLayout::kPageHeight - HandoutLayout::kMargin - HandoutLayout::kFooter;

// Text measured as the page draws it, at 72 dots (points) to the inch,
// not at the screen's resolution.
QFontMetricsF measure(const QFont& f) {
    // A single 1x1 image, made once and shared by every call, whose resolution is 72 / 0.0254 ≈
    // 2835 dots per metre, the page's 72 per inch.
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        const int dotsPerMetre = static_cast<int>(std::lround(72 / 0.0254));
        image.setDotsPerMeterX(dotsPerMetre);
        image.setDotsPerMeterY(dotsPerMetre);
        return image;
    }();
    return QFontMetricsF(f, &device);
}

QString xmlEscaped(const QString& text) { return text.toHtmlEscaped(); }

// The document's metadata in XMP: its title and its language, Polish.
QByteArray xmp(const QString& title) {
    // The escaped title fills both %1 places, so a title containing & or < does not break the XML.
    return QStringLiteral(
               "<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?>\n"
               "<x:xmpmeta xmlns:x='adobe:ns:meta/'>\n"
               "<rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>\n"
               "<rdf:Description rdf:about='' xmlns:dc='http://purl.org/dc/elements/1.1/' "
               "xmlns:pdf='http://ns.adobe.com/pdf/1.3/' xmlns:xmp='http://ns.adobe.com/xap/1.0/'>\n"
               "<dc:title><rdf:Alt><rdf:li xml:lang='x-default'>%1</rdf:li>"
               "<rdf:li xml:lang='pl'>%1</rdf:li></rdf:Alt></dc:title>\n"
               "<dc:language><rdf:Bag><rdf:li>pl</rdf:li></rdf:Bag></dc:language>\n"
               "<dc:format>application/pdf</dc:format>\n"
               "<xmp:CreatorTool>rownania</xmp:CreatorTool>\n"
               "</rdf:Description>\n"
               "</rdf:RDF>\n"
               "</x:xmpmeta>\n"
               "<?xpacket end='w'?>\n")
        .arg(xmlEscaped(title))
        .toUtf8();
}

// `page` counts from zero and is printed one higher. The text sits in the bottom margin, 6 points
// below the body's lower edge.
void footer(QPainter& painter, int page, int pages) {
    painter.save();
    painter.setFont(handoutFont(8));
    painter.setPen(Qt::black);
    painter.drawText(QRectF(HandoutLayout::kMargin, HandoutLayout::kPageHeight - HandoutLayout::kMargin + 6,
                            HandoutLayout::kWidth, 14),
                     Qt::AlignCenter, QStringLiteral("Strona %1 z %2").arg(page + 1).arg(pages));
    painter.restore();
}

}  // namespace

QFont handoutFont(double points, bool bold) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSizeF(points);
    f.setBold(bold);
    // Without ligatures ("ff", "fl"), so that the text copied or searched
    // in the PDF reads as written.
    f.setStyleStrategy(QFont::PreferNoShaping);
    return f;
}

// paragraph supplies the block and its measured height. Only its drawing is replaced by a bold
// one, and the gap is subtracted to get back the text's own height.
void HandoutLayout::heading(const QString& text, double points, double gapAfter) {
    paragraph(text, points, Qt::black, gapAfter);
    blocks_.back().keepWithNext = 1;
    const QFont f = handoutFont(points, true);
    const double height = blocks_.back().height - gapAfter;
    blocks_.back().draw = [=](QPainter& p, QPointF at) {
        p.setFont(f);
        p.setPen(Qt::black);
        p.drawText(QRectF(at, QSizeF(kWidth, height)), Qt::TextWordWrap, text);
    };
}

// The measured text is wrapped at the text width inside a box tall enough not to cut it off. The
// block's height adds the gap below, but the text is drawn only within the text's own height.
void HandoutLayout::paragraph(const QString& text, double points, const QColor& colour, double gapAfter) {
    const QFont f = handoutFont(points);
    const QRectF bounds = measure(f).boundingRect(QRectF(0, 0, kWidth, 10000), Qt::TextWordWrap, text);
    const double height = bounds.height();
    blocks_.push_back({height + gapAfter, [=](QPainter& p, QPointF at) {
                           p.setFont(f);
                           p.setPen(colour);
                           p.drawText(QRectF(at, QSizeF(kWidth, height)), Qt::TextWordWrap, text);
                       }});
}

// A block that draws nothing and only moves the following blocks down.
void HandoutLayout::space(double height) {
    blocks_.push_back({height, [](QPainter&, QPointF) {}});
}

// The block holds 8 points below the picture, so the next block does not touch it.
void HandoutLayout::picture(double height, std::function<void(QPainter&, const QRectF&)> paint) {
    blocks_.push_back({height + 8, [=](QPainter& p, QPointF at) {
                           p.setFont(handoutFont(9));
                           paint(p, QRectF(at, QSizeF(kWidth, height)));
                       }});
}

// The QTextDocument cannot be copied, so it is held by a shared pointer and every copy of the
// closure uses the same document. The translate is undone by the save and restore that pdf puts
// around each draw.
void HandoutLayout::richParagraph(const QString& html, double points, double gapAfter) {
    auto document = std::make_shared<QTextDocument>();
    document->setDocumentMargin(0);
    document->setDefaultFont(handoutFont(points));
    document->setHtml(html);
    document->setTextWidth(kWidth);
    const double height = document->size().height();
    blocks_.push_back({height + gapAfter, [document](QPainter& p, QPointF at) {
                           p.translate(at);
                           document->drawContents(&p);
                       }});
}

// Fits the table to the text's width by shrinking the font and then wrapping columns, and adds one
// block for the header and one for each row. Each row block refers back to the header so that it
// can be repeated on a new page.
void HandoutLayout::table(const HandoutTable& t) {
    const int columns = static_cast<int>(t.header.size());
    const auto in = [](const std::vector<int>& list, int c) {
        return std::find(list.begin(), list.end(), c) != list.end();
    };
    constexpr double kPad = 8;
    // Each column as wide as its widest text; a wrapping column at least its
    // longest word. The font shrinks until the unbreakable columns fit.
    double points = t.points;
    std::vector<double> widths, least;
    double total = 0, leastTotal = 0;
    // The font shrinks by 0.5 points per pass. It stops when the columns' least widths fit, or
    // when the next step would go below smallestPoints; with points and smallestPoints both at 8
    // there is only one pass.
    for (;; points -= 0.5) {
        const QFontMetricsF metrics = measure(handoutFont(points)), head = measure(handoutFont(points, true));
        widths.assign(static_cast<std::size_t>(columns), 0);
        least.assign(static_cast<std::size_t>(columns), 0);
        // `widths` holds a cell's unbroken width. `least` holds its longest word for a wrapping
        // column, or the whole text for any other column, since other columns never break. Both
        // include the padding.
        const auto widen = [&](int c, const QString& text, const QFontMetricsF& m) {
            widths[c] = std::max(widths[c], m.horizontalAdvance(text) + kPad);
            double word = 0;
            for (const QString& w : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                word = std::max(word, m.horizontalAdvance(w));
            least[c] = std::max(least[c], (in(t.wrapColumns, c) ? word : m.horizontalAdvance(text)) + kPad);
        };
        // A header may always break at its spaces, so both widths of its column start at its
        // longest bold word.
        for (int c = 0; c < columns; ++c) {
            widths[c] = least[c] = 0;
            for (const QString& w : t.header[c].split(QLatin1Char(' '), Qt::SkipEmptyParts))
                least[c] = widths[c] = std::max(widths[c], head.horizontalAdvance(w) + kPad);
        }
        // A note spans the whole table, so it does not set any column's width.
        for (const HandoutTable::Row& row : t.rows)
            if (!row.note)
                for (int c = 0; c < columns && c < row.cells.size(); ++c) widen(c, row.cells[c], metrics);
        total = leastTotal = 0;
        for (int c = 0; c < columns; ++c) total += widths[c], leastTotal += least[c];
        if (leastTotal <= kWidth || points - 0.5 < t.smallestPoints) break;
    }
    // For example, with total 500 and kWidth ≈ 481.9, a slack of 60 gives cut ≈ 0.30, and each
    // column gives up 30% of its width beyond `least`. The cut is capped at 1, so no column goes
    // below its least width. With no slack the table stays wider than the text.
    if (total > kWidth) {
        // The wrapping columns give up what is too much, in proportion.
        double slack = 0;
        for (int c = 0; c < columns; ++c) slack += widths[c] - least[c];
        const double cut = std::min(1.0, slack > 0 ? (total - kWidth) / slack : 0);
        for (int c = 0; c < columns; ++c) widths[c] -= (widths[c] - least[c]) * cut;
    } else if (total < kWidth * 0.7) {
        // A narrow table is spread to most of the text's width.
        for (double& w : widths) w *= kWidth * 0.7 / total;
    }
    // Totalled again, because the widths were just changed.
    total = 0;
    for (const double w : widths) total += w;
    const QFont body = handoutFont(points), head = handoutFont(points, true);
    const QFontMetricsF bodyMetrics = measure(body), headMetrics = measure(head);
    // A row is as tall as its tallest wrapped cell, at least one line, plus 3 points.
    const auto heightOf = [&](const QStringList& cells, const QFontMetricsF& m) {
        double h = m.height();
        for (int c = 0; c < columns && c < cells.size(); ++c)
            h = std::max(
                h, m.boundingRect(QRectF(0, 0, widths[c] - kPad, 1000), Qt::TextWordWrap, cells[c]).height());
        return h + 3;
    };
    // Captured by copy, so each drawing uses the widths as they are final here. Each cell is inset
    // by half the padding on either side.
    const auto drawCells = [=](QPainter& p, QPointF at, const QStringList& cells, double height) {
        double x = at.x();
        for (int c = 0; c < columns && c < cells.size(); ++c) {
            const Qt::Alignment align = in(t.leftColumns, c) ? Qt::AlignLeft : Qt::AlignRight;
            p.drawText(QRectF(x + kPad / 2, at.y(), widths[c] - kPad, height),
                       align | Qt::AlignVCenter | Qt::TextWordWrap, cells[c]);
            x += widths[c];
        }
    };
    // The header's index is taken before it is pushed, so it is the index the row blocks point
    // back to.
    const int headerIndex = static_cast<int>(blocks_.size());
    const QStringList header = t.header;
    const double headHeight = heightOf(header, headMetrics);
    blocks_.push_back({headHeight,
                       [=](QPainter& p, QPointF at) {
                           p.fillRect(QRectF(at, QSizeF(total, headHeight)), QColor(225, 225, 225));
                           p.setFont(head);
                           p.setPen(Qt::black);
                           drawCells(p, at, header, headHeight);
                           p.setPen(QPen(QColor(120, 120, 120), 0.6));
                           p.drawLine(QPointF(at.x(), at.y() + headHeight),
                                      QPointF(at.x() + total, at.y() + headHeight));
                       },
                       t.whole ? std::max(2, static_cast<int>(t.rows.size())) : 2});
    for (const HandoutTable::Row& row : t.rows) {
        // A note's height is a single line plus 3 points, so its text is not wrapped.
        const double height = row.note ? bodyMetrics.height() + 3 : heightOf(row.cells, bodyMetrics);
        blocks_.push_back({height,
                           [=](QPainter& p, QPointF at) {
                               if (row.shade.isValid())
                                   p.fillRect(QRectF(at, QSizeF(total, height)), row.shade);
                               p.setFont(body);
                               p.setPen(row.marked ? QColor(176, 0, 0) : QColor(Qt::black));
                               if (row.note)
                                   p.drawText(QRectF(at.x() + kPad / 2, at.y(), total - kPad, height),
                                              Qt::AlignLeft | Qt::AlignVCenter, row.cells.value(0));
                               else
                                   drawCells(p, at, row.cells, height);
                               p.setPen(QPen(QColor(200, 200, 200), 0.5));
                               p.drawLine(QPointF(at.x(), at.y() + height),
                                          QPointF(at.x() + total, at.y() + height));
                           },
                           0, headerIndex});
    }
    // An 8-point gap after the table.
    space(8);
}

void HandoutLayout::keepWithNext() {
    // Raises the count only to 1, so a larger count already set, such as a table header's, is
    // kept.
    if (!blocks_.empty()) blocks_.back().keepWithNext = std::max(blocks_.back().keepWithNext, 1);
}

// The space a block needs: its own height, the heights of the blocks it keeps with, and for the
// last of those its own need, so chains follow on. For example, a heading kept with a paragraph
// that is itself kept with a picture needs all three heights.
double HandoutLayout::need(std::size_t i) const {
    double height = blocks_[i].height;
    std::size_t next = i + 1;
    for (int k = 0; k < blocks_[i].keepWithNext && next < blocks_.size(); ++k, ++next)
        height += k + 1 == blocks_[i].keepWithNext ? need(next) : blocks_[next].height;
    return height;
}

std::vector<HandoutLayout::Place> HandoutLayout::places() const {
    std::vector<Place> result;
    int page = 0;
    double y = kMargin;
    for (std::size_t i = 0; i < blocks_.size(); ++i) {
        const Block& b = blocks_[i];
        Place place;
        // A new page starts only below the top of a page, so a block taller than the body is
        // placed at the top and runs over instead of breaking forever. The need is capped at a
        // full body, so an overlong chain still begins at the top of a page.
        if (y > kMargin && y + std::min(need(i), kBodyHeight) > kBodyBottom) {
            ++page;
            y = kMargin;
            if (b.header >= 0) {
                place.repeatHeader = true;
                // Room is left for the repeated header, which pdf draws directly above the block.
                y += blocks_[static_cast<std::size_t>(b.header)].height;
            }
        }
        place.page = page;
        place.y = y;
        result.push_back(place);
        y += b.height;
    }
    return result;
}

QByteArray HandoutLayout::pdf(const QString& title) const {
    const std::vector<Place> where = places();
    // With no blocks there is still one page, which holds only its footer.
    const int pages = where.empty() ? 1 : where.back().page + 1;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The writer and the painter end inside this scope, before `bytes` is returned.
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        // At 72 dots per inch, painter units are points, the same as the measurements made by
        // measure.
        writer.setResolution(72);
        writer.setPageLayout(
            QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(), QPageLayout::Point));
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("rownania"));
        writer.setDocumentXmpMetadata(xmp(title));
        QPainter painter;
        // If the painter cannot start on the writer, nothing is drawn and an exception is thrown.
        if (!painter.begin(&writer)) throw std::runtime_error("Cannot draw the handout");
        int drawn = 0;
        for (std::size_t i = 0; i < blocks_.size(); ++i) {
            // Each page gets its footer just before the writer moves to the next one.
            while (drawn < where[i].page) {
                footer(painter, drawn, pages);
                writer.newPage();
                ++drawn;
            }
            if (where[i].repeatHeader) {
                const Block& header = blocks_[static_cast<std::size_t>(blocks_[i].header)];
                // Each closure sets its own font and pen, and some translate the painter, so every
                // draw is wrapped in save and restore.
                painter.save();
                header.draw(painter, QPointF(kMargin, where[i].y - header.height));
                painter.restore();
            }
            painter.save();
            blocks_[i].draw(painter, QPointF(kMargin, where[i].y));
            painter.restore();
        }
        // The last page's footer, since no newPage follows it.
        footer(painter, drawn, pages);
        painter.end();
    }
    return bytes;
}
