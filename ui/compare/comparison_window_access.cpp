/*
 * Gives the comparison window its accessible names and first size once, and after each run
 * describes its two plots in Polish words for a screen reader. makeComparisonWindowAccessible
 * names the typed function's edit, the plot pages and their stacks, and the splitters with their
 * handles; it also puts a focus frame on each plot and fits the size to the screen.
 * describeComparisonPlots reads the picture last shown and builds one phrase per method from the
 * results table's own cell texts, so spoken and shown values agree.
 */
#include "ui/compare/comparison_window_access.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QSplitter>
#include <QStackedWidget>
#include <QStringList>
#include <QTabWidget>
#include <algorithm>

#include "platform/number_text.h"
#include "solve/basins.h"
#include "solve/comparison.h"
#include "ui/access/focus_frame.h"
#include "ui/compare/comparison_window.h"
#include "ui/iterations/iteration_window.h"
#include "ui/iterations/iteration_window_access.h"

namespace {

QString utf8(const char* text) { return QString::fromUtf8(text); }

QString number(double v, char separator) { return QString::fromStdString(numtext::rootText(v, separator)); }

// The basins strip in words, every root its legend names included.
QString basinsText(const compare::Basins& basins, char separator) {
    // An empty basins strip adds nothing to the roots plot's description.
    if (basins.empty()) return {};
    QStringList roots;
    for (const double root : basins.roots) roots << number(root, separator);
    // Starts whose rootOf entry is kNoRoot are counted as not converging: with 3 such entries
    // among 200 starts the sentence ends "bez zbieżności: 3 z 200 startów."
    const auto lost = std::count(basins.rootOf.begin(), basins.rootOf.end(), compare::Basins::kNoRoot);
    return utf8(" Pod wykresem baseny Newtona na [%1; %2]: ")
               .arg(number(basins.a, separator), number(basins.b, separator)) +
           (roots.isEmpty()
                ? utf8("żaden start nie zbiega")
                : utf8("starty zbiegają do miejsc zerowych: ") + roots.join(QStringLiteral("; "))) +
           utf8("; bez zbieżności: %1 z %2 startów.").arg(lost).arg(basins.rootOf.size());
}

}  // namespace

void makeComparisonWindowAccessible(ComparisonWindow& w) {
    // A screen reader speaks the field the caret is in, not the list around it.
    w.functionField()->lineEdit()->setAccessibleName(utf8("Funkcja f(x, p)"));
    w.functionField()->lineEdit()->setAccessibleDescription(utf8(
        "Wzór funkcji, np. x^3-2*x-5; Enter liczy. Lista zawiera funkcje wbudowane i ostatnio wpisane."));
    QTabWidget* pages = w.plots();
    pages->setAccessibleName(utf8("Wykresy i iteracje"));
    for (QStackedWidget* stack : pages->findChildren<QStackedWidget*>())
        stack->setAccessibleName(utf8("Strony wykresów"));
    // A page that already carries an accessible name keeps it; any other is named "Strona: "
    // followed by its tab's title.
    for (int i = 0; i < pages->count(); ++i)
        if (pages->widget(i)->accessibleName().isEmpty())
            pages->widget(i)->setAccessibleName(utf8("Strona: ") + pages->tabText(i));
    for (QWidget* plot : {static_cast<QWidget*>(w.rootsPlot()), static_cast<QWidget*>(w.residualsPlot())})
        new FocusFrame(plot, FocusFrame::Place::Inside);
    // Each splitter is named by where it stands. A vertical one is taken as the split between
    // results table and plots. A horizontal one holding the steps table splits the steps from the
    // step plot. Any other horizontal one splits the method list from the results table.
    for (QSplitter* splitter : w.findChildren<QSplitter*>()) {
        const bool vertical = splitter->orientation() == Qt::Vertical;
        const bool steps = splitter->isAncestorOf(w.stepsTable());
        const QString name = vertical ? utf8("Tabela wyników i wykresy")
                             : steps  ? utf8("Iteracje i wykres kroku")
                                      : utf8("Metody i tabela wyników");
        splitter->setAccessibleName(name);
        // Every handle is named "Granica: " plus its splitter's name, so moving onto a boundary
        // says which two parts it divides.
        for (int i = 0; i < splitter->count(); ++i)
            splitter->handle(i)->setAccessibleName(utf8("Granica: ") + name);
    }
    // The first size fits the screen, as the iteration window's does.
    const QScreen* screen = w.screen() ? w.screen() : QGuiApplication::primaryScreen();
    w.resize(firstWindowSize(w.size(), screen));
}

void describeComparisonPlots(ComparisonWindow& w) {
    const ComparisonPicture* picture = w.picture();
    // Before the first run there is no picture, and the descriptions are left as they were.
    if (!picture) return;
    const compare::Comparison& c = picture->comparison;
    const char separator = w.decimalSeparator();
    QStringList roots, residuals;
    for (const compare::MethodRow& row : c.rows) {
        // The same cell texts the results table shows, so a root or count reads here exactly as on
        // screen.
        const std::vector<std::string> cells = compare::rowTexts(row, c.problem.nmax, separator);
        const QString title = QString::fromStdString(cells[compare::kMethodColumn]);
        const std::string& root = cells[compare::kRootColumn];
        // A method whose root cell holds "—" is described by its status cell instead, so every
        // method still says how it ended.
        roots << title + QStringLiteral(" ") +
                     QString::fromStdString(root == "—" ? cells[compare::kStatusColumn] : root);
        residuals << title + utf8(": liczba iteracji ") +
                         QString::fromStdString(cells[compare::kIterationsColumn]) + utf8(", f(x) = ") +
                         QString::fromStdString(cells[compare::kValueColumn]);
    }
    w.rootsPlot()->setAccessibleDescription(
        utf8("Wykres f(x); miejsca zerowe znalezione przez metody zaznaczone na osi x znacznikami metod: ") +
        roots.join(QStringLiteral("; ")) + QStringLiteral(".") + basinsText(picture->basins, separator));
    w.residualsPlot()->setAccessibleDescription(
        utf8("|f(x_n)| w kolejnych iteracjach, skala logarytmiczna. ") +
        residuals.join(QStringLiteral("; ")) + QStringLiteral(".") +
        (c.problem.eps > 0
             ? utf8(" Linia przerywana: eps = ") +
                   QString::fromStdString(numtext::rootText(c.problem.eps, separator)) + QStringLiteral(".")
             : QString()));
}
