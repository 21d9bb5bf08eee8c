#include "platform/exception_report.h"

#include <QCoreApplication>
#include <QString>

#include <new>

#include "platform/event_boundary.h"
#include "platform/message_box.h"

namespace {

std::string executablePath() { return QCoreApplication::applicationFilePath().toStdString(); }

}  // namespace

std::string ExecutableFileName(const std::string& executablePath) {
    const auto slash = executablePath.find_last_of('/');
    return slash == std::string::npos ? executablePath : executablePath.substr(slash + 1);
}

std::string ApplicationTitle(const std::string& executablePath) {
    const QString name = QString::fromStdString(ExecutableFileName(executablePath));
    const QString base = name.left(name.indexOf(u'.'));  // indexOf gives -1: the whole name
    if (base.isEmpty()) return {};
    // Whole characters, so that a Polish letter is lowered as one.
    const qsizetype firstLength = base.at(0).isHighSurrogate() && base.size() > 1 ? 2 : 1;
    return (base.left(firstLength) + base.mid(firstLength).toLower()).toStdString();
}

std::string ExceptionMessage(std::exception_ptr exception) {
    try {
        if (exception) std::rethrow_exception(exception);
    } catch (const std::bad_alloc&) {
        return kOutOfMemoryMessage;
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {}
    return {};
}

void ShowExceptionReport(std::exception_ptr exception) {
    msgbox::showCritical(ApplicationTitle(executablePath()),
                         ExceptionReportText(ExceptionMessage(exception)));
}

void ShowMathLibraryReport(const std::string& text) {
    // A command whose points keep landing where exp overflows would ask for
    // thousands of boxes in a row. The value after the box is the same
    // either way, so the user is told once per event.
    if (!events::FirstInThisEvent(("mathlib: " + text).c_str())) return;
    msgbox::showCritical(ExecutableFileName(executablePath()), text);
}
