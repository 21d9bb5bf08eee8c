#pragma once
// Hangs the iteration window on the main window from outside: Ctrl+I in the
// main window and the item "Przebieg iteracji..." in the context menus of
// the chart and of the nine result fields open it; the solve command fills
// the record it shows.
#include <QObject>
#include <QPointer>

#include "solve/iteration_record.h"
#include "ui/iterations/iteration_window.h"

class QAction;
class TFormularz;

class IterationWindowHook : public QObject {
    Q_OBJECT
public:
    // A child of the main window, living as long as it: the main window's
    // solve command keeps a pointer to the record.
    explicit IterationWindowHook(TFormularz& window);
    ~IterationWindowHook() override;

    const IterationRecord& record() const { return record_; }
    // Created when first opened; nullptr before.
    IterationWindow* window() const { return window_; }
    QAction* openAction() const { return openAction_; }
    void open();

private:
    void commandEnded();

    TFormularz& main_;
    IterationRecord record_;
    QAction* openAction_;
    QPointer<IterationWindow> window_;
};

IterationWindowHook* installIterationWindow(TFormularz& window);
