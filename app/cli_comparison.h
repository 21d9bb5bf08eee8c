#pragma once
// rownania-cli's --method and --table: the chosen methods of the table run
// on the problem of the options, as the comparison window runs them.
#include <cstdio>
#include <string>
#include <vector>

#include "core/expr/program.h"
#include "core/roots/method.h"
#include "solve/text_view.h"

// The methods named by a --method value: keys separated by commas, or
// "all". Empty (with `error` set) for an unknown or repeated key.
std::vector<const roots::Method*> ParseMethodList(const std::string& text, std::string& error);

// "key<TAB>title" for every method.
void PrintMethodList(std::FILE* out);

// Prints one row per method (as the solve command's rows, with what
// happened in place of the root where there is none, and the trace when
// asked for) or, with `table`, the comparison table as the window copies it.
// Returns the exit code: 0, or 2 for a number text that does not convert.
int RunMethodRows(const TextViewOptions& options, const expr::Program& program,
                  const std::vector<const roots::Method*>& methods, bool table, std::FILE* out);
