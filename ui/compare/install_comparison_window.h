#pragma once
// Hangs the comparison window on the main window from outside: Ctrl+M in
// the main window and the item "Porównanie metod..." in the context menus
// of the chart and of the nine result fields open it with the main window's
// current problem (the chosen function as its typed form, p, a, b, eps) and
// run it at once.
#include <QObject>
#include <QPointer>

#include "ui/compare/comparison_window.h"

class QAction;
class TFormularz;

class ComparisonWindowHook : public QObject {
    Q_OBJECT
public:
    explicit ComparisonWindowHook(TFormularz& window);
    ~ComparisonWindowHook() override;

    // Created when first opened; nullptr before.
    ComparisonWindow* window() const { return window_; }
    QAction* openAction() const { return openAction_; }
    void open();

private:
    TFormularz& main_;
    QAction* openAction_;
    QPointer<ComparisonWindow> window_;
};

ComparisonWindowHook* installComparisonWindow(TFormularz& window);
