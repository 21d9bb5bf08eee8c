/*
 * Bills reference work to the innermost live budget on this thread; each scope remembers the one
 * it displaced and restores it when destroyed, so scopes must end in reverse order.
 */
#include "core/expr/reference_budget.h"

namespace expr {

namespace {
thread_local ReferenceBudget* current = nullptr;
}

ReferenceBudget::ReferenceBudget(std::int64_t units, const std::atomic<bool>* cancel)
    : limit_(units), cancel_(cancel), outer_(current) {
    current = this;
}

ReferenceBudget::~ReferenceBudget() { current = outer_; }

void ReferenceBudget::charge(std::int64_t units) {
    ReferenceBudget* budget = current;
    if (!budget) return;
    // Cancellation is checked before any units are added, so it throws even when budget remains.
    if (budget->cancel_ && budget->cancel_->load(std::memory_order_relaxed)) throw EvaluationCancelled();
    budget->spent_ += units;
    if (budget->spent_ > budget->limit_) throw ReferenceTooCostly();
}

}  // namespace expr
