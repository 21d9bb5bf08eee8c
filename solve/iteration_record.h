#pragma once
// The iterations of one solve command, as the root finders' observer told
// them: filled by the command (the first run of each method only), read by
// every view that shows them. Methods are named by their position in the
// method table (core/roots/method.h). Plain C++, no Qt.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/roots/iteration_step.h"
#include "core/roots/problem.h"

class IterationRecord {
public:
    // The first `methods` entries of the method table: the solve command
    // runs the main window's three.
    explicit IterationRecord(std::size_t methods = kMainWindowMethods);
    static constexpr std::size_t kMainWindowMethods = 3;

    // For the solve command: a new command drops the previous one's steps; the
    // problem is known once the inputs are read (a run nested inside that
    // reading has filled the record by then, and is dropped again, since
    // this command runs everything once more).
    void beginCommand();
    void setProblem(const roots::Problem& problem);
    void startMethod(std::size_t method);
    // A step beyond the problem's cap nmax is not kept: no method runs
    // longer, so only a step told by mistake is lost.
    void add(std::size_t method, const roots::IterationStep& step);
    // The report text of the fault that ended the command; the first one
    // told stays (a nested run's fault ends the outer run too).
    void fail(const std::string& reportText);
    // Where an open method's first step starts from, when it is not the
    // middle of [a, b] (the secant method starts from b).
    void setStart(std::size_t method, double x) { starts_.at(method) = x; }

    // For the views.
    bool hasCommand() const { return commands_ > 0; }
    // How many commands have begun: views compare it to see a new one.
    std::uint64_t commands() const { return commands_; }
    bool hasProblem() const { return hasProblem_; }
    const roots::Problem& problem() const { return problem_; }
    double a() const { return problem_.a; }
    double b() const { return problem_.b; }
    double eps() const { return problem_.eps; }
    std::int32_t p() const { return problem_.p; }
    const roots::Function& f() const { return problem_.function; }
    // As many as the method table has entries.
    std::size_t methodCount() const { return steps_.size(); }
    const std::vector<roots::IterationStep>& steps(std::size_t method) const { return steps_.at(method); }
    bool methodRan(std::size_t method) const { return ran_.at(method); }
    std::optional<double> start(std::size_t method) const { return starts_.at(method); }
    bool faulted() const { return fault_.has_value(); }
    const std::string& faultText() const;
    // The method that was running when the fault came, if one was.
    std::optional<std::size_t> faultMethod() const { return faultMethod_; }

private:
    std::uint64_t commands_ = 0;
    bool hasProblem_ = false;
    roots::Problem problem_;
    std::vector<std::vector<roots::IterationStep>> steps_;
    std::vector<bool> ran_;
    std::vector<std::optional<double>> starts_;
    std::optional<std::size_t> running_;
    std::optional<std::string> fault_;
    std::optional<std::size_t> faultMethod_;
};
