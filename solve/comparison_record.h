#pragma once
// A comparison's runs as an iteration record, so that the views of the
// iteration pages (the step table, the step picture) show the comparison's
// methods as they show a solve command's: every row's steps and start,
// each under the method's place in the table.
#include "solve/comparison.h"
#include "solve/iteration_record.h"

namespace compare {

// Begins a new command in `record` (which holds every method of the table)
// and fills it from `comparison`.
void fillRecord(const Comparison& comparison, IterationRecord& record);

}  // namespace compare
