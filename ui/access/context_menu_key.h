#pragma once
// Shift+F10 opens the context menu of the focused control, as the Menu key
// does: every keyboard has the one, not every keyboard the other.
class QWidget;

void installContextMenuKey(QWidget* window);
