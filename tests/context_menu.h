#pragma once
// A widget's own context menu as a user opens it, on the widget's signal
// for a custom menu: the texts of its items, in order, and the item named
// chosen (none when no item has that text).
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPoint>
#include <QStringList>
#include <QTimer>
#include <QWidget>

inline QStringList chooseFromContextMenu(QWidget* widget, const QString& item) {
    QStringList seen;
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        for (QAction* a : menu->actions()) seen << a->text();
        for (QAction* a : menu->actions())
            if (a->text() == item) a->trigger();
        menu->close();
    });
    emit widget->customContextMenuRequested(QPoint(5, 5));
    return seen;
}
