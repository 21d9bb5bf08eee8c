/*
 * Compares root-finding methods on one problem. It reads the problem bar's texts into a problem,
 * runs the checked methods on a detached worker thread, and shows the results in several places: a
 * table, plots of f and |f(x_n)|, the chosen method's iterations, and optionally one method under
 * every stopping rule. Each run takes an id from runId_. A worker posts its outcome back through
 * the shared Workers block, and finishRun drops any outcome whose id is no longer current.
 * startRun starts a worker only while fewer than two of this window's workers are running;
 * otherwise the job waits in pending_. A process-wide counter makes quitting wait for every
 * worker, and copying, CSV and PDF export read the picture last shown.
 */
#include "ui/compare/comparison_window.h"
#include "ui/compare/comparison_report.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

#include "core/expr/built_in_forms.h"
#include "core/expr/expression_error.h"
#include "core/expr/parser.h"
#include "core/math/arithmetic_fault.h"
#include "core/math/checked_arith.h"
#include "core/math/math_library.h"
#include "core/math/slow_path.h"
#include "platform/event_boundary.h"
#include "platform/exception_report.h"
#include "platform/number_text.h"
#include "platform/safe_file.h"
#include "solve/basins.h"
#include "solve/comparison_record.h"
#include "solve/problem_input.h"
#include "solve/rule_comparison.h"
#include "solve/stopping_rule_text.h"
#include "ui/access/accessible_roles.h"
#include "ui/compare/comparison_help.h"
#include "ui/compare/comparison_models.h"
#include "ui/compare/comparison_window_access.h"
#include "ui/compare/elided_label.h"
#include "ui/iterations/iteration_table_model.h"
#include "ui/iterations/iteration_window.h"
#include "ui/iterations/method_style.h"
#include "ui/iterations/step_panel.h"
#include "ui/plot_export.h"

namespace {

// A cap that keeps ten methods' steps within some 130 MB: 64 bytes a step,
// held once by the comparison shown and once by the steps page's record.
constexpr std::int32_t kMaxCap = 100000;
// How many typed functions the list remembers besides the built-in ones.
constexpr int kRemembered = 10;
// Characters of a faulty text shown on either side of the fault's place.
constexpr int kAroundMark = 30;

// Creates a hidden rich-text label for one field's errors. Its text colour comes from
// faultTextColour applied to the window background, so the message contrasts with both light and
// dark palettes. showError fills and shows the label; clearErrors hides all of them before each
// read.
QLabel* errorLabel(QWidget* parent, const QString& name) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(true);
    QPalette palette = label->palette();
    // dark red on a light window, light red on a dark one
    palette.setColor(QPalette::WindowText, faultTextColour(palette.color(QPalette::Window)));
    label->setPalette(palette);
    label->hide();
    return label;
}

// The label is rich text, so `html` is shown as markup, not literally.
void showError(QLabel* label, const QString& html) {
    label->setText(html);
    label->show();
}

// The text with the character at `position` (1-based, one past the end
// allowed) marked, then the message. Of a long text only the part around
// the mark is shown, cut with "…", so that the line stays short.
QString markedText(const QString& text, int position, const QString& message) {
    // Example: for "x+*2" and position 3, at = 2, the mark is "*", before is "x+" and after is
    // "2". For position 5 on that 4-character text, at = 4 and the mark is an underlined space. A
    // position of 0 or less clamps to the first character. For position 100 in a 200-character
    // text, at = 99, from = 69 and to = 130, so 30 characters show on each side, with "…" at both
    // ends.
    const int at = std::clamp(position - 1, 0, static_cast<int>(text.size()));
    // Past the end there is no character to underline, so an underlined non-breaking space marks
    // where the missing character would go. The mark is escaped here, so the entity is not escaped
    // again below.
    const QString mark = at < text.size() ? text.mid(at, 1).toHtmlEscaped() : QStringLiteral("&nbsp;");
    const int from = std::max(0, at - kAroundMark);
    const int to = std::min(static_cast<int>(text.size()), at + 1 + kAroundMark);
    const QString before = (from > 0 ? QString::fromUtf8("…") : QString()) + text.mid(from, at - from);
    const QString after =
        text.mid(at + 1, std::max(0, to - at - 1)) + (to < text.size() ? QString::fromUtf8("…") : QString());
    // before, after and message are escaped here; only the markup of the template stays live.
    return QStringLiteral(
               "<code>%1<u style=\"background-color:#ffd0d0; color:#b00000\">%2</u>%3</code><br>%4")
        .arg(before.toHtmlEscaped(), mark, after.toHtmlEscaped(), message.toHtmlEscaped());
}

}  // namespace

// What a worker hands back. On success it holds a picture; `cancelled` is set when a Cancelled
// exception ended the run; otherwise `error` holds a message and there is no picture. finishRun
// checks `cancelled` first, then whether a picture is present.
struct ComparisonWindow::Outcome {
    std::unique_ptr<ComparisonPicture> picture;
    bool cancelled = false;
    std::string error;
};

// Everything a worker needs, taken out of the window by startRun so that the thread never reads
// the widgets. startJob moves it into the thread, which owns it from then on.
struct ComparisonWindow::Job {
    compare::ComparisonProblem problem;
    // The methods checked in the list, in list order, as looked up by their keys; the vector may
    // be empty when nothing is checked.
    std::vector<const roots::Method*> chosen;
    // The method to run under every stopping rule, or null.
    const roots::Method* rulesMethod = nullptr;
    // Starts of the basins strip: about one per pixel of the plot of f.
    int basinWidth = 1000;
};

// What a window and its workers share. A worker posts its outcome to the
// window under the lock, and the window's destructor clears `window` under
// the same lock, so an outcome is posted to a live window or not at all (Qt
// drops the events still queued for a window it deletes).
struct ComparisonWindow::Workers {
    std::mutex lock;
    // Set by the constructor and cleared by the destructor, always under `lock`; a worker posts
    // only while it is non-null.
    ComparisonWindow* window = nullptr;
    // This window's workers that have been counted but not yet ended. startJob increments it
    // before the thread starts, and the thread decrements it just before it posts.
    int running = 0;
};

namespace {

// Every comparison worker of the program. Quitting waits for them, once
// their windows have set their cancel flags, so that none is still running
// while the program's statics are destroyed.
struct AllWorkers {
    // Guards `running`; `ended` is signalled on every decrement so that the quit routine re-checks
    // its condition.
    std::mutex lock;
    std::condition_variable ended;
    int running = 0;
};

// Allocated on the first call and never freed, so a detached thread that ends late still finds a
// valid mutex and condition variable. The first call also registers a post routine, which Qt runs
// while the application object is destroyed. That routine blocks until `running` is zero; by then
// the static is initialised, so its own call to allWorkers returns the same object.
AllWorkers& allWorkers() {
    static AllWorkers* const workers = [] {
        qAddPostRoutine([] {
            AllWorkers& w = allWorkers();
            std::unique_lock lock(w.lock);
            // The predicate form returns at once when no worker runs, and it ignores wakeups that
            // leave workers running.
            w.ended.wait(lock, [&w] { return w.running == 0; });
        });
        return new AllWorkers;
    }();
    return *workers;
}

}  // namespace

// record_ gets one slot per known method, so that the steps table and the step panel can address a
// method's steps by its methodIndex. The rest of the constructor builds the widgets, lays them out
// and connects them; no run starts until open() or a user action.
ComparisonWindow::ComparisonWindow(char decimalSeparator, QWidget* parent)
    : QWidget(parent, Qt::Window), separator_(decimalSeparator), record_(roots::methods().size()) {
    setObjectName(QStringLiteral("ComparisonWindow"));
    setWindowTitle(QString::fromUtf8("Porównanie metod"));
    setAccessibleRole(this, QAccessible::Window);
    setAccessibleName(QString::fromUtf8("Porównanie metod"));
    resize(1240, 820);
    workers_ = std::make_shared<Workers>();
    // The window registers itself in the shared block before any worker can exist, so every worker
    // posts to it until the destructor clears it.
    workers_->window = this;
    // The default computation runs the methods and then samples f. The samples take p, a and b
    // from the problem the comparison returns, not from the input, so the plot of f matches the
    // table. Each worker copies `compute` when it starts, so replacing it affects later runs only.
    compute = [](const compare::ComparisonProblem& problem, const std::vector<const roots::Method*>& chosen,
                 const std::atomic<bool>* cancel) {
        auto picture = std::make_unique<ComparisonPicture>();
        picture->comparison = compare::runComparison(problem, chosen, cancel);
        const compare::ComparisonProblem& ordered = picture->comparison.problem;
        picture->samples = sampleComparisonFunction(*problem.program, ordered.p, ordered.a, ordered.b);
        return picture;
    };

    // ---- the problem bar -------------------------------------------------
    auto* bar = new QGridLayout;
    function_ = new QComboBox(this);
    function_->setObjectName(QStringLiteral("FunctionField"));
    function_->setEditable(true);
    function_->setInsertPolicy(QComboBox::NoInsert);
    // What is typed stays as typed: no completion from the list, no match of
    // a list entry on Enter. The list offers the built-in and the last typed
    // functions; an entry applies only when chosen.
    function_->setCompleter(nullptr);
    // Duplicates are not blocked by the combo itself; rememberFunction skips a text that findText
    // already finds.
    function_->setDuplicatesEnabled(true);
    // The field's width does not follow the texts in the list or the field.
    function_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    function_->setMinimumContentsLength(28);
    function_->setAccessibleName(QStringLiteral("Funkcja f(x, p)"));
    // The built-in forms come first; rememberFunction inserts typed functions right after them.
    for (const char* form : expr::builtInForms()) function_->addItem(QString::fromLatin1(form));
    // Builds one numeric field. Its smallest width is `chars` times the width of the digit zero,
    // so the field fits that many digits in the window's font.
    auto field = [this](const QString& name, const QString& accessible, const QString& text, int chars) {
        auto* edit = new QLineEdit(text, this);
        edit->setObjectName(name);
        edit->setAccessibleName(accessible);
        edit->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('0')) * chars);
        return edit;
    };
    p_ = field(QStringLiteral("PField"), QStringLiteral("Parametr p"), QStringLiteral("1"), 5);
    a_ = field(QStringLiteral("AField"), QString::fromUtf8("Początek przedziału a"), QStringLiteral("1"), 8);
    b_ = field(QStringLiteral("BField"), QStringLiteral("Koniec przedziału b"), QStringLiteral("4"), 8);
    // The defaults use the window's decimal separator: with ',' the eps field reads "0,0001", and
    // h below reads "0,01".
    eps_ = field(QStringLiteral("EpsField"), QString::fromUtf8("Dokładność"),
                 QString(QStringLiteral("0%10001")).arg(QLatin1Char(separator_)), 8);
    nmax_ = field(QStringLiteral("NmaxField"), QStringLiteral("Maksymalna liczba iteracji"),
                  QStringLiteral("10000"), 7);
    // the comparison's own settings: the stopping rule, the starts, Newton's step
    rule_ = new QComboBox(this);
    rule_->setObjectName(QStringLiteral("RuleField"));
    rule_->setAccessibleName(QStringLiteral("Kryterium stopu"));
    // as wide as the common rules; the longest ("both") shows in the open list
    rule_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    rule_->setMinimumContentsLength(12);
    // Each rule's entry shows its formula and stores its key as item data; startRun passes
    // currentData, the key, to readProblem.
    for (const roots::StoppingRule rule : roots::kStoppingRules)
        rule_->addItem(QString::fromUtf8(compare::ruleFormula(rule)),
                       QString::fromLatin1(compare::ruleKey(rule)));
    x0_ = field(QStringLiteral("X0Field"), QString::fromUtf8("Punkt startowy x0"), QString(), 8);
    x0_->setPlaceholderText(QString::fromUtf8("środek [a, b]"));
    x0_->setAccessibleDescription(
        QString::fromUtf8("Start metod jednopunktowych i pierwszy punkt metody siecznych; puste: środek [a, "
                          "b], dla siecznych a."));
    x1_ = field(QStringLiteral("X1Field"), QString::fromUtf8("Drugi punkt startowy x1 metody siecznych"),
                QString(), 8);
    x1_->setPlaceholderText(QStringLiteral("b"));
    h_ = field(QStringLiteral("HField"), QString::fromUtf8("Krok względny h ilorazu różnicowego Newtona"),
               QStringLiteral("0") + QLatin1Char(separator_) + QStringLiteral("01"), 6);
    absoluteH_ = new QCheckBox(QString::fromUtf8("bez&względny h przy x = 0"), this);
    absoluteH_->setObjectName(QStringLiteral("AbsoluteHBox"));
    absoluteH_->setAccessibleName(QString::fromUtf8("Krok bezwzględny h przy x = 0"));
    absoluteH_->setToolTip(QString::fromUtf8(
        "Przy x = 0 krok h·x jest zerem i iloraz Newtona to 0/0: zaznaczone, krok wynosi tam h. Tylko w "
        "porównaniu; okno główne zgłasza błąd."));
    // One error label per text field; the rule list has none, because startRun ignores rule
    // errors.
    functionError_ = errorLabel(this, QStringLiteral("FunctionError"));
    pError_ = errorLabel(this, QStringLiteral("PError"));
    aError_ = errorLabel(this, QStringLiteral("AError"));
    bError_ = errorLabel(this, QStringLiteral("BError"));
    epsError_ = errorLabel(this, QStringLiteral("EpsError"));
    nmaxError_ = errorLabel(this, QStringLiteral("NmaxError"));
    x0Error_ = errorLabel(this, QStringLiteral("X0Error"));
    x1Error_ = errorLabel(this, QStringLiteral("X1Error"));
    hError_ = errorLabel(this, QStringLiteral("HError"));
    const std::pair<const char*, QWidget*> fields[] = {
        {"&Funkcja f(x, p) =", function_}, {"&p =", p_}, {"&a =", a_}, {"&b =", b_}, {"&dokładność =", eps_},
        {"maks. &iteracji =", nmax_},
    };
    QLabel* const errors[] = {functionError_, pError_, aError_, bError_, epsError_, nmaxError_};
    // Two rows, so that the window fits a small screen: the function and
    // "Oblicz", then the numbers; each field's error under it.
    constexpr int kNumberColumns = 2 * (static_cast<int>(std::size(fields)) - 1);
    // Example of the grid: with six fields, kNumberColumns = 10. The function's label sits at
    // (0,0) and its field at (0,1) spanning columns 1–9, with its error on row 1 across ten
    // columns. Oblicz takes (0,10). The numbers go on row 2, with p's label and field at columns 0
    // and 1, a's at 2 and 3, up to the cap's at 8 and 9; each error goes on row 3 under its label
    // and field.
    for (std::size_t i = 0; i < std::size(fields); ++i) {
        auto* label = new QLabel(QString::fromUtf8(fields[i].first), this);
        label->setBuddy(fields[i].second);
        const int row = i == 0 ? 0 : 2;
        const int column = i == 0 ? 0 : 2 * (static_cast<int>(i) - 1);
        const int span = i == 0 ? kNumberColumns - 1 : 1;
        bar->addWidget(label, row, column);
        bar->addWidget(fields[i].second, row, column + 1, 1, span);
        bar->addWidget(errors[i], row + 1, column, 1, span + 1);
        // Only the field columns stretch, so the labels keep their natural width.
        if (i > 0) bar->setColumnStretch(column + 1, 1);
    }
    runButton_ = new QPushButton(QStringLiteral("&Oblicz"), this);
    runButton_->setObjectName(QStringLiteral("RunButton"));
    bar->addWidget(runButton_, 0, kNumberColumns);
    // The third row: the rule, the starts, h and its absolute step at 0.
    const std::pair<const char*, QWidget*> settings[] = {
        {"kr&yterium stopu:", rule_}, {"x&0 =", x0_}, {"x&1 =", x1_}, {"&h =", h_}};
    QLabel* const settingErrors[] = {nullptr, x0Error_, x1Error_, hError_};
    // Row 4 holds the rule and the starts in columns 0–7, with their errors on row 5. absoluteH_
    // follows at column 8, and "Porównaj kryteria" goes to column 10, under Oblicz.
    for (std::size_t i = 0; i < std::size(settings); ++i) {
        auto* label = new QLabel(QString::fromUtf8(settings[i].first), this);
        label->setBuddy(settings[i].second);
        const int column = 2 * static_cast<int>(i);
        bar->addWidget(label, 4, column);
        bar->addWidget(settings[i].second, 4, column + 1);
        if (settingErrors[i]) bar->addWidget(settingErrors[i], 5, column, 1, 2);
    }
    bar->addWidget(absoluteH_, 4, 2 * static_cast<int>(std::size(settings)), 1, 2);
    rulesButton_ = new QPushButton(QString::fromUtf8("Porówna&j kryteria"), this);
    rulesButton_->setObjectName(QStringLiteral("CompareRulesButton"));
    rulesButton_->setToolTip(QString::fromUtf8(
        "Metoda wybrana w tabeli przy każdym kryterium stopu po kolei: strona „Kryteria stopu”."));
    bar->addWidget(rulesButton_, 4, kNumberColumns);

    // ---- the methods -----------------------------------------------------
    methods_ = new QListWidget(this);
    methods_->setObjectName(QStringLiteral("MethodList"));
    methods_->setAccessibleName(QString::fromUtf8("Metody do porównania"));
    // Each item is checkable, checked at first, and stores the method key under UserRole. startRun
    // and compareRules map that key back with findMethod. The items are checked before the
    // itemChanged connection is made below, so building the list does not trigger a run.
    for (const roots::Method& method : roots::methods()) {
        auto* item = new QListWidgetItem(QString::fromUtf8(method.titleBesideOthers()), methods_);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
        item->setData(Qt::UserRole, QString::fromLatin1(method.key));
        // the method's marker on the plots' white, framed in the list's text
        // colour: a dark method colour shows on a dark palette too
        QPixmap swatch(14, 14);
        swatch.fill(Qt::white);
        QPainter frame(&swatch);
        frame.setRenderHint(QPainter::Antialiasing);
        drawMethodMarker(frame, roots::methodIndex(method), QPointF(7, 7), 3.5);
        frame.setRenderHint(QPainter::Antialiasing, false);
        frame.setPen(methods_->palette().color(QPalette::Text));
        frame.setBrush(Qt::NoBrush);
        frame.drawRect(0, 0, 13, 13);
        frame.end();
        item->setIcon(QIcon(swatch));
    }
    // as wide as the longest title, so that the results table has the rest
    methods_->setMaximumWidth(methods_->sizeHintForColumn(0) + 2 * methods_->frameWidth() + 8);

    // ---- the results table -----------------------------------------------
    model_ = new ComparisonTableModel(separator_, this);
    table_ = new QTableView(this);
    table_->setObjectName(QStringLiteral("ResultsTable"));
    table_->setAccessibleName(QString::fromUtf8("Tabela porównania metod"));
    table_->setModel(model_);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setTabKeyNavigation(false);  // Tab leaves the table
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setStretchLastSection(true);
    // Each column as wide as its title or the widest text it is meant to
    // hold, whichever is wider; a column not named here, as wide as its title.
    const std::pair<const char*, const char*> widest[] = {
        {"Metoda", "Newton (pochodna dokładna)"},       {"Stan", "brak zmiany znaku na [a, b]"},
        {"Miejsce zerowe", "-2,0945514815423265E-100"}, {"f(x)", "-1,23457E-130"},
        {"Rząd zbieżności", "liniowa, C ≈ 0,50"},       {"Poprawne cyfry", "19,3 (bezwzgl.)"},
    };
    // Example: the "Poprawne cyfry" column gets the wider of its title and "19,3 (bezwzgl.)", plus
    // 16 pixels. A column missing from `widest` gets its title's width plus 16.
    for (int c = 0; c < model_->columnCount(); ++c) {
        const QString title = model_->headerData(c, Qt::Horizontal).toString();
        int width = fontMetrics().horizontalAdvance(title);
        for (const auto& [column, text] : widest)
            if (title == QString::fromUtf8(column))
                width = std::max(width, fontMetrics().horizontalAdvance(QString::fromUtf8(text)));
        table_->setColumnWidth(c, width + 16);
    }
    // Choosing a row shows that method on the steps page. A cleared selection passes -1, and
    // showRow then falls back to the first method's slot.
    connect(table_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { showRow(current.isValid() ? current.row() : -1); });

    auto* help = new QLabel(comparisonHelpText(), this);
    help->setObjectName(QStringLiteral("HelpText"));
    help->setWordWrap(true);
    help->setTextFormat(Qt::RichText);
    help->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    help->setMargin(8);

    // ---- the plots --------------------------------------------------------
    plots_ = new QTabWidget(this);
    plots_->setObjectName(QStringLiteral("Plots"));
    rootsPlot_ = new RootsPlot(separator_, plots_);
    rootsPlot_->setObjectName(QStringLiteral("RootsPlot"));
    setAccessibleRole(rootsPlot_, QAccessible::Chart);
    rootsPlot_->setAccessibleName(QString::fromUtf8("Wykres funkcji f ze znalezionymi miejscami zerowymi"));
    residualsPlot_ = new ResidualsPlot(separator_, plots_);
    residualsPlot_->setObjectName(QStringLiteral("ResidualsPlot"));
    setAccessibleRole(residualsPlot_, QAccessible::Chart);
    residualsPlot_->setAccessibleName(
        QString::fromUtf8("Wykres |f(x_n)| wszystkich metod w skali logarytmicznej"));
    for (ComparisonPlot* plot :
         {static_cast<ComparisonPlot*>(rootsPlot_), static_cast<ComparisonPlot*>(residualsPlot_)}) {
        plot->setFocusPolicy(Qt::StrongFocus);  // the chart menu by keyboard too (Menu key)
        new PlotExport(plot);
    }
    // The chosen method's steps: the iteration window's table and step picture, over this window's record.
    stepsModel_ = new IterationTableModel(record_, 0, separator_, this);
    stepsTable_ = new IterationTableView(stepsModel_, this);
    stepsTable_->setObjectName(QStringLiteral("StepsTable"));
    stepsTable_->setAccessibleName(QString::fromUtf8("Iteracje metody wybranej w tabeli"));
    stepsTable_->setAccessibleDescription(QString::fromUtf8("Ctrl+C kopiuje zaznaczone wiersze."));
    stepsTable_->setTabKeyNavigation(false);
    stepPanel_ = new StepPanel(record_, separator_, this);
    // The link runs both ways: a step chosen in the picture scrolls the table to it, and a table
    // row shows its step in the picture.
    connect(stepPanel_, &StepPanel::iterationChosen, stepsTable_, &IterationTableView::showStep);
    connect(stepsTable_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                // Table rows count from 0 and iterations from 1, so row r is iteration r + 1.
                if (current.isValid()) stepPanel_->showIteration(current.row() + 1);
            });
    auto* stepsPage = new QWidget(plots_);
    stepsPage->setAccessibleName(QString::fromUtf8("Strona: iteracje wybranej metody"));
    auto* stepsSplit = new QSplitter(Qt::Horizontal, stepsPage);
    stepsSplit->addWidget(stepsTable_);
    stepsSplit->addWidget(stepPanel_);
    stepsSplit->setSizes({460, 640});
    auto* stepsLayout = new QVBoxLayout(stepsPage);
    stepsLayout->setContentsMargins(2, 2, 2, 2);
    stepsLayout->addWidget(stepsSplit);
    plots_->addTab(rootsPlot_, QStringLiteral("Wykres f(x)"));
    plots_->addTab(residualsPlot_, QStringLiteral("|f(x_n)|"));
    plots_->addTab(stepsPage, QStringLiteral("Iteracje wybranej metody"));
    // One method under every stopping rule, side by side.
    rulesPage_ = new QWidget(plots_);
    rulesPage_->setAccessibleName(QString::fromUtf8("Strona: kryteria stopu"));
    rulesModel_ = new QStandardItemModel(this);
    rulesTable_ = new QTableView(rulesPage_);
    rulesTable_->setObjectName(QStringLiteral("RulesTable"));
    rulesTable_->setAccessibleName(QString::fromUtf8("Tabela kryteriów stopu"));
    rulesTable_->setAccessibleDescription(QString::fromUtf8("Ctrl+C kopiuje całą tabelę."));
    rulesTable_->setModel(rulesModel_);
    rulesTable_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    rulesTable_->setSelectionBehavior(QAbstractItemView::SelectRows);
    rulesTable_->setTabKeyNavigation(false);
    rulesTable_->verticalHeader()->hide();
    rulesTable_->horizontalHeader()->setStretchLastSection(true);
    // WidgetShortcut limits Ctrl+C to the rules table when it has focus; ActionsContextMenu also
    // offers the action in the table's context menu.
    auto* copyRules = new QAction(QString::fromUtf8("Kopiuj tabelę kryteriów"), rulesTable_);
    copyRules->setShortcut(QKeySequence::Copy);
    copyRules->setShortcutContext(Qt::WidgetShortcut);
    connect(copyRules, &QAction::triggered, this, [this] {
        events::HandleEvent([this] { QApplication::clipboard()->setText(rulesTableText()); });
    });
    rulesTable_->addAction(copyRules);
    rulesTable_->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* rulesLayout = new QVBoxLayout(rulesPage_);
    rulesLayout->setContentsMargins(2, 2, 2, 2);
    rulesLayout->addWidget(rulesTable_);
    plots_->addTab(rulesPage_, QString::fromUtf8("Kryteria stopu"));
    // The help is longer than a small screen: it scrolls, so that it never
    // sets the window's smallest height.
    auto* helpScroll = new QScrollArea(this);
    helpScroll->setObjectName(QStringLiteral("HelpScroll"));
    helpScroll->setWidget(help);
    helpScroll->setWidgetResizable(true);
    helpScroll->setFrameShape(QFrame::NoFrame);
    helpScroll->setAccessibleName(QString::fromUtf8("Objaśnienia"));
    plots_->addTab(helpScroll, QString::fromUtf8("Objaśnienia"));

    // ---- the buttons and the busy indicator -------------------------------
    busy_ = new QProgressBar(this);
    busy_->setObjectName(QStringLiteral("BusyIndicator"));
    busy_->setAccessibleName(QString::fromUtf8("Trwają obliczenia"));
    busy_->setRange(0, 0);
    busy_->setMaximumWidth(160);
    busy_->hide();
    status_ = new ElidedLabel(this);
    status_->setObjectName(QStringLiteral("ComparisonStatus"));
    status_->setTextFormat(Qt::PlainText);
    copyButton_ = new QPushButton(QStringLiteral("Kopiuj &tabelę"), this);
    copyButton_->setObjectName(QStringLiteral("CopyTable"));
    copyButton_->setToolTip(QStringLiteral("Ctrl+Shift+C"));
    saveCsv_ = new QPushButton(QStringLiteral("Zapisz &CSV..."), this);
    saveCsv_->setObjectName(QStringLiteral("SaveCsv"));
    saveReport_ = new QPushButton(QString::fromUtf8("Zapisz &raport PDF..."), this);
    saveReport_->setObjectName(QStringLiteral("SaveReport"));
    // The student's version of the handout: roots, values and digits blank.
    worksheet_ = new QCheckBox(QString::fromUtf8("Wersja dla &studenta"), this);
    worksheet_->setObjectName(QStringLiteral("ReportWorksheet"));
    worksheet_->setToolTip(QString::fromUtf8(
        "Raport PDF bez miejsc zerowych, wartości f, poprawnych cyfr i kolejnych przybliżeń: zadanie, "
        "wykresy i opisy metod zostają, tabele wypełnia student."));
    close_ = new QPushButton(QStringLiteral("Zamknij"), this);
    close_->setObjectName(QStringLiteral("CloseButton"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(busy_);
    buttons->addWidget(status_, 1);
    buttons->addWidget(copyButton_);
    buttons->addWidget(saveCsv_);
    buttons->addWidget(saveReport_);
    buttons->addWidget(worksheet_);
    buttons->addWidget(close_);

    // ---- layout ------------------------------------------------------------
    auto* upper = new QSplitter(Qt::Horizontal, this);
    upper->addWidget(methods_);
    upper->addWidget(table_);
    upper->setStretchFactor(1, 1);
    // The large second size hands the table every pixel that the method list, already at its
    // maximum width, does not take.
    upper->setSizes({methods_->maximumWidth(), 100000});
    auto* split = new QSplitter(Qt::Vertical, this);
    split->addWidget(upper);
    split->addWidget(plots_);
    split->setStretchFactor(0, 2);
    split->setStretchFactor(1, 3);
    split->setSizes({320, 420});
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(split, 1);
    layout->addLayout(buttons);

    // Tab follows the screen: the problem row, the settings row, the list, the table, the pages,
    // then the buttons.
    QWidget* const order[] = {function_, p_,     a_,          b_,       eps_,        nmax_,        runButton_,
                              rule_,     x0_,    x1_,         h_,       absoluteH_,  rulesButton_, methods_,
                              table_,    plots_, copyButton_, saveCsv_, saveReport_, worksheet_,   close_};
    for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

    // ---- events -----------------------------------------------------------
    const auto runNow = [this] { events::HandleEvent([this] { run(); }); };
    connect(runButton_, &QPushButton::clicked, this, runNow);
    // Typed text runs on Enter, because the combo inserts nothing and has no completer.
    connect(function_->lineEdit(), &QLineEdit::returnPressed, this, runNow);
    for (QLineEdit* edit : {p_, a_, b_, eps_, nmax_, x0_, x1_, h_})
        connect(edit, &QLineEdit::returnPressed, this, runNow);
    // activated fires on a user's choice, not on a programmatic change, so choosing a rule or a
    // list entry reruns at once.
    connect(rule_, &QComboBox::activated, this, runNow);
    connect(absoluteH_, &QCheckBox::toggled, this, runNow);
    connect(rulesButton_, &QPushButton::clicked, this,
            [this] { events::HandleEvent([this] { compareRules(); }); });
    connect(function_, &QComboBox::activated, this, runNow);
    // Checking or unchecking a method reruns with the new set.
    connect(methods_, &QListWidget::itemChanged, this, runNow);
    connect(copyButton_, &QPushButton::clicked, this,
            [this] { events::HandleEvent([this] { copyTable(); }); });
    connect(saveCsv_, &QPushButton::clicked, this,
            [this] { events::HandleEvent([this] { saveCsvClick(); }); });
    connect(saveReport_, &QPushButton::clicked, this,
            [this] { events::HandleEvent([this] { saveReportClick(); }); });
    // Closing goes through closeEvent, which cancels a running run.
    connect(close_, &QPushButton::clicked, this, &QWidget::close);
    // The window-wide shortcut is Ctrl+Shift+C, so it stays apart from the Ctrl+C of the rules
    // table and the steps table.
    auto* copy = new QAction(QStringLiteral("Kopiuj tabelę"), this);
    copy->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    copy->setShortcutContext(Qt::WindowShortcut);
    connect(copy, &QAction::triggered, this, [this] { events::HandleEvent([this] { copyTable(); }); });
    addAction(copy);

    // The dialogs are held in member callables; the click handlers treat an unset callable or an
    // empty name as a cancelled save.
    askCsvFileName = [](QWidget* parent) {
        return QFileDialog::getSaveFileName(parent, QStringLiteral("Zapisz CSV"),
                                            QString::fromUtf8("porównanie-metod.csv"),
                                            QString::fromUtf8("Pliki CSV (*.csv);;Wszystkie pliki (*)"));
    };
    askReportFileName = [](QWidget* parent) {
        return QFileDialog::getSaveFileName(parent, QString::fromUtf8("Zapisz raport PDF"),
                                            QString::fromUtf8("porównanie-metod.pdf"),
                                            QString::fromUtf8("Dokumenty PDF (*.pdf);;Wszystkie pliki (*)"));
    };
    makeComparisonWindowAccessible(*this);
}

// The flag is set first, so a running computation may stop sooner. Clearing `window` under the
// lock means that a worker taking the lock afterwards sees null and posts nothing. Workers keep
// the shared block alive through their own shared_ptr copies.
ComparisonWindow::~ComparisonWindow() {
    if (cancel_) cancel_->store(true);
    const std::lock_guard lock(workers_->lock);
    workers_->window = nullptr;
}

// Read under the lock, because workers decrement the count from their own threads.
int ComparisonWindow::workersRunning() const {
    const std::lock_guard lock(workers_->lock);
    return workers_->running;
}

// Only fills the fields; nothing runs until open() or a user action.
void ComparisonWindow::setProblem(const QString& function, const QString& p, const QString& a,
                                  const QString& b, const QString& eps) {
    function_->setEditText(function);
    p_->setText(p);
    a_->setText(a);
    b_->setText(b);
    eps_->setText(eps);
}

// Focus goes to the table only on the first show, so a focus the user moved elsewhere is kept.
// Every call reruns with the current texts.
void ComparisonWindow::open() {
    if (!isVisible()) {
        show();
        table_->setFocus();
    }
    raise();
    activateWindow();
    run();
}

void ComparisonWindow::clearErrors() {
    for (QLabel* label :
         {functionError_, pError_, aError_, bError_, epsError_, nmaxError_, x0Error_, x1Error_, hError_})
        label->hide();
}

// Example: with n built-in forms, the newest typed text goes to index n and the oldest remembered
// one sits last. Once the count exceeds n + 10, the last item is removed. A text already in the
// list, whether built-in or remembered, is neither moved nor added again. The edit text is set
// again at the end, so the field shows `text` after the list has changed.
void ComparisonWindow::rememberFunction(const QString& text) {
    if (function_->findText(text) >= 0) return;
    const int builtIns = static_cast<int>(expr::builtInForms().size());
    function_->insertItem(builtIns, text);
    while (function_->count() > builtIns + kRemembered) function_->removeItem(function_->count() - 1);
    function_->setEditText(text);
}

void ComparisonWindow::run() { startRun(nullptr); }

// Picks the method to run under every rule. It takes the table's current row, or row 0 when there
// is none; before any results, it takes the first checked method; and when none is checked, the
// first known method. The run then repeats the whole comparison with that method added.
void ComparisonWindow::compareRules() {
    const int row = table_->currentIndex().isValid() ? table_->currentIndex().row() : 0;
    const roots::Method* method = picture_ && static_cast<std::size_t>(row) < picture_->comparison.rows.size()
                                      ? picture_->comparison.rows[static_cast<std::size_t>(row)].method
                                      : nullptr;
    // before the first results: the first method chosen in the list
    for (int i = 0; !method && i < methods_->count(); ++i)
        if (methods_->item(i)->checkState() == Qt::Checked)
            method = roots::findMethod(methods_->item(i)->data(Qt::UserRole).toString().toStdString());
    if (!method) method = &roots::methods().front();
    startRun(method);
}

// Reads the fields, shows each error under its field, and either starts a worker or queues the
// job. On any field error it returns before anything changes: the shown picture, the running
// worker and runId_ stay as they were.
void ComparisonWindow::startRun(const roots::Method* rulesMethod) {
    clearErrors();
    const QString text = function_->currentText();
    compare::ProblemTexts texts;
    texts.function = text.toStdString();
    texts.p = p_->text().toStdString();
    texts.a = a_->text().toStdString();
    texts.b = b_->text().toStdString();
    texts.eps = eps_->text().toStdString();
    if (texts.eps.empty()) texts.eps = " ";  // an empty field is a bad number here, not the default
    texts.nmax = nmax_->text().toStdString();
    texts.rule = rule_->currentData().toString().toStdString();
    // x0, x1 and h are trimmed, so a field holding only spaces counts as empty and takes the
    // default shown as its placeholder.
    texts.x0 = x0_->text().trimmed().toStdString();
    texts.x1 = x1_->text().trimmed().toStdString();
    texts.h = h_->text().trimmed().toStdString();  // empty: 0,01
    texts.absoluteStepAtZero = absoluteH_->isChecked();
    const compare::ProblemReading reading = compare::readProblem(texts, separator_, kMaxCap);
    for (const compare::FieldError& error : reading.errors) {
        const QString message = QString::fromStdString(error.message);
        switch (error.field) {
            case compare::ProblemField::Function:
                showError(functionError_, markedText(text, error.position, message));
                // error.position counts from 1 and the cursor from 0; the max keeps position 0
                // from giving a negative cursor.
                function_->lineEdit()->setCursorPosition(std::max(0, error.position - 1));
                break;
            case compare::ProblemField::P:
                showError(pError_, QStringLiteral("p: ") + message);
                break;
            case compare::ProblemField::A:
                showError(aError_, QStringLiteral("a: ") + message);
                break;
            case compare::ProblemField::B:
                showError(bError_, QStringLiteral("b: ") + message);
                break;
            case compare::ProblemField::Eps:
                showError(epsError_, QString::fromUtf8("dokładność: ") + message);
                break;
            case compare::ProblemField::Nmax:
                showError(nmaxError_, message);
                break;
            case compare::ProblemField::Rule:
                break;  // the list offers only the rules there are
            case compare::ProblemField::X0:
                showError(x0Error_, QStringLiteral("x0: ") + message);
                break;
            case compare::ProblemField::X1:
                showError(x1Error_, QStringLiteral("x1: ") + message);
                break;
            case compare::ProblemField::H:
                showError(hError_, QStringLiteral("h: ") + message);
                break;
        }
    }
    // The picture from the last successful run stays on screen; the status line says it is out of
    // date.
    if (!reading.problem) {
        status_->setText(
            QString::fromUtf8("Popraw zaznaczone pola; pokazane wyniki są z poprzedniego obliczenia."));
        return;
    }
    // Only a text that reads as a problem is remembered, so faulty texts never enter the list.
    rememberFunction(text);

    std::vector<const roots::Method*> chosen;
    for (int i = 0; i < methods_->count(); ++i) {
        const QListWidgetItem* item = methods_->item(i);
        if (item->checkState() == Qt::Checked)
            chosen.push_back(roots::findMethod(item->data(Qt::UserRole).toString().toStdString()));
    }

    // The running run, if any, is abandoned: its results are dropped when they come.
    ++runId_;
    // Only the previous worker's flag is set here; startJob gives the new run a flag of its own.
    if (cancel_) cancel_->store(true);
    running_ = true;
    auto job = std::make_unique<Job>(
        Job{*reading.problem, std::move(chosen), rulesMethod, std::clamp(rootsPlot_->width(), 200, 4000)});
    const std::uint64_t id = runId_;
    // The indicator shows only if this same run is still going after 100 ms, so quick runs never
    // flash it.
    QTimer::singleShot(100, this, [this, id] {
        if (running_ && runId_ == id) busy_->show();
    });
    if (workersRunning() >= 2) {
        // the current worker and an abandoned one: wait for one of them
        pending_ = std::move(job);
        status_->setText(QString::fromUtf8("Czekam na zakończenie przerwanego obliczenia... (Esc przerywa)"));
        return;
    }
    startJob(std::move(job));
}

// Starts one worker for `job` under the current runId_. For a pending job that finishRun starts
// later, runId_ is still that job's id, because cancel discards pending_ whenever it bumps the id.
void ComparisonWindow::startJob(std::unique_ptr<Job> job) {
    const std::uint64_t id = runId_;
    cancel_ = std::make_shared<std::atomic<bool>>(false);
    status_->setText(QString::fromUtf8("Obliczanie... (Esc przerywa)"));
    // Keeps the window's count and the program-wide count in step. A decrement wakes the quit
    // routine.
    const auto count = [this](int change) {
        {
            const std::lock_guard lock(workers_->lock);
            workers_->running += change;
        }
        AllWorkers& all = allWorkers();
        const std::lock_guard lock(all.lock);
        all.running += change;
        if (change < 0) all.ended.notify_all();
    };
    // Counted before the thread exists, so workersRunning and the quit routine see the worker at
    // once; a failed start undoes it.
    count(+1);
    // The worker owns its inputs, its computation and its cancel flag; it
    // reaches the window only through `workers`.
    try {
        std::thread([workers = workers_, computation = compute, job = std::shared_ptr<Job>(std::move(job)),
                     cancel = cancel_, id] {
            auto outcome = std::make_shared<Outcome>();
            try {
                // The computation may return no picture; then no basins or rules are computed, and
                // finishRun shows `error`. The basins need the comparison's program, and the rules
                // use the input problem and run only for a compareRules click.
                outcome->picture = computation(job->problem, job->chosen, cancel.get());
                if (outcome->picture) {
                    const compare::ComparisonProblem& ordered = outcome->picture->comparison.problem;
                    if (ordered.program)
                        outcome->picture->basins =
                            compare::newtonBasins(*ordered.program, ordered.p, ordered.a, ordered.b,
                                                  ordered.eps, job->basinWidth, cancel.get());
                    if (job->rulesMethod)
                        outcome->picture->rules =
                            compare::compareRules(job->problem, *job->rulesMethod, cancel.get());
                }
            } catch (const compare::Cancelled&) {
                // A Cancelled exception from any stage, including basins and rules, marks the
                // whole outcome cancelled.
                outcome->cancelled = true;
            } catch (const std::exception&) {
                // memory that ran out in the program's own words
                outcome->error = ExceptionMessage(std::current_exception());
            } catch (...) {
                outcome->error = "Nieznany błąd obliczeń.";
            }
            mathlib::releaseThreadCaches();
            {
                // The count drops in the same locked section as the post. When finishRun then
                // checks workersRunning, this worker is no longer counted, which lets a pending
                // job start.
                const std::lock_guard lock(workers->lock);
                --workers->running;
                if (ComparisonWindow* window = workers->window)
                    QMetaObject::invokeMethod(
                        window, [window, id, outcome] { window->finishRun(id, outcome); },
                        Qt::QueuedConnection);
            }
            // The global count drops last, after the window's block is no longer touched, so
            // quitting cannot end while this thread still uses the window's data.
            AllWorkers& all = allWorkers();
            const std::lock_guard lock(all.lock);
            --all.running;
            all.ended.notify_all();
        }).detach();
    } catch (const std::system_error&) {
        // no thread to be had: the run does not start, and the status line says so
        count(-1);
        // std::thread throws std::system_error when no thread can be started; the job is then
        // dropped and the window returns to idle.
        running_ = false;
        busy_->hide();
        status_->setText(QString::fromUtf8("Nie można uruchomić obliczeń: system nie dał nowego wątku."));
    }
}

// Runs on the window's thread through the queued call. A pending job starts first, even when this
// outcome is stale, because any ended worker frees a place.
void ComparisonWindow::finishRun(std::uint64_t id, std::shared_ptr<Outcome> outcome) {
    // A worker has ended: a run waiting for one may start.
    if (pending_ && workersRunning() <= 1) startJob(std::move(pending_));
    if (id != runId_) return;  // a run abandoned since
    running_ = false;
    busy_->hide();
    if (outcome->cancelled) {
        status_->setText(
            QString::fromUtf8("Obliczenia przerwane; pokazane wyniki są z poprzedniego obliczenia."));
        return;
    }
    if (!outcome->picture) {
        status_->setText(QString::fromStdString(outcome->error));
        return;
    }
    // The selected row carries over, clamped to the new row count: with row 7 selected and four
    // new rows, row 3 is selected.
    const int selected = table_->currentIndex().isValid() ? table_->currentIndex().row() : 0;
    picture_ = std::move(outcome->picture);
    // The model and the plots keep pointers into picture_, which owns the comparison until the
    // next successful run replaces it.
    model_->setComparison(&picture_->comparison);
    for (ComparisonPlot* plot :
         {static_cast<ComparisonPlot*>(rootsPlot_), static_cast<ComparisonPlot*>(residualsPlot_)})
        plot->setPicture(picture_.get());
    // The steps table and the step picture read every method's steps of the
    // comparison shown from the record, by the method's place in the table.
    compare::fillRecord(picture_->comparison, record_);
    describeComparisonPlots(*this);
    if (model_->rowCount() > 0) table_->selectRow(std::min(selected, model_->rowCount() - 1));
    showRow(model_->rowCount() > 0 ? std::min(selected, model_->rowCount() - 1) : -1);
    const compare::ComparisonProblem& p = picture_->comparison.problem;
    status_->setText(QString::fromUtf8("f(x, p) = %1, p = %2, [%3; %4], dokładność %5, kryterium stopu: %6")
                         .arg(QString::fromStdString(p.program->text()))
                         .arg(p.p)
                         .arg(QString::fromStdString(numtext::rootText(p.a, separator_)),
                              QString::fromStdString(numtext::rootText(p.b, separator_)),
                              QString::fromStdString(numtext::rootText(p.eps, separator_)),
                              QString::fromStdString(compare::ruleDescription(p.rule))));
    // After a run without a rules comparison this leaves the rules page with headers only.
    fillRulesTable();
    if (picture_->rules) plots_->setCurrentWidget(rulesPage_);
    // Emitted only when new results are shown, not for a cancelled, failed or stale run.
    emit runFinished();
}

// A row of -1 or one past the table falls back to method slot 0, so the steps page never indexes
// outside record_.
void ComparisonWindow::showRow(int row) {
    const compare::MethodRow* methodRow =
        picture_ && row >= 0 && static_cast<std::size_t>(row) < picture_->comparison.rows.size()
            ? &picture_->comparison.rows[static_cast<std::size_t>(row)]
            : nullptr;
    const std::size_t method = methodRow ? roots::methodIndex(*methodRow->method) : 0;
    stepsModel_->setMethod(method);
    stepsTable_->fitColumns();
    stepsTable_->setAccessibleName(methodRow ? QString::fromUtf8(methodRow->method->titleBesideOthers()) +
                                                   QString::fromUtf8(": tabela iteracji")
                                             : QString::fromUtf8("Iteracje metody wybranej w tabeli"));
    stepPanel_->showMethod(method);
}

// Does nothing when idle. The bumped id drops the outcome, and the waiting job is discarded too.
// The worker keeps running until it sees its flag, and it stays counted until then, so the next
// run may wait in pending_.
void ComparisonWindow::cancel() {
    if (!running_) return;
    ++runId_;  // its results, perhaps already on their way, are not shown
    if (cancel_) cancel_->store(true);
    pending_.reset();
    running_ = false;
    busy_->hide();
    status_->setText(
        QString::fromUtf8("Obliczenia przerwane; pokazane wyniki są z poprzedniego obliczenia."));
}

// Spins the event loop in steps of at most 10 ms, so the queued finishRun can arrive. It returns
// true once no run is going, whether the run finished or was cancelled, or false when time runs
// out first.
bool ComparisonWindow::waitForRun(int milliseconds) {
    QElapsedTimer timer;
    timer.start();
    while (running_ && timer.elapsed() < milliseconds) QApplication::processEvents(QEventLoop::AllEvents, 10);
    return !running_;
}

QString ComparisonWindow::tableText() const {
    if (!picture_) return QString::fromStdString(compare::tabSeparated({}, separator_));
    return QString::fromStdString(compare::tabSeparated(picture_->comparison, separator_));
}

// The rules page: the last rules comparison, or empty when the problem
// shown was run without one.
void ComparisonWindow::fillRulesTable() {
    rulesModel_->clear();
    QStringList titles;
    for (const std::string& title : compare::ruleColumnTitles()) titles << QString::fromStdString(title);
    rulesModel_->setHorizontalHeaderLabels(titles);
    if (!picture_ || !picture_->rules) return;
    const compare::RuleComparison& rules = *picture_->rules;
    for (std::size_t i = 0; i < rules.rows.size(); ++i) {
        QList<QStandardItem*> items;
        for (const std::string& cell : compare::ruleRowTexts(rules, i, separator_))
            items << new QStandardItem(QString::fromStdString(cell));
        rulesModel_->appendRow(items);
    }
    rulesTable_->setAccessibleName(QString::fromUtf8("Tabela kryteriów stopu: ") +
                                   QString::fromUtf8(rules.method->titleBesideOthers()));
    rulesTable_->resizeColumnsToContents();
}

// Empty when the shown run compared no rules.
QString ComparisonWindow::rulesTableText() const {
    if (!picture_ || !picture_->rules) return {};
    return QString::fromStdString(compare::ruleTabSeparated(*picture_->rules, separator_));
}

void ComparisonWindow::copyTable() { QApplication::clipboard()->setText(tableText()); }

// Does nothing before the first results. When rules were compared, their CSV follows the
// comparison's after a blank CRLF line in the same file.
void ComparisonWindow::saveCsvClick() {
    if (!picture_) return;
    const QString fileName = askCsvFileName ? askCsvFileName(this) : QString();
    if (fileName.isEmpty()) return;
    std::string text = compare::csv(picture_->comparison, separator_);
    if (picture_->rules) text += "\r\n" + compare::ruleCsv(*picture_->rules, separator_);
    WriteFileSafely(fileName, QByteArray::fromStdString(text));
}

// The student's version is read from the check box at the moment of the click.
void ComparisonWindow::saveReportClick() {
    if (!picture_) return;
    const QString fileName = askReportFileName ? askReportFileName(this) : QString();
    if (fileName.isEmpty()) return;
    saveComparisonReport(*picture_, separator_, {worksheet_->isChecked()}, fileName);
}

void ComparisonWindow::keyPressEvent(QKeyEvent* event) {
    // Esc first stops a running run; only when the window is idle does it close.
    if (event->key() == Qt::Key_Escape) {
        if (running_)
            cancel();
        else
            close();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ComparisonWindow::closeEvent(QCloseEvent* event) {
    // Stops the run shown, so a worker ending later is not shown. The worker itself is not waited
    // for here.
    cancel();
    QWidget::closeEvent(event);
}
