/*
 * Keeps a per-thread chain of budgets, where each budget restores the one it replaced when
 * destroyed, so budgets must nest. charge bills only the innermost budget and does nothing when
 * none is active.
 */
#include "core/expr/mpfr_budget.h"

namespace expr {

namespace {
thread_local MpfrBudget* current = nullptr;
}

MpfrBudget::MpfrBudget(std::int64_t units, const std::atomic<bool>* cancel)
    : limit_(units), cancel_(cancel), outer_(current) {
    current = this;
}

MpfrBudget::~MpfrBudget() { current = outer_; }

void MpfrBudget::charge(std::int64_t units) {
    MpfrBudget* budget = current;
    if (!budget) return;
    // Cancellation is checked before the cost is added, so a cancelled evaluation stops even when
    // budget remains.
    if (budget->cancel_ && budget->cancel_->load(std::memory_order_relaxed)) throw EvaluationCancelled();
    budget->spent_ += units;
    if (budget->spent_ > budget->limit_) throw ReferenceTooCostly();
}

}  // namespace expr
