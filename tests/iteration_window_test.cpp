// The iteration window hung on the real main window, on the offscreen
// platform: how it opens, what it shows after each kind of command, copy,
// CSV, and that the main window is left as it was.
#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QChartView>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <memory>
#include <utility>

#include "core/roots/method.h"
#include "core/roots/problem_state.h"
#include "platform/spin_edit.h"
#include "tests/context_menu.h"
#include "tests/dark_palette.h"
#include "tests/message_box_recorder.h"
#include "ui/access/contrast.h"
#include "ui/chart_picture.h"
#include "ui/formularz.h"
#include "ui/iterations/convergence_plot.h"
#include "ui/iterations/install_iteration_window.h"
#include "ui/iterations/iteration_table_model.h"
#include "ui/iterations/iteration_window.h"
#include "ui/iterations/method_style.h"
#include "ui/iterations/step_plot.h"
#include "ui/plot_export.h"
#include "wmf/metafile_header.h"

namespace {

const std::size_t kBisection = roots::methodIndex("bisection"), kNewton = roots::methodIndex("newton"),
                  kRegulaFalsi = roots::methodIndex("regula-falsi");
// The methods of the main window's three rows.
const std::size_t kIterationMethods[] = {kBisection, kNewton, kRegulaFalsi};

const QStringList kSolvedRows = {
    "Miejsce zerowe = 1,74615478515625", "Liczba iteracji = 14", "-0,0000177",
    "Miejsce zerowe = 1,74611574088437", "Liczba iteracji = 3",  "0,0000276",
    "Miejsce zerowe = 1,74616169570694", "Liczba iteracji = 5",  "-0,0000257",
};

QString cell(IterationTableView* table, int row, int column) {
    return table->model()->index(row, column).data().toString();
}

}  // namespace

class IterationWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<MessageBoxRecorder> boxes_;
    std::unique_ptr<TFormularz> main_;
    IterationWindowHook* hook_ = nullptr;

    QStringList rows() const {
        QStringList texts;
        for (QLineEdit* f : {main_->ME1, main_->ME2, main_->ME3, main_->Edit1, main_->Edit2, main_->Edit3,
                             main_->Edit4, main_->Edit5, main_->Edit6})
            texts << f->text();
        return texts;
    }
    IterationWindow* opened() {
        hook_->open();
        IterationWindow* w = hook_->window();
        if (w) (void)QTest::qWaitForWindowExposed(w);
        return w;
    }
    int rowCount(std::size_t method) const { return hook_->window()->table(method)->model()->rowCount(); }
    void press() { QTest::mouseClick(main_->BitBtn1, Qt::LeftButton); }
    // A problem set in the main window's inputs and solved.
    void solve(int function, int p, const char* a, const char* b, const char* eps = "0,0001") {
        main_->setRadioGroup1ItemIndex(function - 1);
        main_->CSpinEdit1->setValue(p);
        main_->LE1->setText(QString::fromLatin1(a));
        main_->LE2->setText(QString::fromLatin1(b));
        main_->LE3->setText(QString::fromLatin1(eps));
        press();
    }
    // Pixel columns of the step plot where f's green is drawn.
    static int curveColumns(const QImage& image) {
        int columns = 0;
        for (int x = 0; x < image.width(); ++x)
            for (int y = 0; y < image.height(); ++y) {
                const QColor c = image.pixelColor(x, y);
                if (c.green() > c.red() + 40 && c.green() > c.blue() + 40) {
                    ++columns;
                    break;
                }
            }
        return columns;
    }

private slots:
    void init() {
        problem = ProblemState{};
        boxes_ = std::make_unique<MessageBoxRecorder>();
        main_ = std::make_unique<TFormularz>(',');
        hook_ = installIterationWindow(*main_);
        main_->show();
        QVERIFY(QTest::qWaitForWindowActive(main_.get()));
    }
    void cleanup() {
        main_.reset();
        boxes_.reset();
    }

    // Ctrl+I anywhere in the main window opens it, with the focus in the
    // bisection table; again it raises the same window; closing it leaves
    // the main window as it was.
    void opensByCtrlI() {
        QVERIFY(!hook_->window());
        main_->LE2->setFocus();
        QTest::keyClick(main_->LE2, Qt::Key_I, Qt::ControlModifier);
        IterationWindow* w = hook_->window();
        QVERIFY(w);
        QVERIFY(w->isVisible());
        QCOMPARE(w->windowTitle(), QString("Przebieg iteracji"));
        QVERIFY(!w->isModal());
        QVERIFY(w->status()->text().startsWith(QString::fromUtf8("Nie wykonano jeszcze żadnego polecenia")));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->table(kBisection)));
        QCOMPARE(w->pages()->tabText(0), QString("Bisekcja"));
        QCOMPARE(w->pages()->tabText(1), QString("Newton"));
        QCOMPARE(w->pages()->tabText(2), QString("Regula falsi"));

        main_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(main_.get()));
        QTest::keyClick(main_.get(), Qt::Key_I, Qt::ControlModifier);
        QCOMPARE(hook_->window(), w);
        QCOMPARE(main_->findChildren<IterationWindow*>().size(), 1);

        const QStringList before = rows();
        w->close();
        QVERIFY(!w->isVisible());
        QCOMPARE(rows(), before);
        QCOMPARE(main_->solveRuns(), 0);
    }

    // The chart's menu holds the item among its actions; a result field's
    // menu is its standard one with the item added.
    void opensByContextMenus() {
        QCOMPARE(main_->Chart1->contextMenuPolicy(), Qt::ActionsContextMenu);
        QAction* item = nullptr;
        for (QAction* a : main_->Chart1->actions())
            if (a->text() == "Przebieg iteracji...") item = a;
        QVERIFY(item);
        item->trigger();
        QVERIFY(hook_->window() && hook_->window()->isVisible());
        hook_->window()->close();

        for (QLineEdit* field : {main_->ME1, main_->Edit3, main_->Edit6}) {
            QCOMPARE(field->contextMenuPolicy(), Qt::CustomContextMenu);
            const QStringList seen = chooseFromContextMenu(field, QStringLiteral("Przebieg iteracji..."));
            QVERIFY2(seen.size() > 4, qPrintable(seen.join('|')));  // the field's own items stay
            QCOMPARE(seen.back(), QString("Przebieg iteracji..."));
            QVERIFY(hook_->window()->isVisible());
            hook_->window()->close();
        }
    }

    // The start-up problem after the button: 14, 3 and 5 rows, the last the
    // one the main window shows; the main window's results are those it
    // shows without the iteration window.
    void startUpProblemAfterOneCommand() {
        IterationWindow* w = opened();
        press();
        QCOMPARE(rows(), kSolvedRows);
        QCOMPARE(rowCount(kBisection), 14);
        QCOMPARE(rowCount(kNewton), 3);
        QCOMPARE(rowCount(kRegulaFalsi), 5);
        IterationTableView* bisection = w->table(kBisection);
        QCOMPARE(cell(bisection, 13, 1), QString("1,74615478515625"));
        QCOMPARE(cell(bisection, 0, 0), QString("1"));
        QCOMPARE(cell(bisection, 0, 1), QString("2,5"));
        QCOMPARE(cell(bisection, 0, 3), QString("1"));
        QCOMPARE(cell(bisection, 0, 4), QString("2,5"));
        QCOMPARE(cell(w->table(kNewton), 2, 1), QString("1,74611574088437"));
        QCOMPARE(cell(w->table(kRegulaFalsi), 4, 1), QString("1,74616169570694"));
        QCOMPARE(cell(w->table(kRegulaFalsi), 4, 2), QString("-2,56920E-05"));
        QCOMPARE(w->table(kNewton)->model()->headerData(3, Qt::Horizontal).toString(), QString("d_n"));
        QVERIFY(w->status()->text().contains("p = 1"));
        QVERIFY(boxes_->boxes.empty());
    }

    // eps = 0: every method to the cap, 10,000 rows each.
    void cappedRun() {
        IterationWindow* w = opened();
        main_->LE3->setText("0");
        press();
        for (std::size_t m : {kBisection, kNewton, kRegulaFalsi}) QCOMPARE(rowCount(m), 10000);
        QCOMPARE(cell(w->table(kNewton), 9999, 0), QString("10000"));
        QVERIFY(w->note(kBisection)->text().contains("limit 10000"));
        QCOMPARE(main_->ME1->text(), QString("Nie znaleziono miejsca zerowego !"));
    }

    // Emptying the spin box: the nested run writes bisection's row and ends
    // in Newton's third step with both runs; the window shows the steps up
    // to the fault and the fault's text.
    void faultShowsThePartialRowsAndTheFault() {
        IterationWindow* w = opened();
        main_->CSpinEdit1->editor()->setFocus();
        QTest::keyClick(main_->CSpinEdit1->editor(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(main_->CSpinEdit1->editor(), Qt::Key_Backspace);
        QCOMPARE(main_->solveRuns(), 2);
        QCOMPARE(boxes_->boxes.size(), std::size_t{1});
        QCOMPARE(rowCount(kBisection), 10000);
        QCOMPARE(rowCount(kNewton), 2);
        QCOMPARE(rowCount(kRegulaFalsi), 0);
        QVERIFY(!w->note(kNewton)->isHidden());
        QCOMPARE(w->note(kNewton)->text(),
                 QString::fromUtf8(
                     "Po iteracji 2 obliczenia przerwał błąd: Floating point division by zero. ⚠ x_n "
                     "poza przedziałem [a; b] w 2 z 2 wierszy (oznaczone; opis w podpowiedzi wiersza)."));
        QVERIFY(w->note(kRegulaFalsi)->text().contains("nie była uruchomiona"));
        QVERIFY(w->status()->text().endsWith("Floating point division by zero."));
        QVERIFY(w->status()->text().contains("p = 0"));
    }

    // f2 on [-1, 1]: bisection's first midpoint is the root, f = 0 exactly,
    // which the logarithmic plot marks on its bottom edge instead of
    // dropping it; Newton starts there and divides 0 by 0.
    void zeroResidualIsMarked() {
        IterationWindow* w = opened();
        main_->setRadioGroup1ItemIndex(1);
        main_->LE1->setText("-1");
        main_->LE2->setText("1");
        press();
        QCOMPARE(rowCount(kBisection), 1);
        QCOMPARE(cell(w->table(kBisection), 0, 2), QString("0,00000E+00"));
        QCOMPARE(rowCount(kNewton), 0);
        QCOMPARE(w->note(kNewton)->text(),
                 QString::fromUtf8(
                     "Obliczenia przerwał błąd przed pierwszą iteracją: Invalid floating point operation."));

        // The bisection colour at the left end of the frame's bottom edge,
        // where n = 1 lies, and nowhere above it.
        const QImage image = w->convergencePlot()->grab().toImage();
        const QColor marker = methodLineColour(kBisection);
        int markerRows = 0, lowest = -1;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width() / 4; ++x)
                if (image.pixelColor(x, y) == marker) {
                    lowest = std::max(lowest, y);
                    ++markerRows;
                    break;
                }
        QVERIFY(markerRows >= 4);
        // (the frame's bottom edge lies 40 pixels above the picture's: the
        // tick labels and the axis title "n")
        QVERIFY2(lowest > image.height() - 48, qPrintable(QString::number(lowest)));
    }

    // The keyboard: Tab and Shift+Tab leave the table and come round to it
    // through every control; Ctrl+Tab, Ctrl+PageDown and back turn the pages
    // from a table or a button alike; Escape closes the window.
    void keyboardLeavesTablesTurnsPagesAndCloses() {
        IterationWindow* w = opened();
        press();
        QVERIFY(QTest::qWaitForWindowActive(w));
        QWidget* table = w->table(kBisection);
        QTRY_COMPARE(QApplication::focusWidget(), table);
        for (const bool back : {false, true}) {
            QSet<QWidget*> reached;
            for (int i = 0; i < 20; ++i) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab,
                                back ? Qt::ShiftModifier : Qt::NoModifier);
                reached.insert(QApplication::focusWidget());
                if (QApplication::focusWidget() == table) break;
            }
            QCOMPARE(QApplication::focusWidget(), table);
            for (QWidget* control :
                 {static_cast<QWidget*>(w->stepSlider()), static_cast<QWidget*>(w->stepSpin()),
                  static_cast<QWidget*>(w->saveCsvButton()), static_cast<QWidget*>(w->convergencePlot()),
                  static_cast<QWidget*>(w->stepPlot())})
                QVERIFY2(reached.contains(control) || reached.contains(control->focusProxy()),
                         qPrintable(control->accessibleName()));
        }
        struct Turn {
            QKeyCombination key;
            int page;
        };
        const Turn turns[] = {{Qt::CTRL | Qt::Key_Tab, 1},
                              {Qt::CTRL | Qt::Key_PageDown, 2},
                              {Qt::CTRL | Qt::Key_Tab, 0},
                              {Qt::CTRL | Qt::Key_PageUp, 2},
                              {Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab, 1}};
        for (QWidget* from : {table, static_cast<QWidget*>(w->saveCsvButton())}) {
            w->pages()->setCurrentIndex(0);
            for (const Turn& turn : turns) {
                from = QApplication::focusWidget() ? QApplication::focusWidget() : from;
                QTest::keyClick(from, turn.key.key(), turn.key.keyboardModifiers());
                QCOMPARE(w->pages()->currentIndex(), turn.page);
            }
            w->saveCsvButton()->setFocus();
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!w->isVisible());
    }

    // Every control a user reaches has a Polish name; the label "Iteracja
    // k =" names the spin box; the plots describe the command's iterations.
    void controlsAreNamedAndPlotsDescribed() {
        IterationWindow* w = opened();
        press();
        for (QWidget* widget : w->findChildren<QWidget*>())
            if (widget->focusPolicy() & Qt::TabFocus && widget->isVisibleTo(w) && !widget->focusProxy())
                QVERIFY2(!QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name).isEmpty(),
                         widget->metaObject()->className());
        QCOMPARE(w->stepSpin()->accessibleName(), QString("Iteracja k"));
        QLabel* label = nullptr;
        for (QLabel* l : w->findChildren<QLabel*>())
            if (l->text() == "Iteracja k =") label = l;
        QVERIFY(label);
        QCOMPARE(label->buddy(), w->stepSpin());
        // The last |f(x_n)| of each method as its table shows f(x_n).
        const auto last = [&](std::size_t method) {
            const QString fx = cell(w->table(method), rowCount(method) - 1, 2);
            return fx.startsWith(QLatin1Char('-')) ? fx.mid(1) : fx;
        };
        const QString expected =
            QString::fromUtf8(
                "|f(x_n)| w kolejnych iteracjach, skala logarytmiczna. Bisekcja: liczba iteracji "
                "14, ostatnie |f(x_n)| = %1; Newton: liczba iteracji 3, ostatnie |f(x_n)| = %2; "
                "Regula falsi: liczba iteracji 5, ostatnie |f(x_n)| = %3; eps = 0,0001.")
                .arg(last(kBisection), last(kNewton), last(kRegulaFalsi));
        QCOMPARE(w->convergencePlot()->accessibleDescription(), expected);
        w->stepSpin()->setValue(14);
        QVERIFY(w->stepPlot()->accessibleDescription().startsWith(
            QString::fromUtf8("Bisekcja, iteracja 14 z 14: x_14 = 1,74615478515625, f(x_14) = -") +
            last(kBisection)));
    }

    // At scale 1 on 1024 × 768 and at 1,25 on 1366 × 768 the window fits
    // with its frame (the caption and a task bar take some 70 pixels), and
    // at its smallest size every button and field is inside it.
    void smallestSizeFitsASmallScreen() {
        IterationWindow* w = opened();
        press();
        const QSize smallest = w->minimumSizeHint();
        QVERIFY2(smallest.width() <= 1000 && smallest.height() <= 700,
                 qPrintable(QString("%1x%2").arg(smallest.width()).arg(smallest.height())));
        for (const auto& [screen, scale] :
             {std::pair{QSize(1024, 768), 1.0}, std::pair{QSize(1366, 768), 1.25}}) {
            QVERIFY(smallest.width() <= static_cast<int>(screen.width() / scale) - 16);
            QVERIFY2(smallest.height() <= static_cast<int>(screen.height() / scale) - 70,
                     qPrintable(QString::number(smallest.height())));
        }
        w->resize(smallest);
        QApplication::processEvents();
        for (QWidget* control : w->findChildren<QWidget*>()) {
            if (!control->isVisibleTo(w) || control->focusPolicy() == Qt::NoFocus) continue;
            if (!qobject_cast<QAbstractButton*>(control) && !qobject_cast<QLineEdit*>(control)) continue;
            const QRect at(control->mapTo(w, QPoint()), control->size());
            QVERIFY2(w->rect().contains(at), qPrintable(control->objectName()));
        }
    }

    // The first size fits the screen's available area, the buttons at the
    // bottom inside the window (the offscreen screen is 800 × 600).
    void firstSizeFitsTheScreen() {
        IterationWindow* w = opened();
        const QRect room = w->screen()->availableGeometry();
        QVERIFY2(w->width() <= room.width() && w->height() <= room.height(),
                 qPrintable(QString("%1x%2 in %3x%4")
                                .arg(w->width())
                                .arg(w->height())
                                .arg(room.width())
                                .arg(room.height())));
        QVERIFY(room.contains(w->geometry()));
        const QRect button(w->saveCsvButton()->mapTo(w, QPoint()), w->saveCsvButton()->size());
        QVERIFY(w->rect().contains(button));
    }

    // Each method's line: at least 3:1 against the plots' white, its own
    // dash and marker, and apart from the others under protanopia and
    // deuteranopia as well (CIE76 difference above 25).
    void methodLinesAreTellableApart() {
        QSet<int> dashes, markers;
        for (const std::size_t method : kIterationMethods) {
            QVERIFY(contrastRatio(methodLineColour(method), Qt::white) >= 3.0);
            dashes.insert(methodDash(method));
            markers.insert(static_cast<int>(methodMarker(method)));
        }
        QCOMPARE(dashes.size(), 3);
        QCOMPARE(markers.size(), 3);
        for (const ColourVision vision :
             {ColourVision::Normal, ColourVision::Protanopia, ColourVision::Deuteranopia})
            for (int i = 0; i < 3; ++i)
                for (int j = i + 1; j < 3; ++j) {
                    const double difference =
                        deltaE76(simulateColourVision(methodLineColour(kIterationMethods[i]), vision),
                                 simulateColourVision(methodLineColour(kIterationMethods[j]), vision));
                    QVERIFY2(difference > 25, qPrintable(QString::number(difference)));
                }
        // The former bisection amber fails both.
        QVERIFY(contrastRatio(QColor(196, 160, 0), Qt::white) < 3.0);
        QVERIFY(deltaE76(simulateColourVision(QColor(196, 160, 0), ColourVision::Protanopia),
                         simulateColourVision(QColor(0, 160, 0), ColourVision::Protanopia)) < 10);
    }

    // Under a dark palette every other table row keeps the palette's text
    // readable (4.5:1), and so does a fault's note.
    void tablesReadInADarkPalette() {
        const DarkPalette dark;
        main_.reset();
        main_ = std::make_unique<TFormularz>(',');
        hook_ = installIterationWindow(*main_);
        IterationWindow* w = opened();
        for (const std::size_t method : kIterationMethods) {
            const QPalette p = w->table(method)->palette();
            QVERIFY(contrastRatio(p.color(QPalette::Text), p.color(QPalette::AlternateBase)) >= 4.5);
            QVERIFY(contrastRatio(p.color(QPalette::Text), p.color(QPalette::Base)) >= 4.5);
        }
        const QColor ground = dark.palette().color(QPalette::Window);
        QVERIFY(contrastRatio(faultTextColour(ground), ground) >= 4.5);
        QVERIFY(contrastRatio(faultTextColour(Qt::white), Qt::white) >= 4.5);
        main_.reset();
    }

    // A change of p by the spin box's arrow updates the shown window at once.
    void spinBoxChangeUpdatesTheOpenWindow() {
        IterationWindow* w = opened();
        press();
        QTest::mouseClick(main_->CSpinEdit1->upButton(), Qt::LeftButton);
        QCOMPARE(main_->ME2->text(), QString("Liczba iteracji = 13"));  // f1 with p = 2
        QCOMPARE(rowCount(kBisection), 13);
        QCOMPARE(cell(w->table(kBisection), 12, 1), QString("2,3062744140625"));
        QCOMPARE(rowCount(kNewton), 2);
        QVERIFY(w->status()->text().contains("p = 2"));
    }

    // A window opened after a command shows that command; a closed window
    // is brought up to date when it opens again.
    void followsCommandsWhileClosed() {
        press();
        IterationWindow* w = opened();
        QCOMPARE(rowCount(kBisection), 14);
        w->close();
        main_->setRadioGroup1ItemIndex(2);  // f3: 15, 5 and 61 steps
        opened();
        QCOMPARE(rowCount(kBisection), 15);
        QCOMPARE(rowCount(kRegulaFalsi), 61);
    }

    // Ctrl+A, Ctrl+C: the header and every row, tab-separated, n first and
    // x_n second; a selection of some rows copies those.
    void copySelectedRows() {
        IterationWindow* w = opened();
        press();
        IterationTableView* table = w->table(kBisection);
        table->setFocus();
        QTest::keyClick(table, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
        const QStringList lines = QApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 15);
        QCOMPARE(lines[0], QString("n\tx_n\tf(x_n)\ta_n\tb_n"));
        QCOMPARE(lines[14], QString("14\t1,74615478515625\t-1,76819E-05\t1,7459716796875\t1,74615478515625"));

        IterationTableView* newton = w->table(kNewton);
        w->pages()->setCurrentIndex(1);
        newton->clearSelection();
        newton->selectRow(2);
        QTest::keyClick(newton, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(),
                 QString("n\tx_n\tf(x_n)\td_n\n3\t1,74611574088437\t2,75748E-05\t-1,16439E+00\n"));
    }

    // "Zapisz CSV...": all three tables in one file; a file that cannot be
    // created goes to the exception report. Before the first command there
    // is nothing to save, and the button is off.
    void csvFileReadBack() {
        IterationWindow* w = opened();
        QVERIFY(!w->saveReportButton()->isEnabled());
        QTemporaryDir dir;
        const QString name = dir.filePath("przebieg.csv");
        bool asked = false;
        w->askCsvFileName = [&](QWidget*) {
            asked = true;
            return name;
        };
        QVERIFY(!w->saveCsvButton()->isEnabled());
        QTest::mouseClick(w->saveCsvButton(), Qt::LeftButton);
        QVERIFY(!asked);
        QVERIFY(!QFile::exists(name));
        press();
        QVERIFY(w->saveReportButton()->isEnabled());
        QVERIFY(w->saveCsvButton()->isEnabled());
        QTest::mouseClick(w->saveCsvButton(), Qt::LeftButton);
        QFile file(name);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QStringList lines = QString::fromUtf8(file.readAll()).split("\r\n", Qt::SkipEmptyParts);
        QCOMPARE(lines.mid(0, 5), QStringList({"# funkcja: f (x,p) = cos(p*x) + exp(-x)", "# p = 1",
                                               "# a = 1", "# b = 4", "# eps = 0,0001"}));
        lines = lines.mid(5);
        QCOMPARE(lines.size(), 1 + 14 + 3 + 5);
        QCOMPARE(lines[0], QString("metoda;n;x_n;f(x_n);a_n;b_n;d_n"));
        QCOMPARE(lines[14],
                 QString("bisekcja;14;1,74615478515625;-1,76819E-05;1,7459716796875;1,74615478515625;"));
        QCOMPARE(lines[15], QString("newton;1;1,4602116382633;3,42547E-01;;;-6,91543E-01"));
        QVERIFY(lines[22].startsWith("regula-falsi;5;1,74616169570694;"));

        // A different problem is what the header says.
        main_->LE3->setText("0,01");
        main_->CSpinEdit1->setValue(2);
        press();
        QTest::mouseClick(w->saveCsvButton(), Qt::LeftButton);
        file.close();
        QVERIFY(file.open(QIODevice::ReadOnly));
        lines = QString::fromUtf8(file.readAll()).split("\r\n", Qt::SkipEmptyParts);
        QCOMPARE(lines.mid(1, 4), QStringList({"# p = 2", "# a = 1", "# b = 4", "# eps = 0,01"}));
        QVERIFY(boxes_->boxes.empty());

        w->askCsvFileName = [&](QWidget*) { return dir.filePath("no/such/folder/x.csv"); };
        QTest::mouseClick(w->saveCsvButton(), Qt::LeftButton);
        QCOMPARE(boxes_->boxes.size(), std::size_t{1});
        QCOMPARE(QString::fromStdString(boxes_->boxes[0].text),
                 "Cannot create file " + dir.filePath("no/such/folder/x.csv") + ".");

        w->askCsvFileName = [&](QWidget*) { return QString(); };  // cancelled
        QTest::mouseClick(w->saveCsvButton(), Qt::LeftButton);
        QCOMPARE(boxes_->boxes.size(), std::size_t{1});
    }

    // Selecting a row moves the step plot to that iteration; the slider and
    // the spin box follow each other; each method's picture is made of the
    // state before its step.
    void stepPlotFollowsTheTable() {
        IterationWindow* w = opened();
        press();
        IterationTableView* table = w->table(kBisection);
        table->selectRow(4);
        QCOMPARE(w->stepPlot()->iteration(), 5);
        QCOMPARE(w->stepSlider()->value(), 5);
        QCOMPARE(w->stepSpin()->value(), 5);
        StepPlot::Construction c = w->stepPlot()->construction();
        QCOMPARE(c.from, 1.5625);  // [a_4, b_4]
        QCOMPARE(c.to, 1.75);
        QCOMPARE(c.x, 1.65625);

        w->stepSpin()->setValue(1);
        QCOMPARE(w->stepSlider()->value(), 1);
        QCOMPARE(table->currentIndex().row(), 0);  // the table's current row follows, highlighted
        QCOMPARE(table->selectionModel()->selectedRows().size(), 1);
        QCOMPARE(table->selectionModel()->selectedRows().front().row(), 0);
        w->stepSlider()->setValue(9);
        QCOMPARE(table->currentIndex().row(), 8);
        QCOMPARE(table->selectionModel()->selectedRows().size(), 1);
        QCOMPARE(table->selectionModel()->selectedRows().front().row(), 8);
        QCOMPARE(w->stepSpin()->value(), 9);
        w->stepSpin()->setValue(1);
        c = w->stepPlot()->construction();
        QCOMPARE(c.from, 1.0);
        QCOMPARE(c.to, 4.0);
        QCOMPARE(c.x, 2.5);

        w->pages()->setCurrentIndex(1);  // Newton starts at the middle, 2.5
        QCOMPARE(w->stepPlot()->method(), kNewton);
        QCOMPARE(w->stepSlider()->maximum(), 3);
        w->stepSlider()->setValue(1);
        c = w->stepPlot()->construction();
        QCOMPARE(c.from, 2.5);
        QVERIFY(c.slope < 0);

        w->pages()->setCurrentIndex(2);  // the chord of [a_1, b_1] = [1, x_1]
        w->table(kRegulaFalsi)->selectRow(1);
        c = w->stepPlot()->construction();
        QCOMPARE(c.from, 1.0);
        QCOMPARE(c.to, hook_->record().steps(kRegulaFalsi)[0].x);
        QCOMPARE(c.x, hook_->record().steps(kRegulaFalsi)[1].x);
        w->grab();  // paints every part without a fault
    }

    // The step picture zooms to the step: at step 10 of bisection the
    // bracket fills most of the width and f is drawn across it; "Cały
    // przedział" shows [a, b] again. Newton's two points fill it likewise.
    void stepPictureZoomsToTheStep() {
        IterationWindow* w = opened();
        press();
        w->resize(1220, 720);
        QVERIFY(!w->wholeIntervalBox()->isChecked());
        w->stepSlider()->setValue(10);
        StepPlot* plot = w->stepPlot();
        StepPlot::Construction c = plot->construction();
        AxisSpan shown = plot->xSpan();
        QVERIFY2((c.to - c.from) / (shown.high - shown.low) > 0.8,
                 qPrintable(QString::number((c.to - c.from) / (shown.high - shown.low))));
        QVERIFY(shown.low < c.from && shown.high > c.to);
        const int zoomedCurve = curveColumns(plot->grab().toImage());
        QVERIFY2(zoomedCurve > plot->width() * 0.6, qPrintable(QString::number(zoomedCurve)));
        QVERIFY(plot->caption().startsWith(QString::fromUtf8("x_10 = (a_9 + b_9)/2 = ")));

        w->wholeIntervalBox()->click();
        QVERIFY(plot->wholeInterval());
        shown = plot->xSpan();
        QVERIFY(shown.low <= 1 && shown.high >= 4);
        QVERIFY((c.to - c.from) / (shown.high - shown.low) < 0.01);
        w->wholeIntervalBox()->click();

        w->pages()->setCurrentIndex(1);
        w->stepSlider()->setValue(3);
        c = plot->construction();
        shown = plot->xSpan();
        QVERIFY(std::fabs(c.x - c.from) / (shown.high - shown.low) > 0.8);
        QVERIFY(plot->caption().startsWith(QString::fromUtf8("x_3 = x_2 − f(x_2)/d_3 = 1,74611574088437")));

        // The first caption reads as a sentence about x_1.
        w->pages()->setCurrentIndex(0);
        w->stepSlider()->setValue(1);
        QCOMPARE(plot->caption(), QString::fromUtf8("x_1 = (a_0 + b_0)/2 = 2,5, środek [1; 4]"));

        // Down to a bracket a few units in the last place wide, and Newton
        // at rest: a usable range and a picture, every step to the cap.
        solve(1, 1, "1", "4", "0");
        for (int page : {0, 1, 2}) {
            w->pages()->setCurrentIndex(page);
            for (int k : {60, 10000}) {
                w->stepSlider()->setValue(k);
                shown = plot->xSpan();
                QVERIFY(std::isfinite(shown.low) && std::isfinite(shown.high) && shown.low < shown.high);
                plot->grab();
            }
        }
    }

    // f(a) and f(b) of one sign: a warning above the pages; a point outside
    // [a, b] is marked on its row, with a tooltip, and the chord that made
    // it is drawn on to it. A problem without either shows neither.
    void warnsOfSameSignAndPointsOutside() {
        IterationWindow* w = opened();
        press();
        QVERIFY(w->warning()->isHidden());
        const auto outsideRows = [&](std::size_t method) {
            QList<int> rows;
            QAbstractItemModel* model = w->table(method)->model();
            for (int r = 0; r < model->rowCount(); ++r)
                if (!model->index(r, 1).data(Qt::DecorationRole).isNull()) rows << r;
            return rows;
        };
        for (std::size_t m : kIterationMethods) QVERIFY(outsideRows(m).isEmpty());

        solve(1, 2, "1", "4");  // regula falsi reports 0,978
        QVERIFY(!w->warning()->isHidden());
        QVERIFY(w->warning()->text().contains(QString::fromUtf8("f(a) i f(b) mają ten sam znak na [1; 4]")));
        const QList<int> rows = outsideRows(kRegulaFalsi);
        QVERIFY(!rows.isEmpty());
        QAbstractItemModel* model = w->table(kRegulaFalsi)->model();
        const int last = model->rowCount() - 1;
        QVERIFY(rows.contains(last));
        QVERIFY(model->index(last, 1).data().toString().startsWith("0,97"));
        QVERIFY(model->index(last, 0)
                    .data(Qt::ToolTipRole)
                    .toString()
                    .contains(QString::fromUtf8("leży poza przedziałem [1; 4]")));
        QVERIFY(w->note(kRegulaFalsi)->text().contains(QString::fromUtf8("poza przedziałem")));
        QVERIFY(boxes_->boxes.empty());  // a mark, not a box

        w->pages()->setCurrentIndex(2);
        w->stepSlider()->setValue(rows.front() + 1);
        const StepPlot::Construction c = w->stepPlot()->construction();
        QVERIFY(c.x < std::min(c.from, c.to) || c.x > std::max(c.from, c.to));
        const AxisSpan shown = w->stepPlot()->xSpan();
        QVERIFY(shown.low < c.x && c.x < shown.high);  // the chord's extension reaches x_k
        QVERIFY(w->stepPlot()->caption().endsWith(QString::fromUtf8("(poza przedziałem [a; b])")));

        solve(1, 1, "700", "800");  // Newton leaves for 142,9; cos is negative at both ends
        QVERIFY(w->warning()->text().contains(QString::fromUtf8("ten sam znak na [700; 800]")));
        QVERIFY(outsideRows(kNewton).contains(rowCount(kNewton) - 1));
        QVERIFY(outsideRows(kBisection).isEmpty());
    }

    // The convergence plot: titled axes with whole-number ticks on n; an
    // infinite |f| in a band of its own with a legend entry; a logarithmic
    // n when the counts differ by more than 50 times; the legend covering no
    // point in every case.
    void convergencePlotBandAndLegend() {
        IterationWindow* w = opened();
        w->resize(1220, 720);  // as projected: a plot of about 590 by 270 pixels
        struct Case {
            int function, p;
            const char* a;
            const char* b;
            bool band, logN;
        };
        const Case cases[] = {
            {1, 1, "1", "4", false, false},
            {1, 1, "0", "3", false, false},
            {3, 1, "700", "800", true, false},  // bisection alone, to the cap
            {1, 0, "1", "4", false, true},      // 10000 steps against Newton's 2
        };
        for (const Case& k : cases) {
            solve(k.function, k.p, k.a, k.b);
            const QString name =
                QStringLiteral("f%1, p = %2 on [%3, %4]").arg(k.function).arg(k.p).arg(k.a, k.b);
            w->convergencePlot()->grab();
            const ConvergencePlot::Layout& layout = w->convergencePlot()->lastLayout();
            QVERIFY2(!layout.points.empty(), qPrintable(name));
            QVERIFY2(layout.band.isEmpty() != k.band, qPrintable(name));
            QVERIFY2(layout.logN == k.logN, qPrintable(name));
            QVERIFY2(
                layout.legendTexts.contains(QString::fromUtf8("|f(x_n)| = ∞ lub NaN (u góry)")) == k.band,
                qPrintable(name));
            for (const QPointF& point : layout.points)
                QVERIFY2(
                    !layout.legend.contains(point),
                    qPrintable(
                        name +
                        QStringLiteral(": point %1, %2 under the legend").arg(point.x()).arg(point.y())));
            if (k.band) {
                // Above the finite range: every infinite mark lies in the band.
                int inBand = 0;
                for (const QPointF& point : layout.points) inBand += layout.band.contains(point);
                QVERIFY2(inBand > 0, qPrintable(name));
            }
        }
    }

    // Columns as wide as their texts: negative values and the mark of a
    // point outside [a, b] are shown whole, not cut.
    void columnsHoldNegativeNumbersWhole() {
        IterationWindow* w = opened();
        const char* const problems[][3] = {{"-4", "-1,38", "0"}, {"1", "4", "2"}};
        for (const auto& problem : problems) {
            solve(2, QString(problem[2]).toInt(), problem[0], problem[1]);
            for (int page = 0; page < 3; ++page) {
                w->pages()->setCurrentIndex(page);
                IterationTableView* table = w->table(kIterationMethods[page]);
                QAbstractItemModel* model = table->model();
                bool negative = false;
                for (int c = 0; c < model->columnCount(); ++c)
                    for (int r = 0; r < model->rowCount(); ++r) {
                        const QString text = model->index(r, c).data().toString();
                        negative |= text.startsWith('-');
                        const int decoration = model->index(r, c).data(Qt::DecorationRole).isNull()
                                                   ? 0
                                                   : table->fontMetrics().height();
                        QVERIFY2(table->fontMetrics().horizontalAdvance(text) + decoration + 8 <=
                                     table->columnWidth(c),
                                 qPrintable(QStringLiteral("page %1 row %2 column %3: %4 in %5 pixels")
                                                .arg(page)
                                                .arg(r)
                                                .arg(c)
                                                .arg(text)
                                                .arg(table->columnWidth(c))));
                    }
                if (page == 0 && problem[0][0] == '-') QVERIFY(negative);
            }
        }
    }

    // Both plots carry "Zapisz wykres jako..." and "Kopiuj wykres"; copy
    // puts the picture on the clipboard as an image and as SVG.
    void plotsCarryThePictureCommands() {
        IterationWindow* w = opened();
        press();
        for (QWidget* plot :
             {static_cast<QWidget*>(w->convergencePlot()), static_cast<QWidget*>(w->stepPlot())}) {
            QCOMPARE(plot->contextMenuPolicy(), Qt::ActionsContextMenu);
            QStringList items;
            for (QAction* a : plot->actions()) items << a->text();
            QCOMPARE(items, QStringList({"Zapisz wykres jako...", "Kopiuj wykres"}));
        }
        // Every format of the main chart, from the same picture code.
        for (QWidget* plot :
             {static_cast<QWidget*>(w->convergencePlot()), static_cast<QWidget*>(w->stepPlot())}) {
            const ScreenResolution screen{508, 285.75, 1920, 1080};
            QVERIFY(chartPicture(plot, PictureFormat::Svg, screen).contains("<svg"));
            QVERIFY(chartPicture(plot, PictureFormat::Pdf, screen).startsWith("%PDF-"));
            QVERIFY(chartPicture(plot, PictureFormat::Png, screen).startsWith("\x89PNG"));
            QVERIFY(chartPicture(plot, PictureFormat::Wmf, screen).startsWith("\xD7\xCD\xC6\x9A"));
        }
        QApplication::clipboard()->clear();
        w->stepExport()->copyAction()->trigger();
        const QMimeData* data = QApplication::clipboard()->mimeData();
        QVERIFY(data && data->hasImage());
        QVERIFY(data->data("image/svg+xml").contains("<svg"));
    }

    // "Zapisz raport PDF...": an A4 document of several pages from the
    // window, with the results the main window shows.
    void reportFromTheWindow() {
        IterationWindow* w = opened();
        press();
        QTemporaryDir dir;
        const QString name = dir.filePath("raport.pdf");
        w->askReportFileName = [&](QWidget*) { return name; };
        QTest::mouseClick(w->saveReportButton(), Qt::LeftButton);
        QVERIFY(boxes_->boxes.empty());
        QFile file(name);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray pdf = file.readAll();
        QVERIFY(pdf.startsWith("%PDF-"));
        QVERIFY2(pdf.count("/Type /Page") - pdf.count("/Type /Pages") >= 3, pdf.left(400).constData());
        QVERIFY(pdf.contains("/MediaBox [0 0 595"));
        // The results as the main window shows them, read back by poppler.
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), name, QStringLiteral("-")});
        QVERIFY2(text.waitForFinished(30000) && text.exitCode() == 0, "pdftotext (poppler-utils) is needed");
        const QString page = QString::fromUtf8(text.readAllStandardOutput());
        // Each value once under its header: the field's text after its label,
        // f at the root in scientific notation, rounding to the field's.
        const auto valueOf = [](const QString& field) {
            return field.mid(field.indexOf(QStringLiteral(" = ")) + 3);
        };
        const auto number = [](QString text) { return text.replace(',', '.').toDouble(); };
        const struct {
            const char* method;
            QLineEdit* root;
            QLineEdit* count;
            QLineEdit* residual;
        } rows[] = {{"Bisekcja", main_->ME1, main_->ME2, main_->ME3},
                    {"Newton", main_->Edit1, main_->Edit2, main_->Edit3},
                    {"Regula falsi", main_->Edit4, main_->Edit5, main_->Edit6}};
        QVERIFY(!page.contains(QStringLiteral("Miejsce zerowe = ")));
        for (const auto& row : rows) {
            QString line;
            for (const QString& l : page.split('\n'))
                if (l.trimmed().startsWith(QLatin1String(row.method) + " ") &&
                    l.contains(valueOf(row.root->text())))
                    line = l;
            const QStringList cells = line.split(' ', Qt::SkipEmptyParts);
            QVERIFY2(cells.size() >= 3, qPrintable(line));
            QCOMPARE(cells[cells.size() - 2], valueOf(row.count->text()));
            QVERIFY2(cells.last().contains('E'), qPrintable(line));
            QVERIFY2(std::fabs(number(cells.last()) - number(row.residual->text())) <= 5e-8,
                     qPrintable(line));
        }
        QVERIFY(page.contains(QString::fromUtf8("Przedział: [a; b] = [1; 4]")));

        // The student's version: the same problem and pictures, no root.
        w->worksheetBox()->setChecked(true);
        QTest::mouseClick(w->saveReportButton(), Qt::LeftButton);
        QProcess sheet;
        sheet.start(QStringLiteral("pdftotext"), {name, QStringLiteral("-")});
        QVERIFY(sheet.waitForFinished(30000) && sheet.exitCode() == 0);
        const QString sheetText = QString::fromUtf8(sheet.readAllStandardOutput());
        QVERIFY(sheetText.contains(QString::fromUtf8("wersja dla studenta")));
        QVERIFY(sheetText.contains(QString::fromUtf8("Przedział: [a; b] = [1; 4]")));
        QVERIFY(sheetText.contains(QString::fromUtf8("Wykres f(x) na [a; b]")));
        for (const auto& row : rows) QVERIFY(!sheetText.contains(valueOf(row.root->text())));
    }
};

QTEST_MAIN(IterationWindowTest)
#include "iteration_window_test.moc"
