#include "iteration_csv.h"

#include <QByteArray>
#include <string>

#include "iteration_text.h"
#include "safe_file.h"

void SaveIterationCsv(const IterationRecord& record, char decimalSeparator, const QString& fileName) {
    const std::string text = itertext::csv(record, decimalSeparator);
    WriteFileSafely(fileName, QByteArray::fromStdString(text));
}
