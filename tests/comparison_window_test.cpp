// The comparison window hung on the real main window, offscreen: opened by
// Ctrl+M with the main window's problem, its rows, the copy, the CSV file, a
// bad text that leaves the last results, and the cancel path.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QChartView>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <memory>
#include <set>
#include <thread>

#include "core/roots/method.h"
#include "core/roots/problem_state.h"
#include "platform/number_text.h"
#include "solve/comparison.h"
#include "solve/iteration_record.h"
#include "solve/iteration_text.h"
#include "tests/context_menu.h"
#include "tests/dark_palette.h"
#include "tests/message_box_recorder.h"
#include "ui/access/contrast.h"
#include "ui/compare/comparison_help.h"
#include "ui/compare/comparison_window.h"
#include "ui/compare/elided_label.h"
#include "ui/compare/install_comparison_window.h"
#include "ui/formularz.h"
#include "ui/iterations/install_iteration_window.h"
#include "ui/iterations/iteration_table_model.h"
#include "ui/iterations/iteration_window.h"
#include "ui/iterations/method_style.h"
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

// A PDF's text as poppler reads it, page by page, its white space made
// single spaces; empty when pdftotext fails.
QStringList pdfPages(const QString& fileName) {
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {fileName, QStringLiteral("-")});
    if (!text.waitForFinished(30000) || text.exitCode() != 0) return {};
    QStringList pages = QString::fromUtf8(text.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
    for (QString& page : pages) page = page.simplified();
    return pages;
}

class ComparisonWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        problem = ProblemState{};
        main_ = std::make_unique<TFormularz>(',');
        hook_ = installComparisonWindow(*main_);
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
    // Types a problem into the window's bar: f, a and b, and eps and nmax
    // where given.
    static void typeProblem(ComparisonWindow* w, const QString& function, const char* a, const char* b,
                            const char* eps = nullptr, const char* nmax = nullptr) {
        w->functionField()->setEditText(function);
        w->aField()->setText(QString::fromUtf8(a));
        w->bField()->setText(QString::fromUtf8(b));
        if (eps) w->epsField()->setText(QString::fromUtf8(eps));
        if (nmax) w->nmaxField()->setText(QString::fromUtf8(nmax));
    }
    // Types the problem, runs it and waits for its results: false when the
    // run did not end in time.
    static bool solve(ComparisonWindow* w, const QString& function, const char* a, const char* b,
                      const char* eps = nullptr) {
        typeProblem(w, function, a, b, eps);
        w->run();
        return w->waitForRun(20000);
    }
    // "Zapisz CSV..." answered with a new file's name: the file's text, or
    // nothing (a failure) when no file was written.
    static QString savedCsv(ComparisonWindow* w) {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("p.csv"));
        w->askCsvFileName = [&](QWidget*) { return file; };
        w->saveCsvClick();
        QFile saved(file);
        if (!saved.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << "no CSV file written";
            return {};
        }
        return QString::fromUtf8(saved.readAll());
    }

    std::unique_ptr<TFormularz> main_;
    ComparisonWindowHook* hook_ = nullptr;
};

// The help tab is built from the method table: every entry's paragraph is
// in it, in the table's order, after what the columns mean.
TEST(ComparisonHelp, ListsEveryMethodFromItsEntry) {
    const QString help = comparisonHelpText();
    EXPECT_TRUE(help.contains(QString::fromUtf8("Indeks efektywności")));
    EXPECT_TRUE(help.contains(QString::fromUtf8("za mało kroków")));
    qsizetype from = 0;
    for (const roots::Method& m : roots::methods()) {
        const qsizetype at = help.indexOf(QString::fromUtf8(m.help), from);
        EXPECT_GE(at, from) << m.key;
        if (at >= 0) from = at;
    }
}

// A method added to the table needs nothing outside its entry. An entry
// with only its names and kind (as a new one would stand after the others)
// gets a colour and marker pair of its own and a step caption that claims no
// construction it does not have: an open method's is not Newton's tangent.
// What the entry says it draws is what the caption says, whatever its key.
TEST(NewMethod, AnEntryIsDrawnAndCaptionedFromItsFacts) {
    const std::size_t next = roots::methods().size();
    for (std::size_t i = 0; i < next; ++i) {
        EXPECT_FALSE(methodLineColour(i) == methodLineColour(next) && methodMarker(i) == methodMarker(next))
            << i;
        if (next < kMethodLineColours) {
            EXPECT_NE(methodLineColour(i), methodLineColour(next)) << i;
        }
    }
    StepPlot::Construction step;
    step.valid = true;
    step.from = 2.5;
    step.to = 2.5;
    step.x = 2.25;
    step.slope = 4;
    const roots::Method open{.key = "test-open",
                             .title = "Próbna",
                             .fileName = "probna",
                             .kind = roots::MethodKind::Open,
                             .columns = {},
                             .runInto = nullptr};
    EXPECT_EQ(StepPlot::stepCaption(open, 1, step, ','),
              QStringLiteral("x_1 = 2,25, nowy punkt po x_0 = 2,5"));
    EXPECT_EQ(slopeToolTip(open), QString::fromUtf8("nachylenie prostej z x_(n-1), z której powstał x_n"));
    roots::Method tangent = open;
    tangent.picture = roots::StepPicture::Tangent;
    tangent.slope = roots::SlopeMeaning::Derivative;
    EXPECT_TRUE(StepPlot::stepCaption(tangent, 1, step, ',').contains(QStringLiteral("styczna w x_0 = 2,5")));
    EXPECT_EQ(slopeToolTip(tangent), QString::fromUtf8("pochodna f′(x_(n-1)), z której powstał x_n"));
    roots::Method bracketing = open;
    bracketing.kind = roots::MethodKind::Bracketing;
    step.from = 2;
    step.to = 3;
    EXPECT_EQ(StepPlot::stepCaption(bracketing, 1, step, ','),
              QStringLiteral("x_1 = 2,25, nowy punkt w przedziale [a_0; b_0] = [2; 3]"));
    // every picture an entry can name has its own words
    std::set<QString> captions;
    for (const roots::StepPicture picture :
         {roots::StepPicture::Plain, roots::StepPicture::Midpoint, roots::StepPicture::Chord,
          roots::StepPicture::Tangent, roots::StepPicture::Secant, roots::StepPicture::SlopeLine,
          roots::StepPicture::HalleyStep}) {
        bracketing.picture = picture;
        EXPECT_TRUE(captions.insert(StepPlot::stepCaption(bracketing, 1, step, ',')).second)
            << static_cast<int>(picture);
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
    const int methodCount = static_cast<int>(roots::methods().size());
    ASSERT_EQ(w->table()->model()->rowCount(), methodCount);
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
    for (int r = 0; r < methodCount; ++r)
        EXPECT_EQ(cell(w->table(), r, 0),
                  QString::fromUtf8(roots::methods()[static_cast<std::size_t>(r)].titleBesideOthers()));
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
    installIterationWindow(*main_);
    const QStringList seen = chooseFromContextMenu(main_->Edit4, QString::fromUtf8("Porównanie metod..."));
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

    const QString text = savedCsv(w);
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
    ASSERT_TRUE(solve(w, QStringLiteral("x^3-2*x-5"), "2", "3", "1e-12"));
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

    typeProblem(w, QStringLiteral("x^3-2*x-5"), "2", "3", "1e-12", "0");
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
    for (int r = 0; r < static_cast<int>(roots::methods().size()); ++r)
        EXPECT_TRUE(cell(w->table(), r, 2).startsWith(QStringLiteral("2,094551481542")));

    // unchecking a method leaves it out
    const int methodCount = static_cast<int>(roots::methods().size());
    w->methodList()->item(methodCount - 1)->setCheckState(Qt::Unchecked);
    ASSERT_TRUE(w->waitForRun(20000));
    EXPECT_EQ(w->table()->model()->rowCount(), methodCount - 1);
}

// Under a dark palette the texts of the window keep 4.5:1: a bad text's
// message, the tables and the status line; the plots stay black on white.
TEST_F(ComparisonWindowTest, TextsReadInADarkPalette) {
    const DarkPalette dark;
    main_ = std::make_unique<TFormularz>(',');
    hook_ = installComparisonWindow(*main_);
    ComparisonWindow* w = opened();
    w->functionField()->setEditText(QStringLiteral("x^^2"));
    w->run();
    const auto readable = [](QWidget* widget, QPalette::ColorRole text, QPalette::ColorRole ground) {
        const QPalette p = widget->palette();
        return contrastRatio(p.color(text), p.color(ground)) >= 4.5;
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
    typeProblem(w, slowFunction(), "2", "3", "0", "100000");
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

// What is typed in the function field is what is computed: the list's
// entries (a remembered one that begins with the typed text included) are
// never filled in; an entry applies only when chosen, here by the arrow key.
TEST_F(ComparisonWindowTest, TypedFunctionStaysAsTyped) {
    ComparisonWindow* w = opened();
    w->functionField()->setEditText(QStringLiteral("exp(x)-p*x-2"));
    w->run();
    ASSERT_TRUE(w->waitForRun(20000));
    ASSERT_GE(w->functionField()->findText(QStringLiteral("exp(x)-p*x-2")), 0);
    QLineEdit* edit = w->functionField()->lineEdit();
    const struct {
        const char* typed;
        const char* computed;
    } cases[] = {{"exp(x)", "exp(x)"}, {"exp(x)-p*x", "exp(x)-p*x"}, {"exp(x)-p*x-", nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, QString::fromLatin1(c.typed));
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.typed));
        QTest::keyClick(edit, Qt::Key_Return);
        ASSERT_TRUE(w->waitForRun(20000));
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.typed));
        if (c.computed) {
            EXPECT_EQ(w->picture()->comparison.problem.program->text(), c.computed);
        } else {  // refused, not completed to the entry
            EXPECT_TRUE(w->functionError()->isVisibleTo(w));
        }
    }
    // An arrow key chooses the next entry of the list, which is then computed.
    const int before = w->functionField()->currentIndex();
    QTest::keyClick(edit, before + 1 < w->functionField()->count() ? Qt::Key_Down : Qt::Key_Up);
    ASSERT_TRUE(w->waitForRun(20000));
    ASSERT_NE(w->functionField()->currentIndex(), before);
    const QString chosen = w->functionField()->currentText();
    EXPECT_EQ(chosen, w->functionField()->itemText(w->functionField()->currentIndex()));
    EXPECT_EQ(QString::fromStdString(w->picture()->comparison.problem.program->text()), chosen);
}

// The window's width does not follow the function's length, whether the
// function runs or is refused, and the status and error lines stay short:
// the status is elided with the whole text kept for the tooltip and the
// screen reader, the error shows the text around the fault.
TEST_F(ComparisonWindowTest, LongFunctionsLeaveTheWindowsSize) {
    ComparisonWindow* w = opened();
    QApplication::processEvents();
    const QSize hint = w->sizeHint(), minimum = w->minimumSizeHint(), size = w->size();
    QString sum = QStringLiteral("x^3-2*x-5");
    while (sum.size() + 9 <= 1000) sum += QStringLiteral("+0*cos(x)");
    QString pasted;
    for (int i = 0; pasted.size() < 100000; ++i) pasted += QStringLiteral("+0*x%1").arg(i % 10);
    const struct {
        const char* name;
        QString text;
        bool runs;
    } cases[] = {{"sum", sum, true}, {"pasted", pasted, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QApplication::clipboard()->setText(c.text);
        QLineEdit* edit = w->functionField()->lineEdit();
        edit->selectAll();
        edit->paste();
        ASSERT_EQ(edit->text(), c.text.left(edit->maxLength()));  // a field holds 32767 characters
        w->run();
        ASSERT_TRUE(w->waitForRun(20000));
        QApplication::processEvents();
        EXPECT_EQ(w->functionError()->isVisibleTo(w), !c.runs);
        // (a shown error takes its lines of height, as a short one does)
        EXPECT_EQ(w->sizeHint().width(), hint.width());
        EXPECT_EQ(w->minimumSizeHint().width(), minimum.width());
        EXPECT_EQ(w->size(), size);
        for (QWidget* line : std::initializer_list<QWidget*>{w->status(), w->functionError()})
            EXPECT_TRUE(w->rect().contains(QRect(line->mapTo(w, QPoint()), line->size())));
        EXPECT_LT(w->functionError()->text().size(), 400);
        if (c.runs) {
            EXPECT_TRUE(w->status()->text().contains(sum));  // whole, for the tooltip and the screen reader
            EXPECT_TRUE(static_cast<ElidedLabel*>(w->status())->elided());
        }
    }
}

// At scale 1 on 1024 × 768 and at 1,25 on 1366 × 768 the window fits with
// its frame, and at its smallest size every control is inside it and has
// room to show.
TEST_F(ComparisonWindowTest, SmallestSizeFitsASmallScreen) {
    ComparisonWindow* w = opened();
    const QSize smallest = w->minimumSizeHint();
    EXPECT_LE(smallest.width(), 1000);
    EXPECT_LE(smallest.height(), 700);
    const struct {
        QSize screen;
        double scale;
    } screens[] = {{{1024, 768}, 1.0}, {{1366, 768}, 1.25}};
    for (const auto& s : screens) {
        // the frame, the caption and a task bar take some 70 pixels of height
        const QSize room(static_cast<int>(s.screen.width() / s.scale) - 16,
                         static_cast<int>(s.screen.height() / s.scale) - 70);
        EXPECT_LE(smallest.width(), room.width()) << s.scale;
        EXPECT_LE(smallest.height(), room.height()) << s.scale;
    }
    w->resize(smallest);
    QApplication::processEvents();
    for (QWidget* control : w->findChildren<QWidget*>()) {
        if (!control->isVisibleTo(w) || control->focusPolicy() == Qt::NoFocus || control->isWindow())
            continue;
        if (!qobject_cast<QAbstractButton*>(control) && !qobject_cast<QLineEdit*>(control) &&
            !qobject_cast<QComboBox*>(control))
            continue;
        if (control->parentWidget() && qobject_cast<QComboBox*>(control->parentWidget())) continue;
        if (!w->plots()->currentWidget()->isAncestorOf(control) && w->plots()->isAncestorOf(control))
            continue;
        SCOPED_TRACE(control->objectName().toStdString() + " " + control->metaObject()->className());
        const QRect at(control->mapTo(w, QPoint()), control->size());
        EXPECT_TRUE(w->rect().contains(at));
        EXPECT_GE(control->width(), control->minimumSizeHint().width());
        EXPECT_GE(control->height(), std::min(control->minimumSizeHint().height(), 16));
    }
}

// One palette: every method of the table, and more, has a colour on the
// plots' white at 3:1 and a colour and marker pair of its own; the plots
// draw in those colours (and not in a second palette), and eps is a dashed
// line with its own legend entry only when it is above zero.
TEST_F(ComparisonWindowTest, PlotsDrawInTheMethodsOwnStyle) {
    std::set<std::pair<QRgb, int>> pairs;
    const std::size_t count = std::max<std::size_t>(roots::methods().size(), 11) + 1;
    for (std::size_t i = 0; i < count; ++i) {
        EXPECT_GE(contrastRatio(methodLineColour(i), Qt::white), 3.0) << i;
        EXPECT_TRUE(pairs.insert({methodLineColour(i).rgb(), static_cast<int>(methodMarker(i))}).second) << i;
    }
    ComparisonWindow* w = opened();
    const auto colours = [](QWidget* plot) {
        plot->resize(700, 420);
        const QImage image = plot->grab().toImage();
        std::set<QRgb> seen;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) seen.insert(image.pixel(x, y) | 0xff000000u);
        return seen;
    };
    const QRgb eps = qRgb(200, 0, 0);
    for (const char* epsText : {"1e-6", "0"}) {
        SCOPED_TRACE(epsText);
        typeProblem(w, QStringLiteral("x^3-2*x-5"), "2", "3", epsText, "60");
        w->run();
        ASSERT_TRUE(w->waitForRun(20000));
        const std::set<QRgb> marked = colours(w->rootsPlot()), residuals = colours(w->residualsPlot());
        for (const compare::MethodRow& row : w->picture()->comparison.rows) {
            const QRgb colour = methodLineColour(roots::methodIndex(*row.method)).rgb();
            EXPECT_TRUE(residuals.count(colour)) << row.method->key;
            if (row.end == compare::RowEnd::Converged) {
                EXPECT_TRUE(marked.count(colour)) << row.method->key;
            }
        }
        EXPECT_FALSE(marked.count(qRgb(196, 160, 0)));  // the amber of the former second palette
        EXPECT_EQ(residuals.count(eps) > 0, std::string(epsText) != "0");
    }
}

// The window never waits for a worker: runs whose computation does not
// look at its cancel flag for a long while are abandoned at once by a new
// run, by Esc and by closing; their results are dropped; at most one
// abandoned worker runs beside the current one, and a run asked for while
// two are running starts when one of them ends.
TEST_F(ComparisonWindowTest, AbandonedRunsNeverHoldTheWindow) {
    using namespace std::chrono_literals;
    ComparisonWindow* w = opened();
    const ComparisonWindow::Computation real = w->compute;
    auto deaf = [](const compare::ComparisonProblem&, const std::vector<const roots::Method*>&,
                   const std::atomic<bool>*) {
        std::this_thread::sleep_for(1500ms);
        return std::make_unique<ComparisonPicture>();  // shown, it would have no rows and no function
    };
    w->compute = deaf;
    QElapsedTimer timer;
    timer.start();
    w->run();
    w->run();
    EXPECT_EQ(w->workersRunning(), 2);
    w->run();  // waits for one of the two
    EXPECT_EQ(w->workersRunning(), 2);
    EXPECT_TRUE(w->running());
    QTest::keyClick(w, Qt::Key_Escape);
    EXPECT_FALSE(w->running());
    EXPECT_TRUE(w->status()->text().contains(QStringLiteral("przerwane")));
    EXPECT_LT(timer.elapsed(), 1000);  // nobody waited for a computation

    w->compute = real;
    w->functionField()->setEditText(QStringLiteral("x^3-2*x-5"));
    w->run();
    EXPECT_TRUE(w->running());
    int most = 0;
    QTimer probe;
    QObject::connect(&probe, &QTimer::timeout, [&] { most = std::max(most, w->workersRunning()); });
    probe.start(5);
    ASSERT_TRUE(w->waitForRun(20000));
    probe.stop();
    EXPECT_LE(most, 2);
    EXPECT_GE(timer.elapsed(), 1400);  // it started when an abandoned worker ended
    EXPECT_EQ(w->picture()->comparison.problem.program->text(), "x^3-2*x-5");
    EXPECT_EQ(w->table()->model()->rowCount(), static_cast<int>(roots::methods().size()));
    QTest::qWait(200);  // the other abandoned worker ends: its result is dropped too
    EXPECT_EQ(w->picture()->comparison.problem.program->text(), "x^3-2*x-5");

    // closing the window and its main window with a deaf worker running
    w->compute = deaf;
    w->run();
    timer.restart();
    main_.reset();
    EXPECT_LT(timer.elapsed(), 1000);
}

}  // namespace

// "Zapisz raport PDF..." writes the comparison shown under the name the save
// dialog gives: numbered A4 pages with the problem, every row's root and
// order, and for every method its heading, its first step's picture (titled
// and captioned as the steps page shows that step) on the same page. With
// "Wersja dla studenta" ticked it writes the same pages without a root's
// digits. A dialog left without a name writes nothing; a file that cannot
// be written is told in a box, and the window goes on.
TEST_F(ComparisonWindowTest, ReportAndStudentsVersionFromTheButtons) {
    MessageBoxRecorder boxes;
    ComparisonWindow* w = opened();
    ASSERT_TRUE(solve(w, QStringLiteral("x^3-2*x-5"), "2", "3", "1e-12"));
    auto* save = w->findChild<QPushButton*>(QStringLiteral("SaveReport"));
    ASSERT_NE(save, nullptr);
    QTemporaryDir dir;
    QString name;
    int asked = 0;
    w->askReportFileName = [&](QWidget* parent) {
        ++asked;
        EXPECT_EQ(parent, w);
        return name;
    };
    QTest::mouseClick(save, Qt::LeftButton);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(QDir(dir.path()).isEmpty(QDir::NoDotAndDotDot | QDir::AllEntries));

    name = dir.filePath(QString::fromUtf8("porównanie.pdf"));
    QTest::mouseClick(save, Qt::LeftButton);
    EXPECT_TRUE(boxes.boxes.empty());
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
    const QStringList pages = pdfPages(name);
    ASSERT_GE(pages.size(), 4) << "pdftotext (poppler-utils) is needed";
    EXPECT_EQ(pdf.count("/MediaBox [0 0 595"), pages.size());  // every page A4
    for (int i = 0; i < pages.size(); ++i)
        EXPECT_TRUE(pages[i].contains(QStringLiteral("Strona %1 z %2").arg(i + 1).arg(pages.size()))) << i;
    EXPECT_TRUE(pages[0].contains(QStringLiteral("f(x, p) = x^3-2*x-5")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("[a; b] = [2; 3]")));
    const QString all = pages.join(QLatin1Char(' '));
    const int rows = w->table()->model()->rowCount();
    ASSERT_EQ(static_cast<std::size_t>(rows), roots::methods().size());
    for (int row = 0; row < rows; ++row)
        for (const std::size_t column : {compare::kRootColumn, compare::kOrderColumn})
            EXPECT_TRUE(all.contains(cell(w->table(), row, static_cast<int>(column))))
                << row << " " << cell(w->table(), row, static_cast<int>(column)).toStdString();

    // Each method's picture as the steps page draws its first step.
    StepPlot step(w->record(), ',');
    step.setIteration(1);
    step.setWholeInterval(true);
    QStringList captions;
    for (const compare::MethodRow& row : w->picture()->comparison.rows) {
        SCOPED_TRACE(row.method->key);
        const std::size_t method = roots::methodIndex(*row.method);
        step.setMethod(method);
        const QString caption = step.caption().simplified();
        ASSERT_FALSE(caption.isEmpty());
        captions << caption;
        // The picture's title names the method (captions of equal first steps are alike).
        const QString title = QString::fromUtf8(itertext::methodTitle(method)) +
                              QStringLiteral(", iteracja 1 z %1, cały przedział").arg(row.steps.size());
        const auto page = std::find_if(pages.begin(), pages.end(),
                                       [&](const QString& text) { return text.contains(title); });
        ASSERT_NE(page, pages.end()) << title.toStdString();
        EXPECT_TRUE(page->contains(caption)) << caption.toStdString();
        EXPECT_TRUE(
            page->left(page->indexOf(title)).contains(QString::fromUtf8(row.method->titleBesideOthers())));
    }

    // The student's version: the same pages and pictures, no root.
    QTest::mouseClick(w->worksheetBox(), Qt::LeftButton);
    ASSERT_TRUE(w->worksheetBox()->isChecked());
    QTest::mouseClick(save, Qt::LeftButton);
    EXPECT_TRUE(boxes.boxes.empty());
    const QStringList sheet = pdfPages(name);
    EXPECT_EQ(sheet.size(), pages.size());
    const QString sheetText = sheet.join(QLatin1Char(' '));
    EXPECT_TRUE(sheetText.contains(QString::fromUtf8("wersja dla studenta")));
    EXPECT_TRUE(sheetText.contains(QStringLiteral("[a; b] = [2; 3]")));
    for (int row = 0; row < rows; ++row)
        EXPECT_FALSE(sheetText.contains(cell(w->table(), row, compare::kRootColumn).left(6))) << row;
    for (const QString& caption : captions) EXPECT_TRUE(sheetText.contains(caption)) << caption.toStdString();

    // A folder that is not there: the box tells it, nothing is written.
    name = dir.filePath(QStringLiteral("brak/raport.pdf"));
    QTest::mouseClick(save, Qt::LeftButton);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_TRUE(QString::fromStdString(boxes.boxes[0].text).contains(QStringLiteral("raport.pdf")))
        << boxes.boxes[0].text;
    EXPECT_FALSE(QFile::exists(name));
    EXPECT_TRUE(w->isVisible());
}

namespace {

int rowOfMethod(ComparisonWindow* w, const char* key) {
    const auto& rows = w->picture()->comparison.rows;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (std::string(rows[i].method->key) == key) return static_cast<int>(i);
    return -1;
}

// The problem bar's settings reach the run: the rule, named in the status,
// and Newton's absolute step at 0, which solves x^3 - x on [-1; 1] in the
// comparison (the main window's Newton keeps its fault there: the stopping
// rules' test holds it).
TEST_F(ComparisonWindowTest, RuleAndAbsoluteStepFromTheBar) {
    ComparisonWindow* w = opened();
    ASSERT_TRUE(solve(w, QStringLiteral("x^3-x"), "-1", "1"));
    const int newton = rowOfMethod(w, "newton");
    ASSERT_GE(newton, 0);
    EXPECT_EQ(w->picture()->comparison.rows[static_cast<std::size_t>(newton)].status, compare::Status::Fault);
    EXPECT_TRUE(w->status()->text().contains(QString::fromUtf8("kryterium stopu: |f(x_n)| ≤ eps")));

    // by keyboard: the check box toggles with Space and runs at once
    w->absoluteHBox()->setFocus();
    QTest::keyClick(w->absoluteHBox(), Qt::Key_Space);
    ASSERT_TRUE(w->absoluteHBox()->isChecked());
    ASSERT_TRUE(w->waitForRun(20000));
    EXPECT_EQ(w->picture()->comparison.rows[static_cast<std::size_t>(newton)].status,
              compare::Status::Converged);
    EXPECT_EQ(cell(w->table(), newton, compare::kRootColumn), QStringLiteral("0"));

    // the bracket rule: the open methods run the step rule, and the status says so
    w->ruleField()->setCurrentIndex(w->ruleField()->findData(QStringLiteral("bracket")));
    w->run();
    ASSERT_TRUE(w->waitForRun(20000));
    EXPECT_EQ(w->picture()->comparison.problem.rule, roots::StoppingRule::Bracket);
    EXPECT_TRUE(w->status()->text().contains(
        QString::fromUtf8("kryterium stopu: b_n − a_n ≤ eps (metody otwarte: |x_n − x_{n−1}| ≤ eps)")))
        << w->status()->text().toStdString();
}

// A bad start or step is marked under its field, and the last results stay.
TEST_F(ComparisonWindowTest, BadSettingsAreMarkedUnderTheirFields) {
    ComparisonWindow* w = opened();
    const QString before = w->tableText();
    struct {
        QLineEdit* field;
        const char* text;
        const char* error;
        const char* message;
    } const cases[] = {
        {w->x0Field(), "abc", "X0Error", "x0: niepoprawna liczba"},
        {w->x1Field(), "1.5", "X1Error", "x1: niepoprawna liczba"},
        {w->hField(), "2", "HError", "h: liczba większa od 0 i mniejsza od 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        const QString good = c.field->text();
        c.field->setText(QString::fromUtf8(c.text));
        QTest::keyClick(c.field, Qt::Key_Return);
        auto* label = w->findChild<QLabel*>(QString::fromLatin1(c.error));
        ASSERT_NE(label, nullptr);
        EXPECT_TRUE(label->isVisibleTo(w));
        EXPECT_EQ(label->text(), QString::fromUtf8(c.message));
        EXPECT_FALSE(w->running());
        EXPECT_EQ(w->tableText(), before);
        c.field->setText(good);
    }
    // x0 and x1 given reach the secant method's first step
    w->x0Field()->setText(QStringLiteral("1,5"));
    w->x1Field()->setText(QStringLiteral("2"));
    w->run();
    ASSERT_TRUE(w->waitForRun(20000));
    const auto& secant = w->picture()->comparison.rows[static_cast<std::size_t>(rowOfMethod(w, "secant"))];
    EXPECT_EQ(*secant.outcome.start, 2);
    const auto& halley = w->picture()->comparison.rows[static_cast<std::size_t>(rowOfMethod(w, "halley"))];
    EXPECT_EQ(*halley.outcome.start, 1.5);
}

// "Porównaj kryteria": the method chosen in the table under every rule, on
// its own page, copyable and in the CSV.
TEST_F(ComparisonWindowTest, CompareRulesOfTheChosenMethod) {
    ComparisonWindow* w = opened();
    ASSERT_TRUE(solve(w, QStringLiteral("x^3-2*x-5"), "2", "3", "1E-10"));
    w->table()->selectRow(rowOfMethod(w, "newton-exact"));
    auto* button = w->findChild<QAbstractButton*>(QStringLiteral("CompareRulesButton"));
    ASSERT_NE(button, nullptr);
    button->click();
    ASSERT_TRUE(w->waitForRun(20000));
    ASSERT_TRUE(w->picture()->rules);
    EXPECT_EQ(w->plots()->currentWidget()->accessibleName(), QString::fromUtf8("Strona: kryteria stopu"));
    QTableView* rules = w->rulesTable();
    ASSERT_EQ(rules->model()->rowCount(), 5);
    EXPECT_EQ(cell(rules, 0, 0), QString::fromUtf8("|f(x_n)| ≤ eps"));
    EXPECT_EQ(cell(rules, 0, 2), QStringLiteral("4"));  // as the table's row under |f| ≤ eps
    EXPECT_EQ(cell(rules, 1, 2), QStringLiteral("5"));  // one step more to see the step small
    EXPECT_EQ(rules->accessibleName(),
              QString::fromUtf8("Tabela kryteriów stopu: Newton (pochodna dokładna)"));
    // Ctrl+C in the table copies it all
    QApplication::clipboard()->clear();
    rules->setFocus();
    QTest::keyClick(rules, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), w->rulesTableText());
    EXPECT_EQ(w->rulesTableText().count(QLatin1Char('\n')), 6);

    const QString text = savedCsv(w);
    EXPECT_TRUE(text.contains(QString::fromUtf8("# metoda: Newton (pochodna dokładna)\r\nKryterium;Stan;")));
    // a plain run leaves the page empty again
    w->run();
    ASSERT_TRUE(w->waitForRun(20000));
    EXPECT_EQ(rules->model()->rowCount(), 0);
}

// The basins strip: computed with the run, one start per pixel of the plot,
// the cycle band of x^3 - 2x + 2 around 0 grey; drawn under f and so saved
// with the plot.
TEST_F(ComparisonWindowTest, BasinsStripUnderThePlotOfF) {
    ComparisonWindow* w = opened();
    ASSERT_TRUE(solve(w, QStringLiteral("x^3-2*x+2"), "-2", "2"));
    const compare::Basins& basins = w->picture()->basins;
    ASSERT_FALSE(basins.empty());
    EXPECT_EQ(static_cast<int>(basins.rootOf.size()), std::clamp(w->rootsPlot()->width(), 200, 4000));
    ASSERT_EQ(basins.roots.size(), 1u);  // at eps = 0,0001 too
    // the plot drawn: the strip's grey under the middle of [-2; 2], the root's colour near -2
    w->plots()->setCurrentWidget(w->rootsPlot());
    w->rootsPlot()->resize(800, 400);
    const QImage image = w->rootsPlot()->grab().toImage();
    int grey = 0, blue = 0;
    for (int y = image.height() - 40; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            grey += c == basinColour(compare::Basins::kNoRoot);
            blue += c == basinColour(0);
        }
    EXPECT_GT(grey, 100);
    EXPECT_GT(blue, 1000);
}

// The basins legend names every root Newton reaches: in the window on a
// 1024 × 768 screen, where it takes more than one line, and on a wide one,
// every entry is drawn inside the plot, clear of the others, in dark text
// on the plot's white under a dark palette. Each root inside [a, b] has an
// entry and a colour of its own; the roots outside, where starts near the
// peaks of sin are thrown to, share one entry with their number and span.
// The plot's description for a screen reader lists every root.
TEST_F(ComparisonWindowTest, BasinsLegendShowsEveryRoot) {
    const DarkPalette dark;
    main_ = std::make_unique<TFormularz>(',');
    hook_ = installComparisonWindow(*main_);
    ComparisonWindow* w = opened();
    w->plots()->setCurrentWidget(w->rootsPlot());
    const struct {
        QSize screen;
        bool wraps;  // the legend needs a second line
    } screens[] = {{{1024, 768}, true}, {{1920, 1080}, false}};
    const auto digits = [](double v) { return QString::fromStdString(numtext::rootText(v, ',')); };
    for (const auto& s : screens) {
        SCOPED_TRACE(s.screen.width());
        // the frame, the caption and a task bar take some 70 pixels of height
        w->resize(s.screen.width() - 16, s.screen.height() - 70);
        QApplication::processEvents();
        ASSERT_TRUE(solve(w, QStringLiteral("sin(x)"), "-10", "10"));
        const compare::Basins& basins = w->picture()->basins;
        std::vector<double> inside, outside;
        for (const double root : basins.roots) (std::fabs(root) < 10 ? inside : outside).push_back(root);
        ASSERT_EQ(inside.size(), 7u);  // k pi for k from -3 to 3
        ASSERT_GE(outside.size(), 2u);
        RootsPlot* plot = w->rootsPlot();
        const QImage image = plot->grab().toImage();
        const BasinsLegend& legend = plot->lastBasinsLegend();
        // the title, the roots inside, those outside and no convergence
        ASSERT_EQ(legend.entries.size(), inside.size() + 3);
        std::set<double> lines;
        std::set<QRgb> colours;
        for (std::size_t i = 0; i < legend.entries.size(); ++i) {
            const BasinsLegend::Entry& e = legend.entries[i];
            SCOPED_TRACE(e.text.toStdString());
            lines.insert(e.box.top());
            EXPECT_TRUE(QRectF(plot->rect()).contains(e.box));
            for (std::size_t j = 0; j < i; ++j) EXPECT_FALSE(e.box.intersects(legend.entries[j].box));
            int coloured = 0, black = 0, white = 0;
            for (int y = static_cast<int>(e.box.top()); y < static_cast<int>(e.box.bottom()); ++y)
                for (int x = static_cast<int>(e.box.left()); x < static_cast<int>(e.box.right()); ++x) {
                    const QColor c = image.pixelColor(x, y);
                    coloured += e.colour.isValid() && c == e.colour;
                    black += qGray(c.rgb()) < 80;
                    white += c == QColor(Qt::white);
                }
            EXPECT_GT(black, 10);
            EXPECT_GT(white, black);
            if (i > 0) {
                EXPECT_GE(coloured, 64);  // the square
                EXPECT_TRUE(colours.insert(e.colour.rgb()).second);
            }
            if (i >= 1 && i <= inside.size()) {
                EXPECT_EQ(e.text, digits(inside[i - 1]));
                EXPECT_EQ(e.colour, basinColour(static_cast<int>(i - 1)));
            }
        }
        EXPECT_EQ(legend.entries[inside.size() + 1].text,
                  QString::fromUtf8("poza [-10; 10] (%1): od %2 do %3")
                      .arg(outside.size())
                      .arg(digits(outside.front()), digits(outside.back())));
        EXPECT_EQ(legend.entries[inside.size() + 1].colour, kOutsideColour);
        EXPECT_EQ(legend.entries.back().text, QString::fromUtf8("brak zbieżności"));
        EXPECT_EQ(lines.size() > 1, s.wraps) << lines.size();
        const QString description = plot->accessibleDescription();
        for (const double root : basins.roots)
            EXPECT_TRUE(description.contains(digits(root))) << description.toStdString();
    }
    main_.reset();
}

}  // namespace
