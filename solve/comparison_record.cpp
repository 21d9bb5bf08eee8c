/*
 * Turns a finished comparison into one new command of an iteration record, each row's steps and
 * start filed under its method's index.
 */
#include "solve/comparison_record.h"

namespace compare {

void fillRecord(const Comparison& comparison, IterationRecord& record) {
    const ComparisonProblem& p = comparison.problem;
    record.beginCommand();
    record.setProblem(methodProblem(p));
    for (const MethodRow& row : comparison.rows) {
        const std::size_t method = roots::methodIndex(*row.method);
        record.startMethod(method);
        for (const roots::IterationStep& step : row.steps) record.add(method, step);
        // Rows whose outcome has no start leave it unset.
        if (row.outcome.start) record.setStart(method, *row.outcome.start);
    }
}

}  // namespace compare
