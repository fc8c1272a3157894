// Start-up of the settings core and of the device-dependent module with the
// sample model, each against loading a bare module whose DllMain does
// nothing, in one run:
// - VORMEX_U.DLL with the real VORMEX_D beside it (the driver directory);
// - VORMEX_U.DLL with a VORMEX_D that only attaches (a copy of the driver
//   directory whose VORMEX_D.DLL is the bare module);
// - VORMEX_D.DLL alone.
// The target: VORMEX_U's ratio with the real VORMEX_D at most twice its ratio
// with the VORMEX_D that only attaches.
// A second peer: the plain read of the data VORMEX_U's start-up reads (with
// the real VORMEX_D): the bare module loaded and freed, and every data file
// the start-up opens read whole into memory, once each. VORMEX_U's start-up
// is at most 4 times that peer. For scale, the module loads alone that the
// attach makes (VORMEX_R, VORMEX_S, VORMEX_D without its attach) against the
// same peer.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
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

// The data files VORMEX_U's start-up opens, VORMEX_D's attach included (the
// device and constraint descriptions, the model's job templates, the shared
// settings file and the credential key).
constexpr const char* kStartupDataFiles[] = {"VORMEX_D.VPD", "VORMEX_C.VPD", "VORMEX_M.VPD", "VORMEX__.VPD",
                                             "VORMEX__.KEY"};

// Reads `path` whole with open, fstat and read; its size, or 0 when it cannot be read.
size_t ReadWhole(const std::string& path, std::vector<char>& bytes) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  struct stat info {};
  size_t got = 0;
  if (fstat(fd, &info) == 0) {
    bytes.resize(size_t(info.st_size));
    while (got < bytes.size()) {
      const ssize_t n = read(fd, bytes.data() + got, bytes.size() - got);
      if (n <= 0) break;
      got += size_t(n);
    }
  }
  close(fd);
  return got;
}

void ReadStartupDataPeer(benchmark::State& state) {
  const std::u16string bare = plat::FromUtf8(VX_BARE_MODULE);
  std::vector<std::string> files;
  for (const char* name : kStartupDataFiles) files.push_back(std::string(VX_DIST_DIR "/") + name);
  size_t read_bytes = 0;
  for (auto _ : state) {
    HMODULE handle = LoadLibraryW(bare.c_str());
    if (handle == nullptr) {
      state.SkipWithError("the bare module cannot be loaded");
      break;
    }
    read_bytes = 0;
    for (const std::string& file : files) {
      std::vector<char> bytes;
      read_bytes += ReadWhole(file, bytes);
      benchmark::DoNotOptimize(bytes.data());
    }
    FreeLibrary(handle);
  }
  state.counters["data bytes"] = double(read_bytes);
}

// The least VORMEX_U's attach does besides reading its data: it loads
// VORMEX_R and VORMEX_S, and VORMEX_D (mapped here as a data file, so that
// its own attach does not run), and frees them.
void LoadStartupModules(benchmark::State& state) {
  const std::u16string images = plat::FromUtf8(VX_DIST_DIR "/VORMEX_R.DLL");
  const std::u16string dialogs = plat::FromUtf8(VX_DIST_DIR "/VORMEX_S.DLL");
  const std::u16string device = plat::FromUtf8(VX_DIST_DIR "/VORMEX_D.DLL");
  for (auto _ : state) {
    HMODULE loaded[] = {LoadLibraryW(images.c_str()), LoadLibraryW(dialogs.c_str()),
                        LoadLibraryExW(device.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE)};
    for (HMODULE module : loaded) {
      if (module == nullptr) state.SkipWithError("a module of the start-up cannot be loaded");
      else FreeLibrary(module);
    }
  }
}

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
BENCHMARK(ReadStartupDataPeer)->Unit(benchmark::kMicrosecond);
BENCHMARK(LoadStartupModules)->Unit(benchmark::kMicrosecond);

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
  reporter.PrintRatio("StartVormexU", "ReadStartupDataPeer",
                      "VORMEX_U start-up / bare module load plus a plain read of its start-up data files", 4);
  reporter.PrintRatio("LoadStartupModules", "ReadStartupDataPeer",
                      "VORMEX_U's module loads alone (R, S, D mapped) / the same peer");
  if (with_d > 0 && bare_d > 0)
    std::printf("VORMEX_U with the real VORMEX_D / with an attach-only one: %.2f (target at most 2)\n", with_d / bare_d);
  std::error_code ec;
  fs::remove_all(BareDeviceModuleDirPath(), ec);
  benchmark::Shutdown();
  return 0;
}
