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

// The comparison's own settings: the stopping rule, the starts, Newton's
// step h and its absolute step at 0, the cap; as typed after --stop, --x0,
// --x1, --h, --absolute-h and --max-iter.
struct MethodSettings {
    std::string stop = "f";
    std::string x0, x1, h;
    std::string maxIter = "10000";
    bool absoluteH = false;
    bool given = false;  // any of them was given
    // "--stop", "x", ...: the options as given, for the report's drawing program.
    std::vector<std::string> arguments;
};

// Prints one row per method (as the solve command's rows, with what
// happened in place of the root where there is none, and the trace when
// asked for) or, with `table`, the comparison table as the window copies it.
// Returns the exit code: 0, or 2 for a number text that does not convert
// or a setting out of its range (the line names the option).
int RunMethodRows(const TextViewOptions& options, const MethodSettings& settings,
                  const expr::Program& program, const std::vector<const roots::Method*>& methods, bool table,
                  std::FILE* out);
