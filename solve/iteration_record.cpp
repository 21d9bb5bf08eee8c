#include "solve/iteration_record.h"

// The steps' storage is kept from command to command (at most the cap per
// method), so a command does not allocate again what the last one used.
void IterationRecord::beginCommand() {
    ++commands_;
    hasProblem_ = false;
    for (auto& steps : steps_) steps.clear();
    ran_ = {};
    running_.reset();
    fault_.reset();
    faultMethod_.reset();
}

void IterationRecord::setProblem(double a, double b, double eps, std::int32_t p, TestFunction f) {
    const std::uint64_t commands = commands_;
    beginCommand();
    commands_ = commands;
    hasProblem_ = true;
    a_ = a;
    b_ = b;
    eps_ = eps;
    p_ = p;
    f_ = f;
}

void IterationRecord::startMethod(ResultRow method) {
    running_ = method;
    ran_[index(method)] = true;
}

void IterationRecord::add(ResultRow method, const IterationStep& step) {
    std::vector<IterationStep>& steps = steps_[index(method)];
    if (steps.size() < kMaxStepsPerMethod) steps.push_back(step);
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
