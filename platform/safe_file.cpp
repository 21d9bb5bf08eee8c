#include "platform/safe_file.h"

#include "platform/file_errors.h"

#include <QSaveFile>

#include <cerrno>
#include <csignal>
#include <stdexcept>

void WriteFileSafely(const QString& fileName, const QByteArray& bytes) {
    QSaveFile file(fileName);
    // Only when the temporary file beside the target is refused for want of
    // permission; everywhere else the safe path holds.
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly)) throw FileCreateError(fileName);
    // commit() of Qt 6.4 misses a write that fails while its buffer is
    // flushed (a disk that fills up part way): flush first and check. Such
    // a short write also leaves Qt without the system's reason, so it is
    // taken from errno.
    errno = 0;
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const QString reason = errno != 0 ? qt_error_string(errno) : file.errorString();
        file.cancelWriting();
        file.commit();  // removes the temporary file
        throw std::runtime_error(("Cannot write file " + fileName + ": " + reason).toStdString());
    }
    if (!file.commit())
        throw std::runtime_error(("Cannot write file " + fileName + ": " + file.errorString()).toStdString());
}

void IgnoreFileSizeLimitSignal() {
#ifdef SIGXFSZ
    std::signal(SIGXFSZ, SIG_IGN);
#endif
}
