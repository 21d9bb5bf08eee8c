/*
 * Checks that a byte file name survives Qt's file-name encoding, and builds the quoted Polish
 * messages about it; PrintableFileName escapes bytes only in names that fail that check.
 */
#include "app/saved_file_text.h"

#include <QFile>

#include <cstdio>

#include "platform/file_errors.h"

std::optional<QString> FileNameText(const std::string& name) {
    const QString text = QFile::decodeName(name.c_str());
    // A name containing byte 0xFF decodes to U+FFFD, which encodes back as three other bytes, so
    // this comparison fails.
    if (QFile::encodeName(text) != QByteArray(name.c_str())) return std::nullopt;
    return text;
}

std::string PrintableFileName(const std::string& name) {
    if (FileNameText(name)) return '"' + name + '"';
    std::string out = "\"";
    for (const unsigned char c : name) {
        if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        }
    }
    return out + '"';
}

std::string BadFileNameText(const std::string& name) {
    return "nazwa pliku " + PrintableFileName(name) +
           " nie jest poprawnym tekstem w kodowaniu systemu (UTF-8)";
}

std::string FileErrorText(const FileError& error, const std::string& name) {
    // The dynamic type picks the verb: create for FileCreateError, write for any other FileError.
    const std::string what = dynamic_cast<const FileCreateError*>(&error) ? "nie można utworzyć pliku "
                                                                          : "nie można zapisać pliku ";
    const std::string reason = error.reason().isEmpty() ? std::string() : ": " + error.reason().toStdString();
    return what + PrintableFileName(name) + reason;
}
