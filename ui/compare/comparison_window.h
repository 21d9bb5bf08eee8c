#pragma once
// "Porównanie metod": the methods of the table run side by side on a typed
// function f(x, p), with what each found, what it cost, the order of
// convergence its steps show and the digits it has right; f with the roots,
// |f(x_n)| of every method and the steps of the one chosen in the table. A
// separate, non-modal window. The run happens on a thread of its own that
// owns everything it reads and writes: the window never waits for it. A run
// that lasts more than 100 ms shows a busy indicator; Esc cancels it and a
// new run replaces it. A cancelled or replaced run is abandoned: its worker
// ends when it next looks at its cancel flag and its results are dropped.
// At most one abandoned worker runs beside the current one; a run asked for
// while two are still running waits for one of them to end.
#include <QWidget>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "solve/comparison.h"
#include "solve/iteration_record.h"
#include "ui/compare/comparison_plots.h"

class ComparisonTableModel;
class IterationTableModel;
class IterationTableView;
class StepPanel;
class PlotExport;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableView;

class ComparisonWindow : public QWidget {
    Q_OBJECT
public:
    explicit ComparisonWindow(char decimalSeparator, QWidget* parent = nullptr);
    ~ComparisonWindow() override;

    // The problem bar's texts: the function as typed, p, a, b, eps.
    void setProblem(const QString& function, const QString& p, const QString& a, const QString& b,
                    const QString& eps);
    // Shows the window (or raises it) and runs the problem in the bar.
    void open();

    // Reads the bar and starts a run, replacing one that is running; a bad
    // text is shown under its field and the last results stay.
    void run();
    // Stops the running run, if one is; its results never show.
    void cancel();
    // A run is going on or waiting to start.
    bool running() const { return running_; }
    // This window's workers that have not ended yet, current and abandoned.
    int workersRunning() const;
    // For tests and benchmarks: lets the event loop run until the run ends
    // or `milliseconds` pass; true when it ended.
    bool waitForRun(int milliseconds);

    // The results table as tab-separated text with the column titles, as
    // Ctrl+Shift+C copies it.
    QString tableText() const;
    void copyTable();

    // "Zapisz CSV...": asks for the name (replaceable, so that tests answer
    // instead of a user); an empty name cancels. May throw, as every save.
    std::function<QString(QWidget* parent)> askCsvFileName;
    void saveCsvClick();
    // "Zapisz raport PDF...": the handout of the comparison shown, the
    // student's version when "Wersja dla studenta" is ticked.
    std::function<QString(QWidget* parent)> askReportFileName;
    void saveReportClick();
    QCheckBox* worksheetBox() const { return worksheet_; }

    // What a run computes, on its worker's thread, from values it owns:
    // replaceable, so that a test can stand in a computation that does not
    // look at the cancel flag for a while. Throws compare::Cancelled when it
    // sees the flag set.
    using Computation = std::function<std::unique_ptr<ComparisonPicture>(
        const compare::ComparisonProblem&, const std::vector<const roots::Method*>&,
        const std::atomic<bool>*)>;
    Computation compute;

    // The last results shown, or null before the first.
    const ComparisonPicture* picture() const { return picture_.get(); }

    QComboBox* functionField() const { return function_; }
    QLineEdit* pField() const { return p_; }
    QLineEdit* aField() const { return a_; }
    QLineEdit* bField() const { return b_; }
    QLineEdit* epsField() const { return eps_; }
    QLineEdit* nmaxField() const { return nmax_; }
    QComboBox* ruleField() const { return rule_; }
    QLineEdit* x0Field() const { return x0_; }
    QLineEdit* x1Field() const { return x1_; }
    QLineEdit* hField() const { return h_; }
    QCheckBox* absoluteHBox() const { return absoluteH_; }
    // "Porównaj kryteria": runs the problem again, and the method chosen in
    // the results table under every stopping rule, shown on the page
    // "Kryteria stopu".
    void compareRules();
    QTableView* rulesTable() const { return rulesTable_; }
    // The rules table as tab-separated text with its titles.
    QString rulesTableText() const;
    QLabel* functionError() const { return functionError_; }
    QListWidget* methodList() const { return methods_; }
    QTableView* table() const { return table_; }
    IterationTableView* stepsTable() const { return stepsTable_; }
    StepPanel* stepPanel() const { return stepPanel_; }
    // Every method's steps of the comparison shown, as the steps table and picture read them.
    const IterationRecord& record() const { return record_; }
    QProgressBar* busyIndicator() const { return busy_; }
    QLabel* status() const { return status_; }
    QTabWidget* plots() const { return plots_; }
    char decimalSeparator() const { return separator_; }
    RootsPlot* rootsPlot() const { return rootsPlot_; }
    ResidualsPlot* residualsPlot() const { return residualsPlot_; }

signals:
    // A run ended and its results are shown (not after a cancel).
    void runFinished();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    struct Outcome;
    struct Job;
    struct Workers;
    void startJob(std::unique_ptr<Job> job);
    void finishRun(std::uint64_t id, std::shared_ptr<Outcome> outcome);
    void showRow(int row);
    void rememberFunction(const QString& text);
    void clearErrors();
    void startRun(const roots::Method* rulesMethod);
    void fillRulesTable();

    char separator_;
    QComboBox* function_;
    QLineEdit *p_, *a_, *b_, *eps_, *nmax_;
    QComboBox* rule_;
    QLineEdit *x0_, *x1_, *h_;
    QCheckBox* absoluteH_;
    QLabel *functionError_, *pError_, *aError_, *bError_, *epsError_, *nmaxError_, *x0Error_, *x1Error_,
        *hError_;
    QTableView* rulesTable_;
    class QStandardItemModel* rulesModel_;
    QWidget* rulesPage_;
    QListWidget* methods_;
    QTableView* table_;
    ComparisonTableModel* model_;
    QTabWidget* plots_;
    RootsPlot* rootsPlot_;
    ResidualsPlot* residualsPlot_;
    IterationRecord record_;
    IterationTableModel* stepsModel_;
    IterationTableView* stepsTable_;
    StepPanel* stepPanel_;
    QProgressBar* busy_;
    QLabel* status_;
    QPushButton *runButton_, *rulesButton_, *copyButton_, *saveCsv_, *saveReport_, *close_;
    QCheckBox* worksheet_;

    std::unique_ptr<ComparisonPicture> picture_;
    // Shared with the workers, which outlive the window when they must.
    std::shared_ptr<Workers> workers_;
    std::unique_ptr<Job> pending_;  // waits for an abandoned worker to end
    std::shared_ptr<std::atomic<bool>> cancel_;
    std::uint64_t runId_ = 0;
    bool running_ = false;
};
