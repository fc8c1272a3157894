// The constraint engine: one DoConstraints pass after the user ticks
// "Rotate 180" on the Layout page (no question, every pass runs: prohibitions,
// proposals, applying, enabling, marks, hints, stop icons, built-ins), against
// a plain walk of the same rules that evaluates each rule once through the
// bound values, without windows. Target: at most 1 ms per pass with the
// sample rules; the ratio says what the passes and the windows cost on top
// of the evaluation itself.
#include <benchmark/benchmark.h>

#include <cstdio>

#include <dproc/constraint_engine.h>
#include <dproc/feature_table.h>
#include <dproc/rule_evaluator.h>

#include "attached_sample_page.h"
#include "ratio_reporter.h"

namespace {

using namespace vx::dproc;

vxtest::AttachedSamplePage& ThePage() {
  static vxtest::AttachedSamplePage page(101);
  return page;
}

void DoConstraintsAfterAChange(benchmark::State& state) {
  vxtest::AttachedSamplePage& p = ThePage();
  p.options()->DisplayConstMsg = 0;
  for (auto _ : state) {
    p.settings()->bRotate180 ^= 1;
    benchmark::DoNotOptimize(DoConstraints(0, p.page(), nullptr, 1289, -1));
  }
}

void PlainRuleWalk(benchmark::State& state) {
  vxtest::AttachedSamplePage& p = ThePage();
  DoConstraints(1, p.page(), nullptr, 0, -1);  // binds the rows
  RuleEvaluation how;
  how.rows = ModuleFeatureRecords();
  const ConstraintSet& rules = ModuleConstraints();
  for (auto _ : state) {
    LONG holding = 0;
    for (LONG r = 0; r < RuleFeatureIndexCount() && r < rules.nRules; ++r)
      holding += EvaluateRule(rules.pRules[r], RuleFeatureIndex()[r], how) == kRuleHolds;
    benchmark::DoNotOptimize(holding);
  }
}

BENCHMARK(DoConstraintsAfterAChange)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlainRuleWalk)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  vx_bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatio("DoConstraintsAfterAChange", "PlainRuleWalk",
                      "DoConstraints pass / plain walk of the same rules time ratio");
  const double pass_us = reporter.Time("DoConstraintsAfterAChange");
  if (pass_us > 0) std::printf("DoConstraints per pass: %.3f ms (target at most 1 ms)\n", pass_us / 1000.0);
  benchmark::Shutdown();
  return 0;
}
