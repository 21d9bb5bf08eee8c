#pragma once
// A view of the solve command that records what it is told: the window's
// inputs as plain texts and, like the spin box, a p that is not an integer
// becomes "0" and runs the command again, inside the reading.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/number_text.h"
#include "solve/iteration_record.h"
#include "solve/solve_command.h"

struct Sample {
    double x, y;
};

class RecordingView : public SolveView {
public:
    char separator = ',';
    std::string a = "1", b = "4", eps = "0,0001", pText = "1";
    int index = 0;
    IterationRecord* record = nullptr;

    std::vector<std::string> events;  // everything the command did, in order
    std::vector<Sample> samples;
    std::map<std::pair<ResultRow, ResultColumn>, std::string> fields;
    int runs = 0;  // commands started through the spin box's text change

    char decimalSeparator() const override { return separator; }
    std::string intervalStartText() override { return a; }
    std::string intervalEndText() override { return b; }
    std::string toleranceText() override { return eps; }
    int functionIndex() override { return index; }

    // Like the spin box: a text that is not an integer becomes "0", and that
    // change of text runs the command again, inside this call.
    std::int32_t readP() override {
        if (const auto v = numtext::textToInt32(pText)) return *v;
        pText = "0";
        ++runs;
        RunSolveCommand(*this);
        return 0;
    }

    void clearSeries() override {
        events.push_back("clear");
        samples.clear();
    }
    void addSample(double x, double y) override { samples.push_back({x, y}); }
    void repaintSeries() override { events.push_back("repaint"); }
    void setResultText(ResultRow row, ResultColumn column, const std::string& text) override {
        fields[{row, column}] = text;
        events.push_back(text);
    }
    void showInputError(const std::string& text) override { events.push_back("box:" + text); }
    void focusIntervalStart() override { events.push_back("focus LE1"); }

    IterationRecord* iterationRecord() override { return record; }

    std::string field(ResultRow row, ResultColumn column) const {
        const auto it = fields.find({row, column});
        return it == fields.end() ? "<unset>" : it->second;
    }
};
