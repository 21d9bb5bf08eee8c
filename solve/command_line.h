#pragma once
// rownania-cli's command: its options read, the solve command or the
// comparison run on them, the rows written. Plain C++ without Qt and without
// other processes, so that the companion program and the browser's module
// run the same code and print the same bytes.
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/expr/program.h"
#include "solve/iteration_record.h"
#include "solve/text_view.h"

// The exit codes of the command itself.
inline constexpr int kExitFault = 1;
inline constexpr int kExitBadNumber = 2;
inline constexpr int kExitUsage = 64;

// The handout of --report, as the options gave it.
struct CommandReport {
    std::string fileName;
    TextViewOptions options;
    std::string function;  // 1 to 4, or a typed function's text
    bool worksheet = false;
    std::string methods;                // the compared methods' keys; empty for the three
    std::vector<std::string> settings;  // the comparison's options as given
};

// The files a command may ask for (--plot, --report). Only the desktop
// draws them; a front end without them reads both options as unknown.
class CommandFiles {
public:
    virtual ~CommandFiles() = default;
    virtual bool plotNameAccepted(const std::string& fileName) const = 0;
    virtual bool reportNameAccepted(const std::string& fileName) const = 0;
    // After the rows; 0, or the exit code of the failure.
    virtual int writePlot(const std::string& fileName, char separator, double a, double b,
                          const std::vector<std::pair<double, double>>& samples) = 0;
    virtual int writeReport(const CommandReport& report) = 0;
};

// The solve command's iterations, for pictures of its steps drawn after
// it: the record refers to a typed function through the current
// expression, so such a picture makes `program` current while it draws.
struct CommandIterations {
    IterationRecord record;
    std::optional<expr::Program> program;  // none for a built-in function
};

struct CommandOutcome {
    int exitCode = 0;
    // The plot's samples, when the solve command ran.
    std::vector<std::pair<double, double>> samples;
    // When the solve command read its numbers and recorded its iterations
    // (--trace).
    std::shared_ptr<const CommandIterations> iterations;
};

// Runs the command on `arguments` (without the program's name): the rows go
// to `out`; usage errors, and the math library's reports at the end (each
// text once, with its count when it came more than once), to `err`.
// std::bad_alloc is left to the caller.
CommandOutcome RunCommandLine(const std::vector<std::string>& arguments, std::FILE* out, std::FILE* err,
                              CommandFiles* files);
