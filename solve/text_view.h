#pragma once
// The solve command's view for the companion program: the inputs come from
// its options and every field the command writes becomes a line of text.
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "solve/iteration_record.h"
#include "solve/solve_view.h"

struct TextViewOptions {
    char separator = ',';
    std::string a = "1", b = "4", eps = "0,0001", p = "1";
    int functionIndex = 0;  // the place in the built-in table; -1 keeps the function the problem holds
    bool samples = false;   // one line per plot sample
    bool trace = false;     // each method's iterations after its row
};

class TextView : public SolveView {
public:
    TextView(const TextViewOptions& options, std::FILE* out);

    char decimalSeparator() const override;
    std::string intervalStartText() override;
    std::string intervalEndText() override;
    std::string toleranceText() override;
    std::int32_t readP() override;
    int functionIndex() override;
    void clearSeries() override { samples_.clear(); }
    void addSample(double x, double y) override;
    void repaintSeries() override {}
    void setResultText(ResultRow row, ResultColumn column, const std::string& text) override;
    void showInputError(const std::string& text) override;
    void focusIntervalStart() override {}
    IterationRecord* iterationRecord() override;

    // After a fault: the iterations of the method that failed, then the
    // text the window's report would show.
    void showFault(const std::string& message);

    bool inputRejected() const { return inputRejected_; }
    // The plot's samples as the command made them, (x, y) in order.
    const std::vector<std::pair<double, double>>& samples() const { return samples_; }

private:
    void printTrace(std::size_t method);

    TextViewOptions options_;
    std::FILE* out_;
    std::string root_, residual_;
    IterationRecord record_;
    std::vector<std::pair<double, double>> samples_;
    bool inputRejected_ = false;
};

// The method table's key of the method a row shows: "bisection".
const char* RowName(ResultRow row);
