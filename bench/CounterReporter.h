#pragma once
// The console report, keeping every benchmark's counters by function name for the closing lines
// that compare benchmarks; and the start of a GL benchmark program on llvmpipe.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace bench {

class CounterReporter : public benchmark::ConsoleReporter {
public:
    // The counter of that benchmark, or -1 when it did not run.
    double Get(const std::string& function, const std::string& counter) const {
        auto run = values.find(function);
        if (run == values.end()) return -1;
        auto value = run->second.find(counter);
        return value == run->second.end() ? -1 : value->second;
    }

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            for (const auto& [name, counter] : run.counters)
                values[run.run_name.function_name][name] = counter.value;
        ConsoleReporter::ReportRuns(runs);
    }

private:
    std::map<std::string, std::map<std::string, double>> values;
};

// Runs the benchmarks on llvmpipe with two raster threads (it reads the count when the first
// context is made), reporting through `reporter`.
inline void RunGlBenchmarks(int& argc, char** argv, CounterReporter& reporter) {
    setenv("LP_NUM_THREADS", "2", 1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks(&reporter);
}

} // namespace bench
