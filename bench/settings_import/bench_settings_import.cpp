// A settings file imported through SPRINST_SettingImport of build/dist's
// VORMEX_U on the sample printer of a fresh root, as a settings tool calls
// it. Two comparisons, each against a peer in the same run:
// - Ours: the printer's own export with every list count raised to the most
//   entries whose block the list reader allocates (some kilobytes asking for
//   millions of entries), which the import refuses. The peer: importing the
//   plain export, which is read, checked and stored. Targets: the refusal
//   takes at most the peer's time, and adds at most twice the memory the
//   peer adds at its peak (resident set, measured once each from a trimmed
//   heap).
// - Ours: the export with a section of 65,536 keys that share one FNV-1a
//   hash, which the import reads and stores like the plain export. The peer:
//   the same with 65,536 random keys of the same length. Target: at most
//   twice the peer's time, so keys made to collide cost the document's
//   index no more than any others.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <plat/bound_export.h>
#include <plat/kernel.h>
#include <plat/text.h>
#include <vx/private_escapes.h>

#include "fnv_colliding_keys.h"
#include "fresh_root.h"
#include "list_counts_at_limit.h"
#include "ratio_reporter.h"

namespace {

namespace fs = std::filesystem;

constexpr char kPrinter[] = "VORMEX Sample Color MFP";
constexpr DWORD kRefused = 7;

struct Transfers {
  HMODULE module = nullptr;
  SprinstTransferFn exporter = nullptr;
  SprinstTransferFn importer = nullptr;
};

const Transfers& Module() {
  static const Transfers transfers = [] {
    vx_bench::Root();
    Transfers t;
    const std::u16string path = plat::PlatformPath(fs::path(VX_DIST_DIR) / "VORMEX_U.DLL");
    t.module = LoadLibraryW(path.c_str());
    t.exporter = plat::BoundExport<SprinstTransferFn>(t.module, "SPRINST_SettingExport");
    t.importer = plat::BoundExport<SprinstTransferFn>(t.module, "SPRINST_SettingImport");
    return t;
  }();
  return transfers;
}

// The file's name as the transfers take it.
std::string AnsiPath(const fs::path& file) { return plat::ToUtf8(plat::PlatformPath(file)); }

fs::path Plain() { return vx_bench::Root().root / "plain.txt"; }
fs::path Raised() { return vx_bench::Root().root / "raised.txt"; }
fs::path Colliding() { return vx_bench::Root().root / "colliding.txt"; }
fs::path Random() { return vx_bench::Root().root / "random.txt"; }

constexpr int kKeyPairs = 16;  // 65,536 keys of 64 characters

// As many keys as FnvCollidingKeys gives, of the same length, made of random
// letters and digits.
std::vector<std::u16string> RandomKeys() {
  static constexpr char16_t kDigits[] = u"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  std::mt19937_64 random(12345);
  std::vector<std::u16string> keys(size_t(1) << kKeyPairs, std::u16string(4 * kKeyPairs, u'0'));
  for (std::u16string& key : keys)
    for (char16_t& unit : key) unit = kDigits[random() % 62];
  return keys;
}

// The printer's export, the same with its counts at the reader's limit, and
// the same with a long section of colliding or random keys.
bool WriteFiles() {
  if (Module().exporter == nullptr || Module().importer == nullptr) return false;
  if (Module().exporter(kPrinter, AnsiPath(Plain()).c_str()) != 0) return false;
  std::ifstream in(Plain(), std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  std::ofstream(Raised(), std::ios::binary) << vx_test::WithListCountsAtReadersLimit(text);
  std::ofstream(Colliding(), std::ios::binary) << vx_test::WithKeySection(text, vx_test::FnvCollidingKeys(kKeyPairs));
  std::ofstream(Random(), std::ios::binary) << vx_test::WithKeySection(text, RandomKeys());
  return true;
}

DWORD Import(const fs::path& file) { return Module().importer(kPrinter, AnsiPath(file).c_str()); }

void Run(benchmark::State& state, const fs::path& file, DWORD expected) {
  for (auto _ : state) {
    if (Import(file) != expected) {
      state.SkipWithError("the import did not answer as expected");
      break;
    }
  }
}

void ImportCountsAtTheLimit(benchmark::State& state) { Run(state, Raised(), kRefused); }
void ImportPlainExport(benchmark::State& state) { Run(state, Plain(), 0); }
void ImportCollidingKeys(benchmark::State& state) { Run(state, Colliding(), 0); }
void ImportRandomKeys(benchmark::State& state) { Run(state, Random(), 0); }

BENCHMARK(ImportCountsAtTheLimit)->Unit(benchmark::kMillisecond);
BENCHMARK(ImportPlainExport)->Unit(benchmark::kMillisecond);
BENCHMARK(ImportCollidingKeys)->Unit(benchmark::kMillisecond);
BENCHMARK(ImportRandomKeys)->Unit(benchmark::kMillisecond);

// A line "Name:  N kB" of /proc/self/status, in bytes.
double StatusBytes(const char* name) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind(name, 0) != 0) continue;
    std::istringstream fields(line.substr(line.find(':') + 1));
    double kilobytes = 0;
    fields >> kilobytes;
    return kilobytes * 1024;
  }
  return 0;
}

// The resident memory one import adds at its peak: the heap trimmed and the
// peak reset to the present size first.
double PeakGrowth(const fs::path& file) {
  malloc_trim(0);
  std::ofstream("/proc/self/clear_refs") << "5";
  const double before = StatusBytes("VmRSS");
  Import(file);
  return StatusBytes("VmHWM") - before;
}

}  // namespace

int main(int argc, char** argv) {
  if (!WriteFiles()) {
    std::fprintf(stderr, "the sample printer's settings cannot be exported through %s/VORMEX_U.DLL\n", VX_DIST_DIR);
    if (Module().module != nullptr) FreeLibrary(Module().module);
    return 1;
  }
  std::printf("plain export: %ju bytes; with the counts raised: %ju bytes; with 65,536 keys: %ju bytes\n",
              std::uintmax_t(fs::file_size(Plain())), std::uintmax_t(fs::file_size(Raised())),
              std::uintmax_t(fs::file_size(Colliding())));
  Import(Plain());  // the first import's one-time work stays out of the figures
  const double peer_bytes = PeakGrowth(Plain());
  const double raised_bytes = PeakGrowth(Raised());
  benchmark::Initialize(&argc, argv);
  vx_bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatio("ImportCountsAtTheLimit", "ImportPlainExport",
                      "settings import, counts at the reader's limit / plain export, time", 1.0);
  reporter.PrintSizeRatio("settings import, counts at the reader's limit / plain export, peak memory added",
                          raised_bytes, peer_bytes, 2.0);
  reporter.PrintRatio("ImportCollidingKeys", "ImportRandomKeys",
                      "settings import, 65,536 keys of one FNV-1a hash / 65,536 random keys, time", 2.0);
  benchmark::Shutdown();
  FreeLibrary(Module().module);
  return 0;
}
