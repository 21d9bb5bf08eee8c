#pragma once
// "Przebieg iteracji": the iterations of the last solve command, one page
// per method (a table of its steps), their convergence together and one
// step of the chosen method drawn over f. A separate, non-modal window that
// only reads the record the command fills.
#include <QTableView>
#include <QWidget>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <tuple>
#include <utility>
#include <vector>

#include "ui/iterations/iteration_report.h"

class ConvergencePlot;
class PlotExport;
class QCheckBox;
class IterationRecord;
class IterationTableModel;
class QLabel;
class QPushButton;
class QSlider;
class QSpinBox;
class QTabWidget;
class StepPanel;
class StepPlot;

// A table of steps whose Ctrl+C copies the selected rows (Ctrl+A selects
// all) as tab-separated text, the column titles first.
class IterationTableView : public QTableView {
    Q_OBJECT
public:
    explicit IterationTableView(IterationTableModel* model, QWidget* parent = nullptr);
    IterationTableModel* iterationModel() const { return model_; }
    // Sizes the columns to the widest text each holds (whole numbers, a
    // minus sign included) and returns the width the table needs.
    int fitColumns();
    // The text Ctrl+C puts on the clipboard.
    QString selectedRowsText() const;
    void copySelectedRows();
    // Makes the row of step k (1-based) the current and only selected one,
    // scrolled into view, without telling the selection's listeners; a k
    // beyond the rows changes nothing.
    void showStep(int k);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    IterationTableModel* model_;
    // the command, method and rows measured
    std::tuple<std::uint64_t, std::size_t, std::size_t> fitted_{~std::uint64_t{0}, 0, 0};
    int fittedWidth_ = 0;
};

class IterationWindow : public QWidget {
    Q_OBJECT
public:
    IterationWindow(const IterationRecord& record, char decimalSeparator, QWidget* parent = nullptr);

    // Shows the record as it is now: after every command while the window is
    // shown, and when it is opened.
    void refresh();
    // Shows the window, or raises it when it is shown; a window that was not
    // shown opens on the bisection page with the focus in its table.
    void open();

    // By the method's position in the method table, one page each.
    IterationTableView* table(std::size_t method) const { return tables_.at(method); }
    QLabel* note(std::size_t method) const { return notes_.at(method); }
    QLabel* status() const { return status_; }
    QTabWidget* pages() const { return tabs_; }
    StepPlot* stepPlot() const { return stepPlot_; }
    ConvergencePlot* convergencePlot() const { return convergence_; }
    QSlider* stepSlider() const { return slider_; }
    QSpinBox* stepSpin() const { return spin_; }
    QPushButton* saveCsvButton() const { return saveCsv_; }
    QPushButton* saveReportButton() const { return saveReport_; }
    QCheckBox* worksheetBox() const { return worksheet_; }
    QCheckBox* wholeIntervalBox() const { return whole_; }
    // The same-sign warning above the pages; hidden when it does not apply.
    QLabel* warning() const { return warning_; }
    PlotExport* convergenceExport() const { return convergenceExport_; }
    PlotExport* stepExport() const { return stepExport_; }

    // Asks for the CSV file's name; an empty name cancels. Replaceable, so
    // that tests answer instead of a user.
    std::function<QString(QWidget* parent)> askCsvFileName;
    // "Zapisz CSV...": may throw (a file that cannot be written).
    void saveCsvClick();

    // The report's file name, asked like the CSV's; and what the report
    // shows beside the record (the result fields, the chart's samples),
    // given by the one who hangs the window on the main window.
    std::function<QString(QWidget* parent)> askReportFileName;
    std::function<ReportContent()> reportContent;
    // "Zapisz raport PDF...": may throw as the CSV does.
    void saveReportClick();

private:
    void showMethod(int page);
    void showIteration(int k);
    void chooseIteration(int k);
    QString problemText() const;

    const IterationRecord& record_;
    char separator_;
    QLabel* status_;
    QTabWidget* tabs_;
    std::vector<IterationTableView*> tables_;
    std::vector<QLabel*> notes_;
    ConvergencePlot* convergence_;
    StepPanel* stepPanel_;
    StepPlot* stepPlot_;
    QSlider* slider_;
    QSpinBox* spin_;
    QPushButton* saveCsv_;
    QPushButton* saveReport_;
    QCheckBox* worksheet_;
    QCheckBox* whole_;
    QLabel* warning_;
    PlotExport* convergenceExport_;
    PlotExport* stepExport_;
};
