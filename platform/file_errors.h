#pragma once
// The file errors the program reports through its exception report.
#include <QString>

#include <stdexcept>
#include <string>

// What every file error carries besides its message: the file's name as it
// was given and the system's reason, when there is one, kept apart for
// reports in other words than the message's (rownania-cli speaks Polish).
class FileError : public std::runtime_error {
public:
    const QString& fileName() const { return fileName_; }
    const QString& reason() const { return reason_; }

protected:
    FileError(const std::string& message, const QString& fileName, const QString& reason)
        : std::runtime_error(message), fileName_(fileName), reason_(reason) {}

private:
    QString fileName_;
    QString reason_;
};

// A file that cannot be created (bad path, no access, held open elsewhere):
// "Cannot create file <name>", the reason only beside the message.
class FileCreateError : public FileError {
public:
    explicit FileCreateError(const QString& fileName, const QString& reason = {})
        : FileError("Cannot create file " + fileName.toStdString(), fileName, reason) {}
};

// A file that was created but could not be written whole (a full disk, a
// file-size limit): "Cannot write file <name>: <the system's reason>".
class FileWriteError : public FileError {
public:
    FileWriteError(const QString& fileName, const QString& reason)
        : FileError(("Cannot write file " + fileName + ": " + reason).toStdString(), fileName, reason) {}
};
