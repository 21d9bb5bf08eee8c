/*
 * Names and describes the iteration window's widgets in Polish for screen readers, adds
 * window-wide page and close keys, and gives the window its first size and place on its screen.
 * makeIterationWindowAccessible works only through the window's getters, so it needs a window
 * whose pages, tables, notes and plots already exist. convergenceDescription and stepDescription
 * turn the record into sentences. describeIterationPlots sets those sentences on the two plots,
 * reading the step plot's own method and iteration.
 */
#include "ui/iterations/iteration_window_access.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QSlider>
#include <QSpinBox>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>
#include <cmath>

#include "platform/number_text.h"
#include "solve/iteration_record.h"
#include "solve/iteration_text.h"
#include "ui/access/accessible_roles.h"
#include "ui/access/context_menu_key.h"
#include "ui/access/focus_frame.h"
#include "ui/iterations/convergence_plot.h"
#include "ui/iterations/iteration_window.h"
#include "ui/iterations/method_style.h"
#include "ui/iterations/plot_axes.h"
#include "ui/iterations/step_plot.h"

namespace {

QString utf8(const char* text) { return QString::fromUtf8(text); }

QString title(std::size_t method) { return utf8(itertext::methodTitle(method)); }

// Room the desktop's frame and title bar take around the window.
constexpr int kFrameWidth = 16;
constexpr int kFrameHeight = 48;

// Each sequence gets its own QShortcut owned by the window; the WindowShortcut context makes it
// fire wherever the focus is inside the window, not only in the tabs.
void keys(QWidget* window, std::initializer_list<QKeySequence> sequences,
          const std::function<void()>& action) {
    for (const QKeySequence& sequence : sequences) {
        auto* shortcut = new QShortcut(sequence, window);
        shortcut->setContext(Qt::WindowShortcut);
        QObject::connect(shortcut, &QShortcut::activated, window, action);
    }
}

}  // namespace

// With no screen the wanted size stands. Example: an available area of 1366x728 leaves room
// 1350x680, so a wanted 1400x700 becomes 1350x680. expandedTo keeps the room at least 1x1 when the
// area is smaller than the frame allowance.
QSize firstWindowSize(QSize wanted, const QScreen* screen) {
    if (!screen) return wanted;
    const QSize room = screen->availableGeometry().size() - QSize(kFrameWidth, kFrameHeight);
    return wanted.boundedTo(room.expandedTo(QSize(1, 1)));
}

// A method with no steps is reported as such. Otherwise the text gives its step count and the
// absolute f of its last step. eps is printed as an absolute value too.
QString convergenceDescription(const IterationRecord& record, char separator) {
    if (!record.hasProblem()) return utf8("Brak danych: żadne polecenie nie zostało jeszcze wykonane.");
    QStringList parts;
    for (std::size_t method = 0; method < record.methodCount(); ++method) {
        const auto& steps = record.steps(method);
        if (steps.empty()) {
            parts << title(method) + utf8(": brak iteracji");
            continue;
        }
        parts << title(method) +
                     QStringLiteral(": liczba iteracji %1, ostatnie |f(x_n)| = ").arg(steps.size()) +
                     QString::fromStdString(itertext::scientificText(std::fabs(steps.back().fx), separator));
    }
    return utf8("|f(x_n)| w kolejnych iteracjach, skala logarytmiczna. ") + parts.join(QStringLiteral("; ")) +
           QStringLiteral("; eps = ") +
           QString::fromStdString(numtext::rootText(std::fabs(record.eps()), separator)) +
           QStringLiteral(".");
}

// k is 1-based, like the table rows. A k of 0, a k past the last step, or a record with no problem
// gives the short "nothing to show" text.
QString stepDescription(const IterationRecord& record, std::size_t method, int k, char separator) {
    const auto& steps = record.steps(method);
    if (!record.hasProblem() || k < 1 || static_cast<std::size_t>(k) > steps.size())
        return title(method) + utf8(": brak iteracji do pokazania.");
    const roots::IterationStep& step = steps[static_cast<std::size_t>(k - 1)];
    return title(method) + QStringLiteral(", iteracja %1 z %2: x_%1 = ").arg(k).arg(steps.size()) +
           QString::fromStdString(numtext::rootText(step.x, separator)) +
           QStringLiteral(", f(x_%1) = ").arg(k) +
           QString::fromStdString(itertext::scientificText(step.fx, separator)) + QStringLiteral(".");
}

// Reads the method and iteration the step plot holds now, so it must run after the step plot has
// been moved to the chosen step.
void describeIterationPlots(IterationWindow& w, const IterationRecord& record, char separator) {
    w.convergencePlot()->setAccessibleDescription(convergenceDescription(record, separator));
    w.stepPlot()->setAccessibleDescription(
        stepDescription(record, w.stepPlot()->method(), w.stepPlot()->iteration(), separator));
}

// The loop asks for one table and one note per tab through at(), so a page count above the number
// of tables would throw.
void makeIterationWindowAccessible(IterationWindow& w) {
    QTabWidget* pages = w.pages();
    pages->setAccessibleName(utf8("Metody"));
    for (QStackedWidget* stack : pages->findChildren<QStackedWidget*>())
        stack->setAccessibleName(utf8("Strony metod"));
    for (int i = 0; i < pages->count(); ++i) {
        const std::size_t method = static_cast<std::size_t>(i);
        IterationTableView* table = w.table(method);
        // Tab and Shift+Tab leave the table; the arrow keys walk its cells.
        table->setTabKeyNavigation(false);
        table->setAccessibleName(title(method) + utf8(": tabela iteracji"));
        QStringList columns;
        for (const itertext::Column column : itertext::columns(method))
            columns << QString::fromLatin1(itertext::columnTitle(column));
        table->setAccessibleDescription(utf8("Kolumny: ") + columns.join(QStringLiteral(", ")) +
                                        utf8(". Ctrl+C kopiuje zaznaczone wiersze."));
        pages->widget(i)->setAccessibleName(utf8("Strona: ") + title(method));
        // The select-all corner of the view is a button child of the table, so every such button
        // gets the same name.
        for (QAbstractButton* corner : table->findChildren<QAbstractButton*>())
            corner->setAccessibleName(utf8("Zaznacz wszystkie wiersze"));
        w.note(method)->setAccessibleName(title(method) + utf8(": uwaga"));
    }
    w.status()->setAccessibleName(utf8("Zadanie"));

    // The step picture and its chooser are named where they are made (ui/iterations/step_panel).
    QWidget* convergence = w.convergencePlot();
    // StrongFocus lets both Tab and a click reach the plot, and the focus frame drawn inside it
    // shows when it has the focus.
    convergence->setFocusPolicy(Qt::StrongFocus);
    convergence->setMinimumHeight(kPlotMinimumHeight);
    new FocusFrame(convergence, FocusFrame::Place::Inside);
    convergence->setAccessibleName(utf8("Wykres zbieżności: |f(x_n)| w kolejnych iteracjach"));
    // The vertical splitter holds the two plots; the horizontal one divides the table from the
    // plots. Each handle is named after what it separates.
    for (QSplitter* splitter : w.findChildren<QSplitter*>()) {
        const bool vertical = splitter->orientation() == Qt::Vertical;
        splitter->setAccessibleName(vertical ? utf8("Wykresy") : utf8("Tabele i wykresy"));
        for (int i = 0; i < splitter->count(); ++i)
            splitter->handle(i)->setAccessibleName(vertical ? utf8("Granica między wykresami")
                                                            : utf8("Granica między tabelą a wykresami"));
    }
    w.saveCsvButton()->setAccessibleDescription(utf8("Zapisuje wszystkie trzy tabele w jednym pliku CSV."));

    // Pages from anywhere in the window, not only from inside the tabs.
    const auto turn = [pages](int by) {
        const int count = pages->count();
        // Adding count before the modulo keeps the index non-negative. Example: 3 pages, page 0,
        // by -1 gives (0-1+3)%3 = 2, the last page. With no pages nothing happens.
        if (count > 0) pages->setCurrentIndex((pages->currentIndex() + by + count) % count);
    };
    keys(&w, {QKeySequence(Qt::CTRL | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_PageDown)},
         [turn] { turn(+1); });
    // Ctrl+Shift+Tab can arrive as Backtab with or without the Shift modifier, so both forms are
    // bound.
    keys(&w,
         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), QKeySequence(Qt::CTRL | Qt::Key_Backtab),
          QKeySequence(Qt::CTRL | Qt::Key_PageUp)},
         [turn] { turn(-1); });
    keys(&w, {QKeySequence(Qt::Key_Escape)}, [&w] { w.close(); });
    installContextMenuKey(&w);

    // Falls back to the primary screen. When no screen is found at all, the size stays as it is
    // and the window is not moved.
    const QScreen* screen = w.screen() ? w.screen() : QGuiApplication::primaryScreen();
    w.resize(firstWindowSize(w.size(), screen));
    if (screen) {
        const QRect room = screen->availableGeometry();
        // Centres the window and its frame in the available area. Example: width 1920, window 1200
        // gives 1920 - 1200 - 16 = 704, halved to 352. The max with 0 keeps the top-left corner
        // inside the area when the window is larger.
        w.move(room.left() + std::max(0, (room.width() - w.width() - kFrameWidth) / 2),
               room.top() + std::max(0, (room.height() - w.height() - kFrameHeight) / 2));
    }
}
