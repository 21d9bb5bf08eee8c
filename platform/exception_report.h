#pragma once
// The application's exception report and the math library's error box.
#include <exception>
#include <string>

// The executable's file name without its folder: "/opt/bin/rownania" →
// "rownania".
std::string ExecutableFileName(const std::string& executablePath);

// The application's title: the executable's file name without its folder,
// cut at its first ".", the first character kept and every later one in
// lower case ("ROWNANIA.EXE" → "Rownania").
std::string ApplicationTitle(const std::string& executablePath);

// The report's text: the message, with a "." appended when the message is
// not empty and its last character sorts after "." (so a message ending in
// ")" or "." stays as it is). Inline and free of Qt, so that the companion
// program can show its faults the same way without the widget library.
inline std::string ExceptionReportText(const std::string& message) {
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') return message + ".";
    return message;
}

// The message an exception carries: what() of a std::exception, an empty
// text for anything else; for memory that ran out (std::bad_alloc, whose
// what() is the runtime's English), the program's own words.
std::string ExceptionMessage(std::exception_ptr exception);

// The report's message when memory ran out.
inline constexpr const char* kOutOfMemoryMessage = "Za mało pamięci, polecenie przerwane";

// The report: a modal error box, the application's title as its title and
// the report text of the exception's message as its text.
void ShowExceptionReport(std::exception_ptr exception);

// The math library's error box (e.g. "exp: OVERFLOW error"), titled with the
// executable's file name; installed with mathlib::setErrorReporter. Within
// one user event (a command, with a nested run it starts) the same text is
// shown once; the later reports of that event pass silently.
void ShowMathLibraryReport(const std::string& text);
