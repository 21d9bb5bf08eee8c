#pragma once
// The solve command's view of the window: the number fields, the spin box,
// the function chooser, the chart's series and the nine result fields.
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

    // The record the command fills for the iteration window, if one is installed.
    IterationRecord* iterationRecord() override { return record_; }
    void setIterationRecord(IterationRecord* record) { record_ = record; }

private:
    TFormularz& window_;
    IterationRecord* record_ = nullptr;
};
