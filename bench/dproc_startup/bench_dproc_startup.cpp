// VORMEX_U.DLL's process attach and detach with the sample model in the
// driver directory: its resource modules, the message tables, the device
// description with the device model, the binding of VORMEX_D and the version
// texts. The peer loads and frees a bare module with an empty DllMain, so the
// ratio says what the start-up costs beyond the loader's own work.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <plat/kernel.h>
#include <plat/text.h>

#include "ratio_reporter.h"

namespace {

void LoadAndFree(benchmark::State& state, const std::string& module) {
  const std::u16string path = plat::FromUtf8(module);
  for (auto _ : state) {
    HMODULE handle = LoadLibraryW(path.c_str());
    if (handle == nullptr) {
      state.SkipWithError("the module cannot be loaded");
      break;
    }
    FreeLibrary(handle);
  }
}

void StartVormexU(benchmark::State& state) { LoadAndFree(state, VX_DIST_DIR "/VORMEX_U.DLL"); }
void LoadBareModule(benchmark::State& state) { LoadAndFree(state, VX_BARE_MODULE); }

BENCHMARK(StartVormexU)->Unit(benchmark::kMicrosecond);
BENCHMARK(LoadBareModule)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  vx_bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatio("StartVormexU", "LoadBareModule", "VORMEX_U start-up / bare module load time ratio", 12);
  benchmark::Shutdown();
  return 0;
}
