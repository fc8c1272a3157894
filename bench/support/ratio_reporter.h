// Every benchmark here measures the project's code against a peer in the same
// run and prints the ratio of their times. RatioReporter keeps each run's real
// time per iteration (with --benchmark_repetitions, the medians are compared).
//
// Each ratio is also printed as one row of the table scripts/bench gathers from
// every program, fields separated by " | ":
//   table: <label> | <ours and its time> | <peer and its time> | <ratio> | <target> | <met>
// The target is the largest acceptable ratio of our time to the peer's.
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
    for (const Run& run : runs) {
      times_[run.benchmark_name()] = run.GetAdjustedRealTime();
      units_[run.benchmark_name()] = benchmark::GetTimeUnitString(run.time_unit);
    }
    ConsoleReporter::ReportRuns(runs);
  }
  // The time of benchmark `name` (its median when repeated); 0 when it did not run.
  double Time(const std::string& name) const { return Find(times_, name, 0.0); }
  // Prints "<label>: <ours / peer>" and the table row when both ran; returns
  // the ratio or 0. `max_ratio` is the target (0: none).
  double PrintRatio(const std::string& ours, const std::string& peer, const char* label,
                    double max_ratio = 0) const {
    const double a = Time(ours), b = Time(peer);
    if (a <= 0 || b <= 0) return 0;
    const double ratio = a / b;
    if (max_ratio > 0) {
      std::printf("%s: %.2f (target <= %.2f)\n", label, ratio, max_ratio);
      std::printf("table: %s | %s %s | %s %s | %.2f | <= %.2f | %s\n", label, ours.c_str(),
                  Figure(ours).c_str(), peer.c_str(), Figure(peer).c_str(), ratio, max_ratio,
                  ratio <= max_ratio ? "met" : "NOT MET");
    } else {
      std::printf("%s: %.2f\n", label, ratio);
      std::printf("table: %s | %s %s | %s %s | %.2f | - | -\n", label, ours.c_str(),
                  Figure(ours).c_str(), peer.c_str(), Figure(peer).c_str(), ratio);
    }
    std::fflush(stdout);
    return ratio;
  }
  // Prints "<label>: <ours / peer>" for two sizes in bytes and its table row
  // when both are known; returns the ratio or 0. `max_ratio` is the target.
  double PrintSizeRatio(const char* label, double ours, double peer, double max_ratio) const {
    if (ours <= 0 || peer <= 0) return 0;
    const double ratio = ours / peer;
    std::printf("%s: %.2f (target <= %.2f)\n", label, ratio, max_ratio);
    std::printf("table: %s | %.0f bytes | %.0f bytes | %.2f | <= %.2f | %s\n", label, ours, peer, ratio, max_ratio,
                ratio <= max_ratio ? "met" : "NOT MET");
    std::fflush(stdout);
    return ratio;
  }

 private:
  template <class T>
  static T Find(const std::map<std::string, T>& map, const std::string& name, T missing) {
    for (const std::string& key : {name + "_median", name}) {
      if (const auto it = map.find(key); it != map.end()) return it->second;
    }
    return missing;
  }
  // "12.3 ms": the time with as many decimals as three significant digits need.
  std::string Figure(const std::string& name) const {
    const double t = Time(name);
    char text[64];
    std::snprintf(text, sizeof text, "%.*f %s", t >= 100 ? 0 : t >= 10 ? 1 : 2, t,
                  Find(units_, name, std::string()).c_str());
    return text;
  }

  std::map<std::string, double> times_;
  std::map<std::string, std::string> units_;
};

}  // namespace vx_bench
