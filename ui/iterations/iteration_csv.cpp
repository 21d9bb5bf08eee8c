#include "iteration_csv.h"

#include <QSaveFile>
#include <cerrno>
#include <stdexcept>
#include <string>

#include "file_errors.h"
#include "iteration_text.h"

void SaveIterationCsv(const IterationRecord& record, char decimalSeparator, const QString& fileName) {
    const std::string text = itertext::csv(record, decimalSeparator);
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) throw FileCreateError(fileName);
    // As the chart export: a write that fails while the buffer is flushed is
    // caught by flushing first, and its reason is taken from errno.
    errno = 0;
    const auto size = static_cast<qint64>(text.size());
    if (file.write(text.data(), size) != size || !file.flush()) {
        const QString reason = errno != 0 ? qt_error_string(errno) : file.errorString();
        file.cancelWriting();
        file.commit();
        throw std::runtime_error(("Cannot write file " + fileName + ": " + reason).toStdString());
    }
    if (!file.commit())
        throw std::runtime_error(("Cannot write file " + fileName + ": " + file.errorString()).toStdString());
}
