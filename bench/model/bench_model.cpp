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

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> times;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) times[run.benchmark_name()] = run.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  double Time(const std::string& name) const {
    for (const std::string& key : {name + "_median", name}) {
      if (const auto it = times.find(key); it != times.end()) return it->second;
    }
    return 0;
  }
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double build = reporter.Time("BuildModel"), read = reporter.Time("ReadFileIntoMemory");
  if (build > 0 && read > 0) std::printf("device model build / plain file read time ratio: %.2f\n", build / read);
  benchmark::Shutdown();
  return 0;
}
