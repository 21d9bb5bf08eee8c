/*
 * Keeps a frame widget tracking its target. The constructor filters events on the target and on
 * each child widget present at that moment. Every focus, move, resize, show or hide event there
 * calls follow, which repositions the frame and shows it only while the focus is on the target or
 * inside it. paintEvent draws the highlight colour, replaced by black or white when it falls short
 * of 3:1 against the ground.
 */
#include "ui/access/focus_frame.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>

#include "ui/access/contrast.h"

FocusFrame::FocusFrame(QWidget* target, Place place)
    : QFocusFrame(place == Place::Outside ? target->parentWidget() : target), target_(target), place_(place) {
    setObjectName(target->objectName() + QStringLiteral("FocusFrame"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    target->installEventFilter(this);
    // The focus may sit on a part of the control (a chart's viewport).
    for (QWidget* part : target->findChildren<QWidget*>())
        if (part != this) part->installEventFilter(this);
    follow();
}

void FocusFrame::follow() {
    if (place_ == Place::Outside) {
        const int margin = 2 * kWidth;
        // The target's geometry is in its parent's coordinates, which the Outside frame shares.
        // The 4-pixel margin holds the 2-pixel line and a 2-pixel gap.
        setGeometry(target_->geometry().adjusted(-margin, -margin, margin, margin));
        stackUnder(target_);
    } else {
        setGeometry(target_->rect());
        raise();
    }
    const QWidget* focus = QApplication::focusWidget();
    setVisible(target_->isVisible() && focus && (focus == target_ || target_->isAncestorOf(focus)));
}

bool FocusFrame::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::FocusIn:
        case QEvent::FocusOut:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
            follow();
            break;
        default:
            break;
    }
    return QFocusFrame::eventFilter(watched, event);
}

void FocusFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Against what lies under the frame: the window colour of what it stands on.
    const QColor ground =
        (place_ == Place::Outside ? parentWidget() : target_)->palette().color(QPalette::Window);
    painter.setPen(QPen(readableOn(palette().color(QPalette::Highlight), ground, 3.0), kWidth));
    painter.setBrush(Qt::NoBrush);
    // Insetting by half the pen width keeps the whole 2-pixel line inside the widget instead of
    // half clipped.
    painter.drawRect(QRectF(rect()).adjusted(kWidth / 2.0, kWidth / 2.0, -kWidth / 2.0, -kWidth / 2.0));
}
