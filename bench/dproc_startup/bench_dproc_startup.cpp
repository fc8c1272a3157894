// Start-up of the settings core and of the device-dependent module with the
// sample model, each against loading a bare module whose DllMain does
// nothing, in one run:
// - VORMEX_U.DLL with the real VORMEX_D beside it (the driver directory);
// - VORMEX_U.DLL with a VORMEX_D that only attaches (a copy of the driver
//   directory whose VORMEX_D.DLL is the bare module);
// - VORMEX_D.DLL alone.
// The target: VORMEX_U's ratio with the real VORMEX_D at most twice its ratio
// with the VORMEX_D that only attaches.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include <unistd.h>

#include <plat/kernel.h>
#include <plat/text.h>

#include "module_load.h"
#include "ratio_reporter.h"

namespace {

namespace fs = std::filesystem;

fs::path BareDeviceModuleDirPath() {
  return fs::temp_directory_path() / ("vx_bench_bare_d_" + std::to_string(getpid()));
}

// The driver directory with VORMEX_D.DLL replaced by the bare module.
const fs::path& BareDeviceModuleDir() {
  static const fs::path dir = [] {
    const fs::path to = BareDeviceModuleDirPath();
    fs::create_directories(to);
    for (const auto& entry : fs::directory_iterator(VX_DIST_DIR)) {
      if (entry.is_regular_file()) fs::copy_file(entry.path(), to / entry.path().filename());
    }
    fs::copy_file(VX_BARE_MODULE, to / "VORMEX_D.DLL", fs::copy_options::overwrite_existing);
    return to;
  }();
  return dir;
}

using vx_bench::LoadAndFree;

void StartVormexU(benchmark::State& state) { LoadAndFree(state, VX_DIST_DIR "/VORMEX_U.DLL"); }
void StartVormexUBareD(benchmark::State& state) {
  LoadAndFree(state, (BareDeviceModuleDir() / "VORMEX_U.DLL").string());
}
void StartVormexD(benchmark::State& state) { LoadAndFree(state, VX_DIST_DIR "/VORMEX_D.DLL"); }
void LoadBareModule(benchmark::State& state) { LoadAndFree(state, VX_BARE_MODULE); }

BENCHMARK(StartVormexU)->Unit(benchmark::kMicrosecond);
BENCHMARK(StartVormexUBareD)->Unit(benchmark::kMicrosecond);
BENCHMARK(StartVormexD)->Unit(benchmark::kMicrosecond);
BENCHMARK(LoadBareModule)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  vx_bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double with_d =
      reporter.PrintRatio("StartVormexU", "LoadBareModule", "VORMEX_U start-up / bare module load time ratio", 12);
  const double bare_d = reporter.PrintRatio("StartVormexUBareD", "LoadBareModule",
                                            "VORMEX_U start-up with an attach-only VORMEX_D / bare module load time ratio");
  reporter.PrintRatio("StartVormexD", "LoadBareModule", "VORMEX_D start-up / bare module load time ratio");
  if (with_d > 0 && bare_d > 0)
    std::printf("VORMEX_U with the real VORMEX_D / with an attach-only one: %.2f (target at most 2)\n", with_d / bare_d);
  std::error_code ec;
  fs::remove_all(BareDeviceModuleDirPath(), ec);
  benchmark::Shutdown();
  return 0;
}
