// Building the device model runs at every module load: open VORMEX_D.VPD with
// its whole-file copy, build the record and its lists, free them. The peer is
// a plain read of the same file into memory, so the ratio says what the
// section lookups and list building cost beyond the read.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <plat/text.h>
#include <vx/device_model.h>

#include "ratio_reporter.h"

namespace {

const std::string kSample = VX_DIST_DIR "/VORMEX_D.VPD";

void BuildModel(benchmark::State& state) {
  const std::u16string path = plat::FromUtf8(kSample);
  for (auto _ : state) {
    VpdFile* file = VpdOpen(path.c_str());
    DeviceModel* model = BuildDeviceModel(file);
    benchmark::DoNotOptimize(model);
    FreeDeviceModel(model);
    VpdClose(file);
    if (file == nullptr || model == nullptr) state.SkipWithError("the sample model cannot be built");
  }
}

void ReadFileIntoMemory(benchmark::State& state) {
  for (auto _ : state) {
    std::ifstream in(kSample, std::ios::binary | std::ios::ate);
    std::vector<char> bytes(size_t(std::max<std::streamoff>(in.tellg(), 0)));
    in.seekg(0);
    in.read(bytes.data(), std::streamsize(bytes.size()));
    benchmark::DoNotOptimize(bytes.data());
    if (bytes.empty()) state.SkipWithError("the sample file cannot be read");
  }
}

BENCHMARK(BuildModel)->Unit(benchmark::kMicrosecond);
BENCHMARK(ReadFileIntoMemory)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  vx_bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatio("BuildModel", "ReadFileIntoMemory", "device model build / plain file read time ratio");
  benchmark::Shutdown();
  return 0;
}
