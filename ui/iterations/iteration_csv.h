#pragma once
// "Zapisz CSV...": the three iteration tables in one CSV file (UTF-8, a
// method column first), written like every save of the program (see
// safe_file.h): beside the target, replacing it only once complete.
#include <QString>

class IterationRecord;

// Throws FileCreateError ("Cannot create file <name>") when the file cannot
// be created and std::runtime_error when a write fails; an earlier file of
// that name is then left as it was.
void saveIterationCsv(const IterationRecord& record, char decimalSeparator, const QString& fileName);
