#pragma once
// "Porównanie metod" for keyboard and screen reader: the plots say what they
// show and show where the keyboard focus is; the typed function's field, the
// pages and the splitters have Polish names; the first size fits the
// screen. (The window and its plots take
// their roles where they are made, before anything asks for them.)
class ComparisonWindow;

void makeComparisonWindowAccessible(ComparisonWindow& window);

// The plots' descriptions, after every run shown.
void describeComparisonPlots(ComparisonWindow& window);
