#include "solve/iteration_record.h"

#include <algorithm>

#include "core/roots/method.h"

IterationRecord::IterationRecord(std::size_t methods)
    : steps_(std::min(methods, roots::methods().size())),
      ran_(steps_.size(), false),
      starts_(steps_.size()) {}

// The steps' storage is kept from command to command (at most the cap per
// method), so a command does not allocate again what the last one used.
void IterationRecord::beginCommand() {
    ++commands_;
    hasProblem_ = false;
    for (auto& steps : steps_) steps.clear();
    std::fill(ran_.begin(), ran_.end(), false);
    std::fill(starts_.begin(), starts_.end(), std::nullopt);
    running_.reset();
    fault_.reset();
    faultMethod_.reset();
}

void IterationRecord::setProblem(const roots::Problem& problem) {
    const std::uint64_t commands = commands_;
    beginCommand();
    commands_ = commands;
    hasProblem_ = true;
    problem_ = problem;
}

void IterationRecord::startMethod(std::size_t method) {
    running_ = method;
    ran_.at(method) = true;
}

void IterationRecord::add(std::size_t method, const roots::IterationStep& step) {
    std::vector<roots::IterationStep>& steps = steps_.at(method);
    // The first iteration always runs, whatever the cap.
    const std::size_t cap = static_cast<std::size_t>(std::max<std::int32_t>(problem_.nmax, 1));
    if (steps.size() < cap) steps.push_back(step);
}

void IterationRecord::fail(const std::string& reportText) {
    if (fault_) return;
    fault_ = reportText;
    faultMethod_ = running_;
}

const std::string& IterationRecord::faultText() const {
    static const std::string none;
    return fault_ ? *fault_ : none;
}
