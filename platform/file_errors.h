#pragma once
// The file errors the program reports through its exception report.
#include <QString>

#include <stdexcept>

// A file that cannot be created (bad path, no access, held open elsewhere).
// The message names the file as it was given.
class FileCreateError : public std::runtime_error {
public:
    explicit FileCreateError(const QString& fileName)
        : std::runtime_error("Cannot create file " + fileName.toStdString()), fileName_(fileName) {}

    const QString& fileName() const { return fileName_; }

private:
    QString fileName_;
};
