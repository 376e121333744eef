// A console reporter that also keeps each benchmark's time of this run (the
// median of repetitions, else the fastest run), so that a program can print
// its ratios in the same run; and the main() that uses it.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace tarsel_bench {

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  RatioReporter() : ConsoleReporter(OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred)
        continue;
      const std::string name = run.run_name.str();
      const double time = run.GetAdjustedRealTime();
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
        medians_[name] = time;
      } else if (run.run_type == Run::RT_Iteration) {
        const auto it = fastest_.find(name);
        fastest_[name] = it == fastest_.end() ? time : std::min(it->second, time);
      }
    }
  }

 protected:
  // The time of the named benchmark in this run; 0 when it did not run.
  double Time(const std::string& name) const {
    if (const auto it = medians_.find(name); it != medians_.end())
      return it->second;
    const auto it = fastest_.find(name);
    return it == fastest_.end() ? 0.0 : it->second;
  }

 private:
  std::map<std::string, double> medians_;
  std::map<std::string, double> fastest_;
};

// Runs the benchmarks named on the command line with `reporter`.
inline int RunWithReporter(int argc, char** argv, benchmark::BenchmarkReporter& reporter) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv))
    return 1;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}

}  // namespace tarsel_bench
