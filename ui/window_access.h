#pragma once
// What a screen reader reads of the main window: a Polish name (with its
// diacritics, which the designed captions lack) and where it helps a
// description for every control, the labels tied to their fields, and
// the chart's description of what it shows.
#include <QString>

#include "solve/outcome_sentences.h"

class TFormularz;

void nameFormularzControls(TFormularz& window);

// The chart's description: the function with p, the interval, the range of
// the values plotted and the roots of the rows the last command wrote.
QString functionChartDescription(const TFormularz& window, const WrittenRows& rows);
