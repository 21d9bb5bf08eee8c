#pragma once
// The iterations of one solve command, as the root finders' observer told
// them: filled by the command (the first run of each method only), read by
// every view that shows them. Plain C++, no Qt.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/roots/root_finders.h"
#include "core/roots/test_functions.h"
#include "solve/solve_view.h"

class IterationRecord {
public:
    // No method runs longer than the cap of 10000, so at most 30000 steps
    // are held; a step beyond this is not kept.
    static constexpr std::size_t kMaxStepsPerMethod = 10000;

    // For the solve command: a new command drops the previous one's steps; the
    // problem is known once the inputs are read (a run nested inside that
    // reading has filled the record by then, and is dropped again, since
    // this command runs everything once more).
    void beginCommand();
    void setProblem(double a, double b, double eps, std::int32_t p, TestFunction f);
    void startMethod(ResultRow method);
    void add(ResultRow method, const IterationStep& step);
    // The report text of the fault that ended the command; the first one
    // told stays (a nested run's fault ends the outer run too).
    void fail(const std::string& reportText);

    // For the views.
    bool hasCommand() const { return commands_ > 0; }
    // How many commands have begun: views compare it to see a new one.
    std::uint64_t commands() const { return commands_; }
    bool hasProblem() const { return hasProblem_; }
    double a() const { return a_; }
    double b() const { return b_; }
    double eps() const { return eps_; }
    std::int32_t p() const { return p_; }
    TestFunction f() const { return f_; }
    const std::vector<IterationStep>& steps(ResultRow method) const { return steps_[index(method)]; }
    bool methodRan(ResultRow method) const { return ran_[index(method)]; }
    bool faulted() const { return fault_.has_value(); }
    const std::string& faultText() const;
    // The method that was running when the fault came, if one was.
    std::optional<ResultRow> faultMethod() const { return faultMethod_; }

private:
    static std::size_t index(ResultRow method) { return static_cast<std::size_t>(method); }

    std::uint64_t commands_ = 0;
    bool hasProblem_ = false;
    double a_ = 0, b_ = 0, eps_ = 0;
    std::int32_t p_ = 0;
    TestFunction f_ = nullptr;
    std::array<std::vector<IterationStep>, 3> steps_;
    std::array<bool, 3> ran_{};
    std::optional<ResultRow> running_;
    std::optional<std::string> fault_;
    std::optional<ResultRow> faultMethod_;
};
