// The comparison window hung on the real main window, offscreen: opened by
// Ctrl+M with the main window's problem, its rows, the copy, the CSV file, a
// bad text that leaves the last results, and the cancel path.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QChartView>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

#include "core/roots/method.h"
#include "core/roots/problem_state.h"
#include "platform/number_text.h"
#include "solve/comparison.h"
#include "solve/iteration_record.h"
#include "tests/dark_palette.h"
#include "ui/access/contrast.h"
#include "ui/compare/comparison_help.h"
#include "ui/compare/comparison_window.h"
#include "ui/compare/install_comparison_window.h"
#include "ui/formularz.h"
#include "ui/iterations/install_iteration_window.h"
#include "ui/iterations/iteration_table_model.h"
#include "ui/iterations/iteration_window.h"
#include "ui/iterations/step_panel.h"
#include "ui/iterations/step_plot.h"
#include "ui/plot_export.h"

namespace {

// Fifty terms: a run of every method to a cap of 100000 takes seconds.
QString slowFunction() {
    QString text = QStringLiteral("x^3-2*x-5");
    for (int i = 0; i < 50; ++i) text += QStringLiteral("+0*cos(x)");
    return text;
}

class ComparisonWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        problem = ProblemState{};
        main_ = std::make_unique<TFormularz>(',');
        hook_ = InstallComparisonWindow(*main_);
        main_->show();
    }
    void TearDown() override { main_.reset(); }

    ComparisonWindow* opened() {
        hook_->openAction()->trigger();
        ComparisonWindow* w = hook_->window();
        EXPECT_TRUE(w->waitForRun(20000));
        return w;
    }
    static QString cell(QTableView* table, int row, int column) {
        return table->model()->index(row, column).data().toString();
    }

    std::unique_ptr<TFormularz> main_;
    ComparisonWindowHook* hook_ = nullptr;
};

// The help tab is built from the method table: every entry's paragraph is
// in it, in the table's order, after what the columns mean.
TEST(ComparisonHelp, ListsEveryMethodFromItsEntry) {
    const QString help = ComparisonHelpText();
    EXPECT_TRUE(help.contains(QString::fromUtf8("Indeks efektywności")));
    EXPECT_TRUE(help.contains(QString::fromUtf8("za mało kroków")));
    qsizetype from = 0;
    for (const roots::Method& m : roots::methods()) {
        const qsizetype at = help.indexOf(QString::fromUtf8(m.help), from);
        EXPECT_GE(at, from) << m.key;
        if (at >= 0) from = at;
    }
}

TEST_F(ComparisonWindowTest, OpensWithTheMainWindowsProblemAndShowsItsRoots) {
    EXPECT_EQ(hook_->openAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_M));
    EXPECT_TRUE(main_->Chart1->actions().contains(hook_->openAction()));
    main_->BitBtn1Click(nullptr);
    ComparisonWindow* w = opened();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), QString::fromUtf8("Porównanie metod"));
    EXPECT_EQ(w->functionField()->currentText(), QStringLiteral("cos(p*x)+exp(-x)"));
    EXPECT_EQ(w->epsField()->text(), QStringLiteral("0,0001"));
    ASSERT_EQ(w->table()->model()->rowCount(), 10);
    // the first three rows are the main window's, digit for digit
    const QLineEdit* roots[] = {main_->ME1, main_->Edit1, main_->Edit4};
    const QLineEdit* residuals[] = {main_->ME3, main_->Edit3, main_->Edit6};
    // (the table shows 17 significant digits and f in scientific form: the
    // same numbers as the main window's 15 digits and 7 decimals)
    const auto number = [](QString text) { return text.replace(',', '.').toDouble(); };
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(cell(w->table(), r, 1), QString::fromUtf8("zbieżna"));
        EXPECT_EQ(QStringLiteral("Miejsce zerowe = ") +
                      QString::fromStdString(numtext::rootText(number(cell(w->table(), r, 2)), ',')),
                  roots[r]->text());
        EXPECT_EQ(QString::fromStdString(numtext::residualText(number(cell(w->table(), r, 3)), ',')),
                  residuals[r]->text());
    }
    EXPECT_EQ(cell(w->table(), 9, 0), QStringLiteral("Halley"));
    // what a cell rests on, or why it is "—", is its tooltip
    const QAbstractItemModel* model = w->table()->model();
    for (int r = 0; r < model->rowCount(); ++r)
        for (const int c : {compare::kStatusColumn, compare::kOrderColumn, compare::kDigitsColumn})
            EXPECT_FALSE(model->index(r, c).data(Qt::ToolTipRole).toString().isEmpty()) << r << " " << c;
    // the selected method's steps
    w->table()->selectRow(0);
    EXPECT_EQ(w->stepsTable()->model()->rowCount(), 14);
    EXPECT_EQ(w->stepsTable()->model()->index(0, 1).data().toString(), QStringLiteral("2,5"));
    // every control has a Polish name
    for (QWidget* control : std::initializer_list<QWidget*>{w->functionField(), w->pField(), w->aField(),
                                                            w->bField(), w->epsField(), w->nmaxField(),
                                                            w->methodList(), w->table(), w->stepsTable()})
        EXPECT_FALSE(control->accessibleName().isEmpty()) << control->objectName().toStdString();
}

// With the iteration window hung on too, a result field shows one menu
// with both items after its own, and the item opens the window.
TEST_F(ComparisonWindowTest, ResultFieldMenuHoldsBothWindows) {
    InstallIterationWindow(*main_);
    QStringList seen;
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        for (QAction* a : menu->actions()) seen << a->text();
        for (QAction* a : menu->actions())
            if (a->text() == QString::fromUtf8("Porównanie metod...")) a->trigger();
        menu->close();
    });
    emit main_->Edit4->customContextMenuRequested(QPoint(5, 5));
    ASSERT_GT(seen.size(), 4) << seen.join('|').toStdString();
    // in the order the windows were hung on
    EXPECT_EQ(seen.mid(seen.size() - 2), (QStringList{QString::fromUtf8("Porównanie metod..."),
                                                      QStringLiteral("Przebieg iteracji...")}));
    ASSERT_NE(hook_->window(), nullptr);
    EXPECT_TRUE(hook_->window()->waitForRun(20000));
    EXPECT_TRUE(hook_->window()->isVisible());
}

TEST_F(ComparisonWindowTest, CopyAndCsv) {
    ComparisonWindow* w = opened();
    QApplication::clipboard()->clear();
    QTest::keyClick(w, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    const QString copied = QApplication::clipboard()->text();
    EXPECT_EQ(copied, w->tableText());
    const QStringList lines = copied.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 11);
    EXPECT_EQ(lines[0], QString::fromUtf8("Metoda\tStan\tMiejsce zerowe\tf(x)\tIteracje\tWartości f\tRząd "
                                          "zbieżności\tIndeks efektywności\tPoprawne cyfry"));
    EXPECT_TRUE(lines[1].startsWith(
        QString::fromUtf8("Bisekcja\tzbieżna\t1,74615478515625\t-1,76819E-05\t14\t15\tliniowa, C ≈ 0,39\t")))
        << lines[1].toStdString();

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("p.csv"));
    w->askCsvFileName = [&](QWidget*) { return file; };
    w->SaveCsvClick();
    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(saved.readAll());
    EXPECT_TRUE(text.startsWith(QString::fromUtf8("# funkcja: cos(p*x)+exp(-x)\r\n# p = 1\r\n")));
    EXPECT_TRUE(text.contains(QString::fromUtf8("\r\nMetoda;Stan;Miejsce zerowe;f(x);")));
    EXPECT_TRUE(text.contains(QStringLiteral("\r\nmetoda;n;x_n;f(x_n);a_n;b_n;d_n\r\nbisekcja;1;2,5;")));
}

// The chosen method's steps are shown by the iteration window's table and
// step picture over the window's own record: each method drawn as it makes
// its points (the secant method starts from b, Halley's step is not the
// tangent's), the table's current row and the chosen step kept together.
TEST_F(ComparisonWindowTest, StepsOfTheChosenMethod) {
    ComparisonWindow* w = opened();
    w->functionField()->setEditText(QStringLiteral("x^3-2*x-5"));
    w->aField()->setText(QStringLiteral("2"));
    w->bField()->setText(QStringLiteral("3"));
    w->epsField()->setText(QStringLiteral("1e-12"));
    w->run();
    ASSERT_TRUE(w->waitForRun(20000));
    StepPlot* plot = w->stepPanel()->plot();
    const struct {
        const char* key;
        const char* caption;  // what the caption of step 1 says
        double from;          // where step 1 starts: the secant's b, the others' bracket or middle
    } cases[] = {
        {"bisection", "środek [2; 3]", 2},
        {"secant", "sieczna z x_0 = 3 o nachyleniu", 3},
        {"illinois", "nowy punkt w przedziale [a_0; b_0] = [2; 3]", 2},
        {"halley", "2f·f′/(2f′² − f·f″)", 2.5},
        {"newton-exact", "styczna w x_0 = 2,5", 2.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const std::size_t method = roots::methodIndex(c.key);
        w->table()->selectRow(static_cast<int>(method));
        EXPECT_EQ(w->stepsTable()->iterationModel()->method(), method);
        EXPECT_EQ(plot->method(), method);
        const auto& steps = w->record().steps(method);
        ASSERT_GE(steps.size(), 3u);
        EXPECT_EQ(w->stepsTable()->model()->rowCount(), static_cast<int>(steps.size()));
        EXPECT_EQ(steps.back().x, w->picture()->comparison.rows[method].outcome.x);
        EXPECT_EQ(plot->iteration(), 1);
        EXPECT_TRUE(plot->caption().contains(QString::fromUtf8(c.caption))) << plot->caption().toStdString();
        EXPECT_EQ(plot->construction().from, c.from);
        // the spin box moves the table's current row, the table moves the picture
        w->stepPanel()->spin()->setValue(3);
        EXPECT_EQ(w->stepsTable()->currentIndex().row(), 2);
        EXPECT_EQ(plot->construction().x, steps[2].x);
        w->stepsTable()->setCurrentIndex(w->stepsTable()->model()->index(1, 0));
        EXPECT_EQ(plot->iteration(), 2);
        EXPECT_EQ(w->stepPanel()->spin()->value(), 2);
        EXPECT_TRUE(plot->accessibleDescription().contains(QStringLiteral("iteracja 2 z")))
            << plot->accessibleDescription().toStdString();
    }
    // a new run keeps the chosen method and shows its new steps
    w->epsField()->setText(QStringLiteral("1e-3"));
    w->run();
    ASSERT_TRUE(w->waitForRun(20000));
    EXPECT_EQ(plot->method(), roots::methodIndex("newton-exact"));
    EXPECT_EQ(w->stepsTable()->model()->rowCount(),
              static_cast<int>(w->record().steps(roots::methodIndex("newton-exact")).size()));
}

// Every plot of the window carries the chart menu, and "Kopiuj wykres"
// puts a drawn picture on the clipboard.
TEST_F(ComparisonWindowTest, PlotsCarryTheChartMenu) {
    ComparisonWindow* w = opened();
    w->table()->selectRow(1);
    for (QWidget* plot :
         std::initializer_list<QWidget*>{w->rootsPlot(), w->residualsPlot(), w->stepPanel()->plot()}) {
        SCOPED_TRACE(plot->objectName().toStdString());
        QStringList texts;
        for (QAction* action : plot->actions()) texts << action->text();
        EXPECT_TRUE(texts.contains(QString::fromUtf8("Zapisz wykres jako...")))
            << texts.join('|').toStdString();
        auto* exporter = plot->findChild<PlotExport*>();
        ASSERT_NE(exporter, nullptr);
        plot->resize(520, 320);
        QApplication::clipboard()->clear();
        exporter->copyAction()->trigger();
        const QImage image = QApplication::clipboard()->image();
        ASSERT_FALSE(image.isNull());
        int dark = 0;
        for (int y = 0; y < image.height(); y += 2)
            for (int x = 0; x < image.width(); x += 2) dark += qGray(image.pixel(x, y)) < 128;
        EXPECT_GT(dark, 200);
    }
}

// A bad text is shown under its field with the place marked; the results
// of the last good run stay.
TEST_F(ComparisonWindowTest, BadTextsLeaveTheLastResults) {
    ComparisonWindow* w = opened();
    const QString before = w->tableText();
    w->functionField()->setEditText(QStringLiteral("x^3-2x-5"));
    w->run();
    EXPECT_FALSE(w->running());
    EXPECT_TRUE(w->functionError()->isVisibleTo(w));
    EXPECT_TRUE(w->functionError()->text().contains(QStringLiteral("znak 6")))
        << w->functionError()->text().toStdString();
    EXPECT_TRUE(w->functionError()->text().contains(QStringLiteral("<u")));  // the place marked
    EXPECT_EQ(w->tableText(), before);

    w->functionField()->setEditText(QStringLiteral("x^3-2*x-5"));
    w->aField()->setText(QStringLiteral("2"));
    w->bField()->setText(QStringLiteral("3"));
    w->epsField()->setText(QStringLiteral("1e-12"));
    w->nmaxField()->setText(QStringLiteral("0"));
    w->run();
    EXPECT_FALSE(w->running());
    EXPECT_FALSE(w->functionError()->isVisibleTo(w));
    EXPECT_EQ(w->tableText(), before);

    // good again: Enter in a field runs; the typed function joins the list
    w->nmaxField()->setText(QStringLiteral("10000"));
    QTest::keyClick(w->nmaxField(), Qt::Key_Return);
    ASSERT_TRUE(w->waitForRun(20000));
    EXPECT_NE(w->tableText(), before);
    EXPECT_GE(w->functionField()->findText(QStringLiteral("x^3-2*x-5")), 0);
    for (int r = 0; r < 10; ++r)
        EXPECT_TRUE(cell(w->table(), r, 2).startsWith(QStringLiteral("2,094551481542")));

    // unchecking a method leaves it out
    w->methodList()->item(9)->setCheckState(Qt::Unchecked);
    ASSERT_TRUE(w->waitForRun(20000));
    EXPECT_EQ(w->table()->model()->rowCount(), 9);
}

// Under a dark palette the texts of the window keep 4.5:1: a bad text's
// message, the tables and the status line; the plots stay black on white.
TEST_F(ComparisonWindowTest, TextsReadInADarkPalette) {
    const DarkPalette dark;
    main_ = std::make_unique<TFormularz>(',');
    hook_ = InstallComparisonWindow(*main_);
    ComparisonWindow* w = opened();
    w->functionField()->setEditText(QStringLiteral("x^^2"));
    w->run();
    const auto readable = [](QWidget* widget, QPalette::ColorRole text, QPalette::ColorRole ground) {
        const QPalette p = widget->palette();
        return ContrastRatio(p.color(text), p.color(ground)) >= 4.5;
    };
    ASSERT_TRUE(w->functionError()->isVisibleTo(w));
    EXPECT_TRUE(readable(w->functionError(), QPalette::WindowText, QPalette::Window));
    EXPECT_TRUE(readable(w->status(), QPalette::WindowText, QPalette::Window));
    for (QWidget* table : std::initializer_list<QWidget*>{w->table(), w->stepsTable()})
        EXPECT_TRUE(readable(table, QPalette::Text, QPalette::Base));
    for (QWidget* plot : std::initializer_list<QWidget*>{w->rootsPlot(), w->residualsPlot()}) {
        EXPECT_EQ(plot->palette().color(QPalette::Window), QColor(Qt::white));
        EXPECT_EQ(plot->palette().color(QPalette::WindowText), QColor(Qt::black));
    }
    main_.reset();
}

// A long run shows the busy indicator after 100 ms; Esc cancels it and the
// last results stay; a new run replaces a running one; Esc then closes.
TEST_F(ComparisonWindowTest, CancelAndReplace) {
    ComparisonWindow* w = opened();
    const QString before = w->tableText();
    w->functionField()->setEditText(slowFunction());
    w->aField()->setText(QStringLiteral("2"));
    w->bField()->setText(QStringLiteral("3"));
    w->epsField()->setText(QStringLiteral("0"));
    w->nmaxField()->setText(QStringLiteral("100000"));
    w->run();
    ASSERT_TRUE(w->running());
    QTest::qWait(300);
    ASSERT_TRUE(w->running());
    EXPECT_TRUE(w->busyIndicator()->isVisibleTo(w));
    QTest::keyClick(w, Qt::Key_Escape);
    EXPECT_FALSE(w->running());
    EXPECT_FALSE(w->busyIndicator()->isVisibleTo(w));
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->status()->text().contains(QStringLiteral("przerwane")));
    QTest::qWait(50);
    EXPECT_EQ(w->tableText(), before);

    // a new run replaces the slow one
    w->run();
    ASSERT_TRUE(w->running());
    w->functionField()->setEditText(QStringLiteral("x^3-2*x-5"));
    w->epsField()->setText(QStringLiteral("1e-12"));
    w->run();
    ASSERT_TRUE(w->waitForRun(20000));
    EXPECT_EQ(w->picture()->comparison.problem.program->text(), "x^3-2*x-5");
    EXPECT_TRUE(cell(w->table(), 0, 2).startsWith(QStringLiteral("2,094551481542")));

    QTest::keyClick(w, Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
}

}  // namespace
