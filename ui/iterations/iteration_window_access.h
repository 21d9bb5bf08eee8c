#pragma once
// "Przebieg iteracji" for keyboard and screen reader: Tab leaves the
// tables, Ctrl+Tab / Ctrl+PageDown (and back with Shift or PageUp) change
// the page from anywhere in the window, Escape closes it, every control has
// a Polish name, the plots take the focus and say what they show, and the
// first size fits the screen's available area.
#include <QSize>
#include <QString>

#include "solve/solve_view.h"

class IterationRecord;
class IterationWindow;
class QScreen;

void MakeIterationWindowAccessible(IterationWindow& window);

// The plots' descriptions, after a command and after another step is chosen.
void DescribeIterationPlots(IterationWindow& window, const IterationRecord& record, char decimalSeparator);

// The window's first size: `wanted`, made smaller where the screen's
// available area (less room for the frame) is smaller.
QSize FirstWindowSize(QSize wanted, const QScreen* screen);

// What the convergence plot shows, in words.
QString ConvergenceDescription(const IterationRecord& record, char decimalSeparator);
// What the step plot shows of iteration k of a method, in words.
QString StepDescription(const IterationRecord& record, ResultRow method, int k, char decimalSeparator);
