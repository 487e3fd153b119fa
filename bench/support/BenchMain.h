#pragma once
// A benchmark program's main that says something of its own once the benchmarks have run
// (a side-by-side ratio, a table).

#include <benchmark/benchmark.h>

#include <functional>

namespace rs::bench {

inline int runBenchmarks(int argc, char** argv, const std::function<void()>& afterwards) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    if (afterwards) afterwards();
    benchmark::Shutdown();
    return 0;
}

}  // namespace rs::bench
