#pragma once
// The context menus of the main window's nine result fields: the fields'
// own items, then every item that windows hung on the main window from
// outside add here ("Przebieg iteracji...", "Porównanie metod..."), in one
// menu.
class QAction;
class TFormularz;

void addResultFieldMenuAction(TFormularz& window, QAction* action);
