#include "ui/glyphs.h"

#include <QPainter>
#include <QPolygon>

namespace {

// Colours of the 16-colour palette the pictures keep to.
const QColor kBlack(0, 0, 0);
const QColor kWhite(255, 255, 255);
const QColor kRed(255, 0, 0);
const QColor kMaroon(128, 0, 0);
const QColor kCyan(0, 255, 255);
const QColor kGray(128, 128, 128);

QPixmap blank(int size, const QColor& ground) {
    QPixmap pixmap(size, size);
    pixmap.fill(ground);
    return pixmap;
}

// The arrow picture in the given colours; `offset` shifts the whole drawing.
void drawArrow(QPainter& painter, const QColor& line, const QColor& from, const QColor& to, int offset) {
    painter.translate(offset, offset);
    painter.setPen(line);
    painter.setBrush(from);
    painter.drawRect(0, 0, 4, 4);  // 5 × 5 square at the top left
    painter.setBrush(to);
    painter.drawRect(11, 11, 4, 4);  // 5 × 5 square at the bottom right
    painter.drawLine(5, 5, 9, 9);    // the shaft
    painter.setBrush(line);
    painter.drawPolygon(QPolygon({QPoint(10, 10), QPoint(6, 10), QPoint(10, 6)}));  // the head
    painter.translate(-offset, -offset);
}

}  // namespace

QPixmap ballGridGlyph() {
    QPixmap pixmap = blank(32, kWhite);
    QPainter painter(&pixmap);
    painter.setPen(kBlack);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(0, 0, 31, 31);  // the frame
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const int left = 2 + column * 10;
            const int top = 2 + row * 10;
            painter.setPen(kMaroon);
            painter.setBrush(kRed);
            painter.drawEllipse(left, top, 7, 7);  // an 8 × 8 ball
            painter.setPen(kWhite);
            painter.drawPoint(left + 2, top + 2);  // its shine
        }
    }
    return pixmap;
}

QPixmap arrowGlyph() {
    QPixmap pixmap = blank(16, Qt::transparent);
    QPainter painter(&pixmap);
    drawArrow(painter, kBlack, kCyan, kRed, 0);
    return pixmap;
}

QPixmap arrowGlyphDisabled() {
    // Embossed grey: a white copy one pixel down and right under a grey one.
    QPixmap pixmap = blank(16, Qt::transparent);
    QPainter painter(&pixmap);
    drawArrow(painter, kWhite, kWhite, kWhite, 1);
    drawArrow(painter, kGray, kGray, kGray, 0);
    return pixmap;
}

QIcon ballGridIcon() { return QIcon(ballGridGlyph()); }

QIcon arrowIcon() {
    QIcon icon(arrowGlyph());
    icon.addPixmap(arrowGlyphDisabled(), QIcon::Disabled);
    return icon;
}
