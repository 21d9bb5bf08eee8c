/*
 * Builds the iteration window: one tab per method with a model and its view, and beside it a
 * splitter holding the convergence plot over the step panel, a same-sign warning and the save
 * buttons. refresh() re-reads the record: it resets each model, refits columns and updates the
 * status, warning and per-method notes, then re-shows the current tab on the step panel. A
 * current-row change in the visible tab drives the step panel. The panel's iterationChosen moves
 * that table's row with selection signals blocked, so nothing loops back. Saving goes through
 * replaceable file-name and content callbacks.
 */
#include "ui/iterations/iteration_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <set>

#include "core/roots/method.h"
#include "platform/event_boundary.h"
#include "platform/number_text.h"
#include "solve/iteration_notes.h"
#include "solve/iteration_record.h"
#include "solve/iteration_text.h"
#include "ui/access/accessible_roles.h"
#include "ui/iterations/convergence_plot.h"
#include "ui/iterations/iteration_csv.h"
#include "ui/iterations/iteration_table_model.h"
#include "ui/iterations/iteration_window_access.h"
#include "ui/iterations/method_style.h"
#include "ui/iterations/step_panel.h"
#include "ui/iterations/step_plot.h"
#include "ui/plot_export.h"

namespace {

// The method's key in the object names of its widgets: "regula-falsi"
// names "TableRegulaFalsi".
QString objectNameOf(const char* key) {
    // Each dash is dropped and capitalises the next letter. The first letter is always
    // capitalised, and the other letters are kept as given.
    QString name;
    bool upper = true;
    for (const char* c = key; *c; ++c) {
        if (*c == '-') {
            upper = true;
            continue;
        }
        name += upper ? QChar::fromLatin1(*c).toUpper() : QChar::fromLatin1(*c);
        upper = false;
    }
    return name;
}

QString functionCaption(const roots::Function& f) { return QString::fromUtf8(FunctionCaption(f)); }

QIcon colourIcon(const QColor& colour) {
    QPixmap pixmap(12, 12);
    pixmap.fill(colour);
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    // drawRect(0, 0, 11, 11) with a one-pixel pen outlines the outermost pixels of the 12 by 12
    // swatch.
    painter.drawRect(0, 0, 11, 11);
    return QIcon(pixmap);
}

}  // namespace

IterationTableView::IterationTableView(IterationTableModel* model, QWidget* parent)
    : QTableView(parent), model_(model) {
    setModel(model);
    // Whole rows are selected, which is what selectedRowsText() copies.
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAlternatingRowColors(true);
    verticalHeader()->hide();
    // Fixed row heights and column widths: 10,000 rows are laid out without
    // measuring each.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Row height is the font height plus 4 pixels, set once.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setStretchLastSection(true);
}

int IterationTableView::fitColumns() {
    const std::span<const itertext::Column> columns = itertext::columns(model_->method());
    const auto& steps = model_->record().steps(model_->method());
    // The same command's rows were measured already (the window refreshes
    // when it opens as well as after each command).
    const std::tuple<std::uint64_t, std::size_t, std::size_t> shown{model_->record().commands(),
                                                                    model_->method(), steps.size()};
    // The cache key is the command counter, the method and the row count. A change in any of them
    // measures again.
    if (shown == fitted_) return fittedWidth_;
    fitted_ = shown;
    const QFontMetrics metrics = fontMetrics();
    // Room for the focus frame margin on both sides, plus 16 pixels.
    const int padding = 2 * style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 16;
    int total = 0;
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const itertext::Column column = columns[c];
        // Room for the mark of a point outside [a, b] beside x_n.
        const int mark = column == itertext::Column::X ? metrics.height() + 4 : 0;
        int width = horizontalHeader()->fontMetrics().horizontalAdvance(
            QString::fromLatin1(itertext::columnTitle(column)));
        // Only the widest candidate texts from WidestCellTexts are measured, not every row.
        for (const std::string& text : itertext::WidestCellTexts(steps, column, model_->decimalSeparator()))
            width = std::max(width, metrics.horizontalAdvance(QString::fromStdString(text)) + mark);
        width += padding;
        setColumnWidth(static_cast<int>(c), width);
        total += width;
    }
    // The returned width adds both frame sides and a vertical scroll bar, so the columns still fit
    // when the bar appears.
    fittedWidth_ = total + 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
    return fittedWidth_;
}

QString IterationTableView::selectedRowsText() const {
    std::set<int> rows;
    // std::set sorts the rows and drops duplicates, whatever order selectedRows() returns.
    for (const QModelIndex& index : selectionModel()->selectedRows()) rows.insert(index.row());
    return QString::fromStdString(itertext::tabSeparated(model_->record(), model_->method(),
                                                         std::vector<int>(rows.begin(), rows.end()),
                                                         model_->decimalSeparator()));
}

void IterationTableView::copySelectedRows() { QApplication::clipboard()->setText(selectedRowsText()); }

void IterationTableView::showStep(int k) {
    // k is 1-based. A k outside the rows gives an invalid index, and nothing happens.
    const QModelIndex index = model()->index(k - 1, 0);
    if (!index.isValid()) return;
    // Blocked so currentRowChanged does not call showIteration back. With the signals blocked the
    // view does not repaint by itself, hence the explicit update.
    const QSignalBlocker block(selectionModel());
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    viewport()->update();
    scrollTo(index);
}

void IterationTableView::keyPressEvent(QKeyEvent* event) {
    // Returns before QTableView::keyPressEvent, which would otherwise handle the copy key on its
    // own.
    if (event->matches(QKeySequence::Copy)) {
        events::HandleEvent([this] { copySelectedRows(); });
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

IterationWindow::IterationWindow(const IterationRecord& record, char decimalSeparator, QWidget* parent)
    : QWidget(parent, Qt::Window), record_(record), separator_(decimalSeparator) {
    setAccessibleRole(this, QAccessible::Window);
    setObjectName(QStringLiteral("IterationWindow"));
    setWindowTitle(QStringLiteral("Przebieg iteracji"));
    resize(1220, 720);

    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("IterationStatus"));
    status_->setWordWrap(true);
    warning_ = new QLabel(this);
    warning_->setObjectName(QStringLiteral("SameSignWarning"));
    warning_->setWordWrap(true);
    warning_->setAccessibleName(QString::fromUtf8("Ostrzeżenie o znakach f(a) i f(b)"));
    {
        QPalette palette = warning_->palette();
        // The warning's text colour is picked against the window background.
        palette.setColor(QPalette::WindowText, faultTextColour(palette.color(QPalette::Window)));
        warning_->setPalette(palette);
    }
    // Hidden until refresh() finds f(a) and f(b) of the same sign.
    warning_->hide();

    tabs_ = new QTabWidget(this);
    // Tabs are added in method order, so tab index equals method index. showMethod() and
    // chooseIteration() rely on this.
    for (std::size_t method = 0; method < record_.methodCount(); ++method) {
        const int i = static_cast<int>(method);
        const QString name = objectNameOf(roots::methods()[method].key);
        auto* page = new QWidget(tabs_);
        // The model is parented to the window, not to the page.
        auto* model = new IterationTableModel(record_, method, separator_, this);
        tables_.push_back(new IterationTableView(model, page));
        tables_[method]->setObjectName(QStringLiteral("Table") + name);
        QPalette palette = tables_[method]->palette();
        // Alternate rows are shaded per method, derived from the base colour.
        palette.setColor(QPalette::AlternateBase, methodRowShade(method, palette.color(QPalette::Base)));
        tables_[method]->setPalette(palette);
        notes_.push_back(new QLabel(page));
        notes_[method]->setObjectName(QStringLiteral("Note") + name);
        notes_[method]->setWordWrap(true);
        auto* layout = new QVBoxLayout(page);
        layout->setContentsMargins(4, 4, 4, 4);
        layout->addWidget(tables_[method], 1);
        layout->addWidget(notes_[method]);
        tabs_->addTab(page, colourIcon(methodFieldColour(method)),
                      QString::fromUtf8(itertext::methodTitle(method)));
        connect(tables_[method]->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this, i](const QModelIndex& current) {
                    // Only the visible tab's table drives the step panel. Rows are 0-based and
                    // iterations 1-based.
                    if (current.isValid() && tabs_->currentIndex() == i) showIteration(current.row() + 1);
                });
    }

    convergence_ = new ConvergencePlot(record_, separator_, this);
    setAccessibleRole(convergence_, QAccessible::Chart);
    // The convergence plot carries the main chart's picture commands in its menu, as the step picture does.
    convergenceExport_ = new PlotExport(convergence_);

    stepPanel_ = new StepPanel(record_, separator_, this);
    stepPlot_ = stepPanel_->plot();
    slider_ = stepPanel_->slider();
    spin_ = stepPanel_->spin();
    whole_ = stepPanel_->wholeIntervalBox();
    stepExport_ = stepPanel_->plotExport();
    connect(stepPanel_, &StepPanel::iterationChosen, this, [this](int k) { chooseIteration(k); });

    auto* plots = new QSplitter(Qt::Vertical, this);
    plots->addWidget(convergence_);
    plots->addWidget(stepPanel_);
    // The plots split the height 2 : 3 between convergence and step panel.
    plots->setStretchFactor(0, 2);
    plots->setStretchFactor(1, 3);

    auto* split = new QSplitter(Qt::Horizontal, this);
    split->addWidget(tabs_);
    split->addWidget(plots);
    // On resize, the extra width goes to the plots; the tables keep theirs.
    split->setStretchFactor(0, 0);
    split->setStretchFactor(1, 1);
    split->setSizes({610, 590});

    saveCsv_ = new QPushButton(QStringLiteral("Zapisz CSV..."), this);
    saveCsv_->setObjectName(QStringLiteral("SaveCsv"));
    saveReport_ = new QPushButton(QString::fromUtf8("Zapisz raport PDF..."), this);
    saveReport_->setObjectName(QStringLiteral("SaveReport"));
    // Clicks run inside events::HandleEvent, so exceptions from saving are thrown there.
    connect(saveReport_, &QPushButton::clicked, this,
            [this] { events::HandleEvent([this] { saveReportClick(); }); });
    // The student's version of the report: the same run with the roots,
    // the values of f and the iterates left blank to be filled in.
    worksheet_ = new QCheckBox(QString::fromUtf8("Wersja dla studenta"), this);
    worksheet_->setObjectName(QStringLiteral("ReportWorksheet"));
    worksheet_->setToolTip(QString::fromUtf8(
        "Raport PDF bez miejsc zerowych, wartości f i kolejnych przybliżeń w tabelach: zadanie i wykresy "
        "zostają, tabele wypełnia student."));
    auto* close = new QPushButton(QStringLiteral("Zamknij"), this);
    connect(saveCsv_, &QPushButton::clicked, this,
            [this] { events::HandleEvent([this] { saveCsvClick(); }); });
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(status_, 1);
    buttons->addWidget(saveCsv_);
    buttons->addWidget(worksheet_);
    buttons->addWidget(saveReport_);
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(warning_);
    layout->addWidget(split, 1);
    layout->addLayout(buttons);

    connect(tabs_, &QTabWidget::currentChanged, this, [this](int page) { showMethod(page); });

    // The file dialogs are std::function members and can be replaced. An empty function or a
    // cancelled dialog gives an empty name, and then nothing is saved.
    askCsvFileName = [](QWidget* parent) {
        return QFileDialog::getSaveFileName(parent, QStringLiteral("Zapisz CSV"),
                                            QStringLiteral("przebieg-iteracji.csv"),
                                            QString::fromUtf8("Pliki CSV (*.csv);;Wszystkie pliki (*)"));
    };
    askReportFileName = [](QWidget* parent) {
        return QFileDialog::getSaveFileName(parent, QStringLiteral("Zapisz raport PDF"),
                                            QStringLiteral("raport-rownania.pdf"),
                                            QString::fromUtf8("Dokumenty PDF (*.pdf);;Wszystkie pliki (*)"));
    };
    // Filled from the record before the window is first shown.
    refresh();
    makeIterationWindowAccessible(*this);
}

QString IterationWindow::problemText() const {
    const auto num = [this](double v) { return QString::fromStdString(numtext::rootText(v, separator_)); };
    // With a decimal comma the ends are listed as "[1,5; 2]", with a point as "[1.5, 2]".
    const QString sep = separator_ == ',' ? QStringLiteral("; ") : QStringLiteral(", ");
    return functionCaption(record_.f()) + QStringLiteral(", p = %1, przedział [").arg(record_.p()) +
           num(record_.a()) + sep + num(record_.b()) + QString::fromUtf8("], dokładność ") +
           num(record_.eps());
}

void IterationWindow::refresh() {
    for (IterationTableView* table : tables_) {
        // Reset first, so fitColumns() measures the new steps.
        table->iterationModel()->refresh();
        table->fitColumns();
    }
    // Before any command there are no iterations to save: a file of the
    // header alone would only mislead.
    saveCsv_->setEnabled(record_.hasCommand());
    saveReport_->setEnabled(record_.hasCommand());
    const bool sameSign = EndsHaveSameSign(record_);
    const QString warning =
        sameSign ? QString::fromUtf8("⚠ ") + QString::fromStdString(SameSignNote(record_, separator_))
                 : QString();
    // Labels change only when the text or the visibility differs, as with the notes below.
    if (warning_->text() != warning) warning_->setText(warning);
    // isHidden() equal to sameSign means the visibility is wrong and must flip.
    if (warning_->isHidden() == sameSign) warning_->setVisible(sameSign);

    QString status;
    // Three cases: no command yet, a fault (with the task prefixed when one is known), or just the
    // task.
    if (!record_.hasCommand())
        status =
            (QString::fromUtf8("Nie wykonano jeszcze żadnego polecenia: naciśnij „Podaj wynik i przerysuj "
                               "wykres” w oknie głównym."));
    else if (record_.faulted())
        status =
            ((record_.hasProblem() ? problemText() + QStringLiteral(". ") : QString()) +
             QString::fromUtf8("Polecenie przerwał błąd: ") + QString::fromStdString(record_.faultText()));
    else
        status = problemText();
    if (status_->text() != status) status_->setText(status);

    for (std::size_t method = 0; method < record_.methodCount(); ++method) {
        const std::size_t count = record_.steps(method).size();
        QString text;
        // The note's first part goes by priority: the fault of this method, not run, the iteration
        // limit, then the ordinary last-row text.
        const bool faultNote = record_.faulted() && record_.faultMethod() == method;
        if (faultNote) {
            text = (count ? QStringLiteral("Po iteracji %1 obliczenia przerwał błąd: ").arg(count)
                          : QString::fromUtf8("Obliczenia przerwał błąd przed pierwszą iteracją: ")) +
                   QString::fromStdString(record_.faultText());
        } else if (record_.hasCommand() && !record_.methodRan(method)) {
            text = record_.faulted()
                       ? QString::fromUtf8("Metoda nie była uruchomiona: polecenie przerwał wcześniej błąd.")
                       : QString::fromUtf8("Metoda nie była uruchomiona.");
        } else if (count > 0 && static_cast<std::int64_t>(count) == record_.problem().nmax) {
            text = QString::fromUtf8("Osiągnięto limit %1 iteracji: nie znaleziono miejsca zerowego.")
                       .arg(count);
        } else if (count) {
            text = QString::fromUtf8("Ostatni wiersz daje wynik pokazany w oknie głównym.");
        }
        // The out-of-interval count is appended to whichever text came first, or stands alone.
        if (const std::size_t out = CountLeftInterval(record_, method)) {
            if (!text.isEmpty()) text += QLatin1Char(' ');
            text += QString::fromUtf8(
                        "⚠ x_n poza przedziałem [a; b] w %1 z %2 wierszy (oznaczone; "
                        "opis w podpowiedzi wiersza).")
                        .arg(out)
                        .arg(count);
        }
        // Only what changed: a new text or colour lays the page out again.
        QLabel* note = notes_[method];
        if (note->text() != text) note->setText(text);
        // Only the fault note is red; every other note uses the normal window text colour.
        const QColor colour = faultNote ? faultTextColour(palette().color(QPalette::Window))
                                        : palette().color(QPalette::WindowText);
        if (note->palette().color(QPalette::WindowText) != colour) {
            QPalette palette = note->palette();
            palette.setColor(QPalette::WindowText, colour);
            note->setPalette(palette);
        }
        if (note->isHidden() != text.isEmpty()) note->setVisible(!text.isEmpty());
    }
    // Re-sends the current tab's method to the step panel so it reads the new steps.
    showMethod(tabs_->currentIndex());
    convergence_->update();
}

void IterationWindow::showMethod(int page) {
    // The guard covers currentIndex() −1 and any page without a table.
    if (page < 0 || static_cast<std::size_t>(page) >= tables_.size()) return;
    stepPanel_->showMethod(static_cast<std::size_t>(page));
    describeIterationPlots(*this, record_, separator_);
}

void IterationWindow::showIteration(int k) {
    stepPanel_->showIteration(k);
    describeIterationPlots(*this, record_, separator_);
}

// Chosen by the slider or the spin box (which have shown it already): the
// table's current row follows, scrolled into view.
void IterationWindow::chooseIteration(int k) {
    const int page = tabs_->currentIndex();
    // The step panel has shown k already; only the table follows.
    if (page >= 0 && static_cast<std::size_t>(page) < tables_.size())
        tables_[static_cast<std::size_t>(page)]->showStep(k);
}

void IterationWindow::open() {
    // A hidden window is refreshed and reset to the first tab. An open one keeps its tab and is
    // only brought to the front.
    if (!isVisible()) {
        refresh();
        tabs_->setCurrentIndex(0);
        show();
        table(0)->setFocus();
    }
    raise();
    activateWindow();
}

void IterationWindow::saveReportClick() {
    if (!record_.hasCommand()) return;
    const QString fileName = askReportFileName ? askReportFileName(this) : QString();
    if (fileName.isEmpty()) return;
    // Without a reportContent callback the defaults are empty result texts, no samples and the
    // record's own caption. The worksheet flag is always taken from the check box.
    ReportContent content = reportContent ? reportContent() : ReportContent{};
    content.worksheet = worksheet_->isChecked();
    saveIterationReport(record_, separator_, content, fileName);
}

void IterationWindow::saveCsvClick() {
    // Also disabled in refresh(), but checked again since the method can be called directly.
    if (!record_.hasCommand()) return;
    const QString fileName = askCsvFileName ? askCsvFileName(this) : QString();
    if (fileName.isEmpty()) return;
    saveIterationCsv(record_, separator_, fileName);
}
