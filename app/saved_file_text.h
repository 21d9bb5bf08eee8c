#pragma once
// How rownania-plot names the file it is to write, and that file's errors,
// in its messages: Polish, with the system's reason, and the name as the
// user typed it, bytes that are no text included.
#include <QString>

#include <optional>
#include <string>

class FileError;

// The name as Qt's text, when its bytes are text in the system's encoding
// (UTF-8). Qt names files by text: other bytes would come out as another
// name, with U+FFFD in place of the bad bytes, so such a name is refused.
std::optional<QString> FileNameText(const std::string& name);

// The name in quotes, a byte that is not printable ASCII shown as \xHH
// unless the name is valid UTF-8.
std::string PrintableFileName(const std::string& name);

// "nazwa pliku "x\xff.svg" nie jest poprawnym tekstem w kodowaniu systemu
// (UTF-8)"
std::string BadFileNameText(const std::string& name);

// "nie można utworzyć pliku "x.svg": <reason>" for a file that cannot be
// created, "nie można zapisać pliku ..." for one that failed part way.
std::string FileErrorText(const FileError& error, const std::string& name);
