// WriteXLImage over a generated photographic page of 2,480 x 3,508 pixels
// (A4 at 300 dpi): 24-bit bottom-up (blue, green, red bytes) and 8-bit
// indexed, written into a memory store with run-length, delta-row and JPEG
// compression. Peers in the same run: a plain copy of the same pixels, and
// VORMEX_J's own two passes (mode 0, then mode 1) over the same pixels.
// Throughput is in source-pixel bytes per second. Targets: the row paths at
// most 40 times the copy, the JPEG path at most 1.2 times the encoder alone.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <vector>

#include <plat/engine_test.h>
#include <plat/kernel.h>
#include <plat/memory.h>
#include <plat/winddi.h>
#include <vx/bound_export.h>
#include <vx/device_model.h>
#include <vx/jpeg_encode.h>
#include <vx/vpd_file.h>

#include "entry/pdev_state.h"
#include "image/image_writer.h"
#include "model/renderer_model.h"
#include "output/page_store.h"
#include "state/state_cache.h"

#include "ratio_reporter.h"

namespace {

constexpr LONG kWidth = 2480, kHeight = 3508;

// A smooth picture with fine noise, as a scanned photograph is.
BYTE Shade(LONG x, LONG y, int channel, unsigned& noise) {
  noise = noise * 1103515245u + 12345u;
  const double v = 128 + 80 * std::sin(x * 0.003 * (channel + 1) + y * 0.002) + 30 * std::cos(y * 0.005 - x * 0.001);
  const int n = int((noise >> 16) % 7) - 3;
  const int s = int(v) + n;
  return BYTE(s < 0 ? 0 : s > 255 ? 255 : s);
}

struct Page {
  SURFOBJ* surface = nullptr;
  XLATEOBJ* xlate = nullptr;
  size_t bytes = 0;
};

Page MakePage(ULONG format) {
  Page page;
  HBITMAP bitmap = EngCreateBitmap(SIZEL{kWidth, kHeight}, 0, format, 0, nullptr);  // bottom-up
  page.surface = EngLockSurface(reinterpret_cast<HSURF>(bitmap));
  unsigned noise = 7;
  const int bpp = format == BMF_24BPP ? 3 : 1;
  for (LONG y = 0; y < kHeight; ++y) {
    BYTE* row = static_cast<BYTE*>(page.surface->pvScan0) + ptrdiff_t(y) * page.surface->lDelta;
    for (LONG x = 0; x < kWidth; ++x)
      for (int c = 0; c < bpp; ++c) row[x * bpp + c] = Shade(x, y, bpp == 1 ? 1 : c, noise);
  }
  page.bytes = size_t(std::labs(page.surface->lDelta)) * kHeight;
  if (format == BMF_24BPP) {
    page.xlate = plat::CreateTestXlate(plat::TestXlate::kRedBlueSwap);
  } else {
    std::vector<ULONG> table(256);
    for (ULONG i = 0; i < 256; ++i) table[i] = i | (255 - i) << 8 | (i / 2) << 16;
    page.xlate = plat::CreateTestXlate(plat::TestXlate::kTable, table);
  }
  return page;
}

const Page& Photo() {
  static const Page page = MakePage(BMF_24BPP);
  return page;
}
const Page& Indexed() {
  static const Page page = MakePage(BMF_8BPP);
  return page;
}

// A PDEV that writes into a memory store, over the sample model, with the
// build's renderer folder (VORMEX_J.DLL beside it) as the renderer's own.
class Writer {
 public:
  Writer() {
    pdev_ = static_cast<PDEV*>(GlobalAlloc(GPTR, sizeof(PDEV)));
    pdev_->wSignature = pdev_->wSignature2 = PDEV_SIGNATURE;
    pdev_->lSize = PDEV_SIZE;
    pdev_->pSelf = pdev_;
    pdev_->pCaptureStore = CreateDataStore(0, PAGE_STORE_MEMORY);
    pdev_->bCaptureActive = TRUE;
    pdev_->nJpegQuality = 80;
    pdev_->nJpegSampling = 0;
    PrepareXLState(pdev_);
  }
  ~Writer() {
    FreeXLStateCopies(pdev_);
    DestroyDataStore(pdev_->pCaptureStore);
    GlobalFree(pdev_);
  }
  // The page as one image; the bytes written.
  DWORD Write(const Page& page, LONG compression) {
    ResetDataStore(pdev_->pCaptureStore, 1);
    pdev_->nImageCompression = compression;
    const RECTL destination{0, 0, kWidth, kHeight};
    WriteXLImage(pdev_, nullptr, page.surface, SIZEL{kWidth, kHeight}, POINTL{0, 0}, &destination, page.xlate, FALSE,
                 FALSE);
    return pdev_->pCaptureStore->dwLength;
  }

 private:
  PDEV* pdev_ = nullptr;
};

void Run(benchmark::State& state, const Page& page, LONG compression) {
  Writer writer;
  DWORD written = 0;
  for (auto _ : state) written = writer.Write(page, compression);
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(page.bytes));
  state.counters["written_bytes"] = double(written);
}

void RunLengthIndexed(benchmark::State& state) { Run(state, Indexed(), 1); }
void DeltaRowIndexed(benchmark::State& state) { Run(state, Indexed(), 3); }
void DeltaRowPhoto(benchmark::State& state) { Run(state, Photo(), 3); }
void JpegPhoto(benchmark::State& state) { Run(state, Photo(), 2); }

void Copy(benchmark::State& state, const Page& page) {
  std::vector<BYTE> out(page.bytes);
  const BYTE* lowest = static_cast<const BYTE*>(page.surface->pvScan0) + ptrdiff_t(kHeight - 1) * page.surface->lDelta;
  for (auto _ : state) {
    std::memcpy(out.data(), lowest, page.bytes);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(page.bytes));
}
void CopyIndexed(benchmark::State& state) { Copy(state, Indexed()); }
void CopyPhoto(benchmark::State& state) { Copy(state, Photo()); }

// The encoder alone: mode 0 and mode 1 on the page's own bits.
void EncoderPhoto(benchmark::State& state) {
  const std::u16string path = plat::PlatformPath(std::filesystem::path(VX_DIST_DIR) / "VORMEX_J.DLL");
  HMODULE module = LoadLibraryW(path.c_str());
  auto encode = vx::BoundExport<PFN_Jpeg_EncodeStart>(module, JPEG_ENCODE_START_NAME);
  if (encode == nullptr) {
    state.SkipWithError("VORMEX_J.DLL or its export is missing");
    return;
  }
  const Page& page = Photo();
  std::vector<BYTE> out;
  for (auto _ : state) {
    JpegEncodeParams p{};
    p.pbPixels = static_cast<const BYTE*>(page.surface->pvScan0) + ptrdiff_t(kHeight - 1) * page.surface->lDelta;
    p.cbPixels = DWORD(page.bytes);
    p.dwWidth = kWidth;
    p.dwHeight = kHeight;
    p.lStride = page.surface->lDelta;
    p.wBitsPerPixel = 24;
    p.bQuality = 80;
    p.bSampling = 0;
    p.bChannelOrder = JPEG_ORDER_BLUE_FIRST;
    encode(&p, JPEG_MODE_MEASURE);
    out.resize(p.cbOutput);
    p.pbOutput = out.data();
    encode(&p, JPEG_MODE_ENCODE);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(page.bytes));
  FreeLibrary(module);
}

BENCHMARK(CopyIndexed)->Unit(benchmark::kMillisecond);
BENCHMARK(RunLengthIndexed)->Unit(benchmark::kMillisecond);
BENCHMARK(DeltaRowIndexed)->Unit(benchmark::kMillisecond);
BENCHMARK(CopyPhoto)->Unit(benchmark::kMillisecond);
BENCHMARK(DeltaRowPhoto)->Unit(benchmark::kMillisecond);
BENCHMARK(EncoderPhoto)->Unit(benchmark::kMillisecond);
BENCHMARK(JpegPhoto)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path dist(VX_DIST_DIR);
  VpdFile* file = VpdOpen(plat::PlatformPath(dist / "VORMEX_D.VPD").c_str());
  if (file != nullptr) {
    ModuleDeviceModel() = BuildDeviceModel(file);
    VpdClose(file);
  }
  HMODULE renderer =
      LoadLibraryExW(plat::PlatformPath(dist / "VORMEX_X.DLL").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  SetRendererModule(renderer);
  Photo();
  Indexed();
  benchmark::Initialize(&argc, argv);
  vx_bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatio("RunLengthIndexed", "CopyIndexed", "image writer run-length / copy, 8-bit indexed page", 40);
  reporter.PrintRatio("DeltaRowIndexed", "CopyIndexed", "image writer delta-row / copy, 8-bit indexed page", 30);
  reporter.PrintRatio("DeltaRowPhoto", "CopyPhoto", "image writer delta-row / copy, 24-bit page", 30);
  reporter.PrintRatio("JpegPhoto", "EncoderPhoto", "image writer JPEG / the encoder's two passes, 24-bit page", 1.2);
  benchmark::Shutdown();
  SetRendererModule(nullptr);
  if (renderer) FreeLibrary(renderer);
  FreeDeviceModel();
  return 0;
}
