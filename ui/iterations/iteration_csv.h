#pragma once
// "Zapisz CSV...": the three iteration tables in one CSV file (UTF-8, a
// method column first), written like the chart export: to a temporary file
// beside the target that replaces it only once complete.
#include <QString>

class IterationRecord;

// Throws FileCreateError ("Cannot create file <name>") when the file cannot
// be created and std::runtime_error when a write fails; an earlier file of
// that name is then left as it was.
void SaveIterationCsv(const IterationRecord& record, char decimalSeparator, const QString& fileName);
