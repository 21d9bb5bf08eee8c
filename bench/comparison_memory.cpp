// The comparison of every method on one typed function at a cap given on
// the command line, its table printed as rownania-cli --table prints it:
// bench/comparison_memory.sh runs it under /usr/bin/time -v for its peak
// memory, with and without the steps kept.
//   comparison-memory FUNCTION A B EPS CAP [steps]
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "core/expr/parser.h"
#include "core/roots/method.h"
#include "solve/comparison.h"

int main(int argc, char** argv) {
    if (argc < 6) {
        std::fprintf(stderr, "usage: %s FUNCTION A B EPS CAP [steps]\n", argv[0]);
        return 2;
    }
    const bool keepSteps = argc > 6 && std::string(argv[6]) == "steps";
    const compare::ComparisonProblem problem{std::make_shared<const expr::Program>(expr::compile(argv[1])),
                                             1,
                                             std::strtod(argv[2], nullptr),
                                             std::strtod(argv[3], nullptr),
                                             std::strtod(argv[4], nullptr),
                                             static_cast<std::int32_t>(std::strtol(argv[5], nullptr, 10)),
                                             keepSteps};
    std::vector<const roots::Method*> methods;
    for (const roots::Method& method : roots::methods()) methods.push_back(&method);
    const compare::Comparison comparison = compare::runComparison(problem, methods);
    std::fputs(compare::tabSeparated(comparison, ',').c_str(), stdout);
    std::size_t steps = 0;
    for (const compare::MethodRow& row : comparison.rows) steps += row.steps.size();
    std::printf("steps kept: %zu\n", steps);
    return 0;
}
