// Start-up of the printer interface module with the sample data in the
// driver directory, against loading a bare module whose DllMain does nothing.
// The target: at most 4 times the bare module's load and free.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include <plat/kernel.h>
#include <plat/text.h>

#include "module_load.h"
#include "ratio_reporter.h"

namespace {

using vx_bench::LoadAndFree;

void StartVormexC(benchmark::State& state) { LoadAndFree(state, VX_DIST_DIR "/VORMEX_C.DLL"); }
void LoadBareModule(benchmark::State& state) { LoadAndFree(state, VX_BARE_MODULE); }

BENCHMARK(StartVormexC)->Unit(benchmark::kMicrosecond);
BENCHMARK(LoadBareModule)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  vx_bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatio("StartVormexC", "LoadBareModule", "VORMEX_C start-up / bare module load time ratio", 4);
  benchmark::Shutdown();
  return 0;
}
