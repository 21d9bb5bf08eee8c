#pragma once
// How much work the reference evaluator (reference_evaluator.h) may do on
// this thread, and whether it should stop. Reference values are a check
// beside a result, never the result itself: a function whose reference
// would cost seconds (sin of arguments near 1e4931 needs pi to thousands of
// bits for every call) gets no reference rather than a window that stops
// answering.
//
// The work is counted in units of a fraction of a microsecond of MPFR at 256 bits,
// the same on every machine and every number backend, so whether a
// reference is given up depends on the function alone.
#include <atomic>
#include <cstdint>
#include <stdexcept>

namespace expr {

// The budget of the scope in force is spent.
class ReferenceTooCostly : public std::runtime_error {
public:
    ReferenceTooCostly() : std::runtime_error("za duży koszt odniesienia") {}
};

// The scope's cancel flag was seen set.
class EvaluationCancelled : public std::runtime_error {
public:
    EvaluationCancelled() : std::runtime_error("cancelled") {}
};

// While alive, every reference evaluation on this thread is charged to it:
// each operation costs a unit, a transcendental function more, and sin, cos
// and tan one more unit for every 64 bits of their argument's magnitude,
// which their reduction by pi costs. Past `units` the evaluation throws
// ReferenceTooCostly; when `cancel` is set, EvaluationCancelled. Scopes
// nest: the inner one is in force until it ends. Without a scope the
// evaluator is not limited.
class ReferenceBudget {
public:
    explicit ReferenceBudget(std::int64_t units, const std::atomic<bool>* cancel = nullptr);
    ~ReferenceBudget();
    ReferenceBudget(const ReferenceBudget&) = delete;
    ReferenceBudget& operator=(const ReferenceBudget&) = delete;

    std::int64_t spent() const { return spent_; }

    // Charges the scope in force, if there is one; throws as said above.
    static void charge(std::int64_t units);

private:
    std::int64_t limit_;
    std::int64_t spent_ = 0;
    const std::atomic<bool>* cancel_;
    ReferenceBudget* outer_;
};

// A method's reference root and its digits: some tens of milliseconds.
constexpr std::int64_t kReferenceBudgetUnits = 250000;

}  // namespace expr
