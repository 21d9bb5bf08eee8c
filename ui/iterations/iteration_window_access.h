#pragma once
// "Przebieg iteracji" for keyboard and screen reader: Tab leaves the
// tables, Ctrl+Tab / Ctrl+PageDown (and back with Shift or PageUp) change
// the page from anywhere in the window, Escape closes it, every control has
// a Polish name, the plots take the focus and say what they show, and the
// first size fits the screen's available area.
#include <QSize>
#include <QString>

#include <cstddef>

class IterationRecord;
class IterationWindow;
class QScreen;

void makeIterationWindowAccessible(IterationWindow& window);

// The plots' descriptions, after a command and after another step is chosen.
void describeIterationPlots(IterationWindow& window, const IterationRecord& record, char decimalSeparator);

// The window's first size: `wanted`, made smaller where the screen's
// available area (less room for the frame) is smaller.
QSize firstWindowSize(QSize wanted, const QScreen* screen);

// What the convergence plot shows, in words.
QString convergenceDescription(const IterationRecord& record, char decimalSeparator);
// What the step plot shows of iteration k of a method, in words.
QString stepDescription(const IterationRecord& record, std::size_t method, int k, char decimalSeparator);
