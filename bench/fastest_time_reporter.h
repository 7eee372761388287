// Console output plus, for every benchmark by name (function and arguments,
// without the repetition suffix), the smallest CPU time per iteration over its
// repetitions, in the benchmark's own time unit. The machine may be shared,
// which slows some repetitions; the fastest one is the best estimate. The
// benchmark programs print their ratios from these times.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

class FastestTimeReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> times;

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      if (r.run_type == Run::RT_Aggregate) continue;
      const auto& name = r.run_name;
      std::string key = name.function_name;
      if (!name.args.empty()) key += "/" + name.args;
      auto [it, added] = times.emplace(key, r.GetAdjustedCPUTime());
      if (!added) it->second = std::min(it->second, r.GetAdjustedCPUTime());
    }
  }
};

// Runs the benchmarks the command line selects, reporting each on the console,
// and gives every one's fastest time by name.
inline std::map<std::string, double> RunForFastestTimes(int* argc, char** argv) {
  benchmark::Initialize(argc, argv);
  FastestTimeReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  return reporter.times;
}
