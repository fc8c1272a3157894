// Every benchmark here measures the project's code against a peer in the same
// run and prints the ratio of their times. RatioReporter keeps each run's real
// time per iteration (with --benchmark_repetitions, the medians are compared).
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace vx_bench {

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) times_[run.benchmark_name()] = run.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  // The time of benchmark `name` (its median when repeated); 0 when it did not run.
  double Time(const std::string& name) const {
    for (const std::string& key : {name + "_median", name}) {
      if (const auto it = times_.find(key); it != times_.end()) return it->second;
    }
    return 0;
  }
  // Prints "<label>: <ours / peer>" when both ran; returns the ratio or 0.
  double PrintRatio(const std::string& ours, const std::string& peer, const char* label) const {
    const double a = Time(ours), b = Time(peer);
    if (a <= 0 || b <= 0) return 0;
    std::printf("%s: %.2f\n", label, a / b);
    return a / b;
  }

 private:
  std::map<std::string, double> times_;
};

}  // namespace vx_bench
