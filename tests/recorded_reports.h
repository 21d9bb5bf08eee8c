#pragma once
// A fixture for tests that watch the math library's reports: each test starts
// with the program-wide problem at its defaults and no report, and what the
// library reports while it runs is kept in `reports`.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/math/math_library.h"
#include "core/roots/problem_state.h"

inline std::vector<std::string> reports;
inline void recordReport(const std::string& text) { reports.push_back(text); }

class RecordedReportsTest : public ::testing::Test {
protected:
    void SetUp() override {
        reports.clear();
        mathlib::setErrorReporter(recordReport);
        problem = ProblemState{};
    }
    void TearDown() override { mathlib::setErrorReporter(nullptr); }
};
