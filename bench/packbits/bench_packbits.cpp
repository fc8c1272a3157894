// PackBitsEncode over one deterministic 8-bit grey page, 4961 x 7016 (A4 at
// 600 dpi), in bands of the row kinds raster output sends: blank margins and
// gaps, text-like rows (short ink runs on white) and photo-like rows (noise
// over a gradient). Each row is encoded as the raster code does it; the same
// rows are also copied with memcpy. After the runs it prints the PackBits time
// over the memcpy time.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "support/packbits.h"

namespace {

constexpr DWORD kWidth = 4961, kHeight = 7016;

enum class RowKind { Blank, Text, Photo };

RowKind KindOf(DWORD y) {
  if (y < 300 || y >= kHeight - 300) return RowKind::Blank;  // top and bottom margins
  const DWORD band = (y - 300) % 1200;
  if (band < 500) return RowKind::Text;                      // a block of text lines ...
  if (band < 600) return RowKind::Blank;                     // ... a gap ...
  if (band < 1100) return RowKind::Photo;                    // ... a picture ...
  return RowKind::Blank;
}

std::vector<BYTE> MakePage() {
  std::vector<BYTE> page(size_t(kWidth) * kHeight, 0xFF);
  unsigned noise = 1;
  for (DWORD y = 0; y < kHeight; ++y) {
    BYTE* row = &page[size_t(y) * kWidth];
    switch (KindOf(y)) {
      case RowKind::Blank:
        break;
      case RowKind::Text:
        // Lines of 60 rows with 40 rows of glyphs; glyph stems 3 to 9 pixels wide.
        if ((y % 60) < 40) {
          for (DWORD x = 300; x + 12 < kWidth - 300; x += 12) {
            noise = noise * 1103515245u + 12345u;
            const DWORD stem = 3 + (noise >> 16) % 7;
            if ((noise >> 24) % 5) std::memset(row + x, 0x00, stem);
          }
        }
        break;
      case RowKind::Photo:
        for (DWORD x = 0; x < kWidth; ++x) {
          noise = noise * 1103515245u + 12345u;
          const double shade = 128 + 90 * std::sin(x * 0.004 + y * 0.003);
          const int v = static_cast<int>(shade) + static_cast<int>((noise >> 16) % 9) - 4;
          row[x] = static_cast<BYTE>(v < 0 ? 0 : v > 255 ? 255 : v);
        }
        break;
    }
  }
  return page;
}

const std::vector<BYTE>& Page() {
  static const std::vector<BYTE> page = MakePage();
  return page;
}

void PackBitsPage(benchmark::State& state) {
  const std::vector<BYTE>& page = Page();
  std::vector<BYTE> out(PackBitsBound(kWidth));
  size_t sent = 0;
  for (auto _ : state) {
    sent = 0;
    for (DWORD y = 0; y < kHeight; ++y) {
      DWORD n = PackBitsEncode(out.data(), &page[size_t(y) * kWidth], kWidth);
      sent += n > kWidth ? kWidth : n;  // a row that grows is sent as it is
      benchmark::DoNotOptimize(out.data());
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * page.size());
  state.counters["sent_bytes"] = static_cast<double>(sent);
}

void MemcpyPage(benchmark::State& state) {
  const std::vector<BYTE>& page = Page();
  std::vector<BYTE> out(kWidth);
  for (auto _ : state) {
    for (DWORD y = 0; y < kHeight; ++y) {
      std::memcpy(out.data(), &page[size_t(y) * kWidth], kWidth);
      benchmark::DoNotOptimize(out.data());
      benchmark::ClobberMemory();
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * page.size());
}

BENCHMARK(PackBitsPage)->Unit(benchmark::kMillisecond);
BENCHMARK(MemcpyPage)->Unit(benchmark::kMillisecond);

// Keeps each run's real time per iteration so the ratio can be printed; with
// --benchmark_repetitions the medians are compared.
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
  Page();
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double packbits = reporter.Time("PackBitsPage"), copy = reporter.Time("MemcpyPage");
  if (packbits > 0 && copy > 0)
    std::printf("PackBits / memcpy time ratio on a 600 dpi A4 page of mixed rows: %.2f\n", packbits / copy);
  benchmark::Shutdown();
  return 0;
}
