/*
 * Paints the label's text cut to its contents width with a trailing ellipsis, and shows the whole
 * text as a tooltip only while it is cut. The size hints never grow with the text.
 */
#include "ui/compare/elided_label.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

namespace {

// The width a label asks for: some forty characters, whatever it holds.
constexpr int kHintCharacters = 40;

}  // namespace

QSize ElidedLabel::sizeHint() const {
    // Width is forty average characters whatever the text; height comes from QLabel, so one line.
    return {fontMetrics().averageCharWidth() * kHintCharacters, QLabel::minimumSizeHint().height()};
}

// A zero minimum width lets a layout squeeze the label rather than widen the window.
QSize ElidedLabel::minimumSizeHint() const { return {0, QLabel::minimumSizeHint().height()}; }

bool ElidedLabel::elided() const { return fontMetrics().horizontalAdvance(text()) > contentsRect().width(); }

void ElidedLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect room = contentsRect();
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, room.width());
    style()->drawItemText(&painter, room, QStyle::visualAlignment(layoutDirection(), alignment()), palette(),
                          isEnabled(), shown, foregroundRole());
}

bool ElidedLabel::event(QEvent* event) {
    // Applies only when no tooltip was set explicitly. Returning true consumes the event, so an
    // uncut label shows nothing and hides any tooltip left open.
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty()) {
        auto* help = static_cast<QHelpEvent*>(event);
        if (elided())
            QToolTip::showText(help->globalPos(), text(), this);
        else
            QToolTip::hideText();
        return true;
    }
    return QLabel::event(event);
}
