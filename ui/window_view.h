#pragma once
// The solve command's view of the window: the number fields, the spin box,
// the function chooser, the chart's series and the nine result fields.
#include <QList>
#include <QPointF>

#include "solve/outcome_sentences.h"
#include "solve/solve_view.h"

class TFormularz;
class QLineEdit;

class FormularzView : public SolveView {
public:
    explicit FormularzView(TFormularz& window) : window_(window) {}

    char decimalSeparator() const override;
    std::string intervalStartText() override;
    std::string intervalEndText() override;
    std::string toleranceText() override;
    std::int32_t readP() override;
    int functionIndex() override;
    void clearSeries() override;
    void addSample(double x, double y) override;
    void repaintSeries() override;
    void setResultText(ResultRow row, ResultColumn column, const std::string& text) override;
    void showInputError(const std::string& text) override;
    void focusIntervalStart() override;

    // The field of one result: rows bisection (ME1..ME3), Newton (Edit1..3),
    // regula falsi (Edit4..6); columns root, iterations, residual.
    QLineEdit* resultField(ResultRow row, ResultColumn column) const;

    // The rows the command writes and whether it stopped at a bad number,
    // for what is said of it afterwards: forgotten when a command starts.
    void forgetCommand() {
        written_ = {};
        inputRejected_ = false;
    }
    const WrittenRows& writtenRows() const { return written_; }
    bool inputRejected() const { return inputRejected_; }

    // The record the command fills for the iteration window, if one is installed.
    IterationRecord* iterationRecord() override { return record_; }
    void setIterationRecord(IterationRecord* record) { record_ = record; }

    // The samples added since the last clear or flush go to the chart's
    // series in one change, so that the chart lays out and strokes its line
    // once per command instead of once per sample. The series is flushed by
    // repaintSeries and by the window at the end of every refill, so a fault
    // while sampling still leaves the points computed before it on the chart.
    void flushSamples();

private:
    TFormularz& window_;
    IterationRecord* record_ = nullptr;
    WrittenRows written_;
    bool inputRejected_ = false;
    QList<QPointF> pending_;
};
