#pragma once
// Runs the registered benchmarks and prints, for each pair named with ratio(), the measured time against its
// floor (the plain loop or the library alone measured in the same run). With repetitions, each side counts its
// fastest repetition: on a busy machine other work only ever adds time. Interleaving the repetitions
// (--benchmark_repetitions=5 --benchmark_enable_random_interleaving=true) lets both sides meet the same load.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace bench {

class CollectingReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> nsPerIteration;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (auto& r : runs) {
            if (r.run_type != Run::RT_Iteration || r.iterations <= 0) continue;
            auto [it, added] = nsPerIteration.emplace(r.benchmark_name(), r.GetAdjustedRealTime());
            if (!added && r.GetAdjustedRealTime() < it->second) it->second = r.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

struct Ratio {
    std::string measured, floor, aim;
};

// Call from main() after registering benchmarks. Returns the process exit code.
inline int runWithRatios(int argc, char** argv, const std::vector<Ratio>& ratios) {
    benchmark::Initialize(&argc, argv);
    CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    for (auto& r : ratios) {
        auto m = reporter.nsPerIteration.find(r.measured), f = reporter.nsPerIteration.find(r.floor);
        if (m == reporter.nsPerIteration.end() || f == reporter.nsPerIteration.end() || f->second <= 0) continue;
        std::printf("ratio %-40s / %-40s = %.3f  (aim: %s)\n", r.measured.c_str(), r.floor.c_str(),
                    m->second / f->second, r.aim.c_str());
    }
    benchmark::Shutdown();
    return 0;
}

}  // namespace bench
