// PackBitsEncode over one deterministic 8-bit grey page, 4961 x 7016 (A4 at
// 600 dpi), in bands of the row kinds raster output sends: blank margins and
// gaps, text-like rows (short ink runs on white) and photo-like rows (noise
// over a gradient). Each row is encoded as the raster code does it; the same
// rows are also copied with memcpy, and encoded by libtiff's PackBits encoder
// into an in-memory TIFF of one row per strip. After the runs it prints the
// PackBits time over each peer's (target against libtiff: at most 0.2, five
// times its throughput).
#include <benchmark/benchmark.h>
#include <tiffio.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "support/packbits.h"

#include "ratio_reporter.h"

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

// A TIFF file in memory: libtiff reads, writes and seeks through these.
struct MemoryFile {
  std::vector<BYTE> bytes;
  toff_t position = 0;

  static tmsize_t Read(thandle_t h, void* data, tmsize_t size) {
    auto* f = static_cast<MemoryFile*>(h);
    const size_t n = std::min<size_t>(size, f->bytes.size() - std::min<size_t>(f->position, f->bytes.size()));
    std::memcpy(data, f->bytes.data() + f->position, n);
    f->position += n;
    return static_cast<tmsize_t>(n);
  }
  static tmsize_t Write(thandle_t h, void* data, tmsize_t size) {
    auto* f = static_cast<MemoryFile*>(h);
    if (f->position + size > f->bytes.size()) f->bytes.resize(f->position + size);
    std::memcpy(f->bytes.data() + f->position, data, size);
    f->position += size;
    return size;
  }
  static toff_t Seek(thandle_t h, toff_t offset, int whence) {
    auto* f = static_cast<MemoryFile*>(h);
    const toff_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? f->position : f->bytes.size();
    f->position = base + offset;
    return f->position;
  }
  static int Close(thandle_t) { return 0; }
  static toff_t Size(thandle_t h) { return static_cast<MemoryFile*>(h)->bytes.size(); }
  static int Map(thandle_t, void**, toff_t*) { return 0; }
  static void Unmap(thandle_t, void*, toff_t) {}
};

void LibtiffPage(benchmark::State& state) {
  const std::vector<BYTE>& page = Page();
  TIFFSetWarningHandler(nullptr);
  MemoryFile file;
  for (auto _ : state) {
    file.bytes.clear();
    file.bytes.reserve(page.size());
    file.position = 0;
    TIFF* tif = TIFFClientOpen("page.tif", "w", &file, MemoryFile::Read, MemoryFile::Write, MemoryFile::Seek,
                               MemoryFile::Close, MemoryFile::Size, MemoryFile::Map, MemoryFile::Unmap);
    if (tif == nullptr) {
      state.SkipWithError("libtiff cannot open the memory file");
      break;
    }
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, kWidth);
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, kHeight);
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 1);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK);
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_PACKBITS);
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, 1);
    for (DWORD y = 0; y < kHeight; ++y) {
      // 8-bit rows with no predictor are encoded straight from the caller's buffer.
      TIFFWriteEncodedStrip(tif, y, const_cast<BYTE*>(&page[size_t(y) * kWidth]), kWidth);
    }
    TIFFClose(tif);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * page.size());
  state.counters["file_bytes"] = static_cast<double>(file.bytes.size());
}

BENCHMARK(PackBitsPage)->Unit(benchmark::kMillisecond);
BENCHMARK(MemcpyPage)->Unit(benchmark::kMillisecond);
BENCHMARK(LibtiffPage)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  Page();
  benchmark::Initialize(&argc, argv);
  vx_bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatio("PackBitsPage", "MemcpyPage", "PackBits / memcpy time ratio on a 600 dpi A4 page of mixed rows");
  reporter.PrintRatio("PackBitsPage", "LibtiffPage", "PackBits / libtiff PackBits time ratio on the same rows", 0.2);
  benchmark::Shutdown();
  return 0;
}
