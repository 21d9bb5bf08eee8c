/*
 * Renders the record as CSV text with the chosen decimal separator and passes the bytes to
 * WriteFileSafely in one call.
 */
#include "ui/iterations/iteration_csv.h"

#include <QByteArray>
#include <string>

#include "platform/safe_file.h"
#include "solve/iteration_text.h"

void saveIterationCsv(const IterationRecord& record, char decimalSeparator, const QString& fileName) {
    const std::string text = itertext::csv(record, decimalSeparator);
    WriteFileSafely(fileName, QByteArray::fromStdString(text));
}
