#pragma once
// Roles a screen reader sees for widgets whose Qt class says too little:
// a top-level QWidget is a window, not a filler; a chart view is a chart; the
// announcer is a notification.
#include <QAccessible>

class QWidget;

// Before the widget's accessible interface is first asked for (in its
// window's construction).
void setAccessibleRole(QWidget* widget, QAccessible::Role role);
