/*
 * Adds a window-wide Shift+F10 shortcut that sends a keyboard-reason context-menu event to the
 * focused widget, at its centre, as the Menu key does.
 */
#include "ui/access/context_menu_key.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QShortcut>
#include <QWidget>

void installContextMenuKey(QWidget* window) {
    auto* shortcut = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), window);
    shortcut->setObjectName(QStringLiteral("ContextMenuKey"));
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, window, [window] {
        QWidget* focus = QApplication::focusWidget();
        // Does nothing without a focused widget, or when that widget belongs to another top-level
        // window.
        if (!focus || focus->window() != window) return;
        // Where the Menu key puts it: the middle of the control.
        const QPoint at = focus->rect().center();
        QContextMenuEvent event(QContextMenuEvent::Keyboard, at, focus->mapToGlobal(at));
        QApplication::sendEvent(focus, &event);
    });
}
