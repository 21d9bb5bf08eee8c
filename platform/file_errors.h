#pragma once
// The file errors the program reports through its exception report.
#include <QString>

#include <stdexcept>

// A file that cannot be created (bad path, no access, held open elsewhere).
// The message names the file as it was given; the system's reason, when
// there is one, is kept apart for reports in other words than the
// message's (rownania-cli speaks Polish).
class FileCreateError : public std::runtime_error {
public:
    explicit FileCreateError(const QString& fileName, const QString& reason = {})
        : std::runtime_error("Cannot create file " + fileName.toStdString()),
          fileName_(fileName),
          reason_(reason) {}

    const QString& fileName() const { return fileName_; }
    const QString& reason() const { return reason_; }

private:
    QString fileName_;
    QString reason_;
};

// A file that was created but could not be written whole (a full disk, a
// file-size limit): "Cannot write file <name>: <the system's reason>".
class FileWriteError : public std::runtime_error {
public:
    FileWriteError(const QString& fileName, const QString& reason)
        : std::runtime_error(("Cannot write file " + fileName + ": " + reason).toStdString()),
          fileName_(fileName),
          reason_(reason) {}

    const QString& fileName() const { return fileName_; }
    const QString& reason() const { return reason_; }

private:
    QString fileName_;
    QString reason_;
};
