// The program's entry: the application object, Qt's own texts in the user's
// language, the one window and the event loop, inside one guard.
#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <exception>

#include "core/math/math_library.h"
#include "platform/exception_report.h"
#include "platform/safe_file.h"
#include "ui/compare/install_comparison_window.h"
#include "ui/formularz.h"
#include "ui/iterations/install_iteration_window.h"
#include "ui/plot_export.h"

int main(int argc, char* argv[]) {
    // First of all: Qt may warn on stderr while it starts, and stderr may
    // already lie beyond `ulimit -f`; the signal would end the program
    // there. With it ignored, such a write fails and a save past the limit
    // fails with the report.
    IgnoreFileSizeLimitSignal();
    QApplication application(argc, argv);
    // Wayland shells find the menu entry, and with it the icon, by this id.
    QGuiApplication::setDesktopFileName(QStringLiteral(ROWNANIA_APP_ID));

    // Qt's dialog buttons and file dialog speak the user's language.
    QTranslator qtTexts;
    if (qtTexts.load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        application.installTranslator(&qtTexts);

    mathlib::setErrorReporter(ShowMathLibraryReport);

    try {
        TFormularz window;
        installIterationWindow(window);
        installPlotExport(window);
        installComparisonWindow(window);
        window.show();
        return application.exec();
    } catch (...) {
        ShowExceptionReport(std::current_exception());
        return 1;
    }
}
