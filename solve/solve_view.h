#pragma once
// What the solve command needs of a window: the window implements it with
// real widgets, the companion program and the tests with plain text.
#include <cstdint>
#include <string>

class IterationRecord;

enum class ResultRow { Bisection, Newton, RegulaFalsi };
enum class ResultColumn { Root, Iterations, Residual };

class SolveView {
public:
    virtual ~SolveView() = default;

    virtual char decimalSeparator() const = 0;

    // LE1, LE2, LE3
    virtual std::string intervalStartText() = 0;
    virtual std::string intervalEndText() = 0;
    virtual std::string toleranceText() = 0;

    // The spin box's value. A text that is not an integer is first replaced
    // by "0", which is a change of the text: in the window that change runs
    // the command once more, inside this call, and a fault of that nested
    // run leaves through this call.
    virtual std::int32_t readP() = 0;

    // The item index of the function chooser, 0 to 3.
    virtual int functionIndex() = 0;

    // The chart's series.
    virtual void clearSeries() = 0;
    virtual void addSample(double x, double y) = 0;
    virtual void repaintSeries() = 0;

    // The nine result fields (ME1/ME2/ME3, Edit1..Edit6).
    virtual void setResultText(ResultRow row, ResultColumn column, const std::string& text) = 0;

    // Bad number text: the modal box, then the focus to LE1.
    virtual void showInputError(const std::string& text) = 0;
    virtual void focusIntervalStart() = 0;

    // A view that shows how each method moved hands the command a record
    // here, which the command fills with the iterations of the run whose
    // root it shows; none by default.
    virtual IterationRecord* iterationRecord() { return nullptr; }
};
