// Google Benchmark's own main, and then the end of the window benchmarks'
// application while main is still running.
#include <benchmark/benchmark.h>

#include "bench/bench_application.h"

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    EndBenchApplication();
    return 0;
}
