// VORMEX_J against libjpeg-turbo on one deterministic photograph-like 24-bit
// page, 2480 x 3508 (A4 at 300 dpi), same quality and 4:2:0 sampling, slow
// integer DCT and standard Huffman tables on both sides. After the runs it
// prints VORMEX_J's mode-1 time over libjpeg-turbo's (target: at most 1.5).
#include <benchmark/benchmark.h>
#include <jpeglib.h>
#include <plat/bound_export.h>
#include <plat/kernel.h>
#include <vx/jpeg_encode.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "ratio_reporter.h"

namespace {

constexpr int kWidth = 2480, kHeight = 3508, kQuality = 75;

// A bottom-up BGR raster (the renderer's layout) and the same picture top-down
// RGB for libjpeg.
struct Page {
  std::vector<BYTE> dib;
  std::vector<BYTE> rgb;
  // Applies to dib only; rows of rgb are always packed at kWidth * 3 bytes.
  DWORD stride;
};

// The page is built on the first call and kept for the whole program, so the pointers that
// PageParams and LibjpegTurbo take into it stay valid, and both encoders get the same picture.
const Page& TestPage() {
  static const Page page = [] {
    Page p;
    // Rounds a row up to whole 32-bit words: 2480 * 24 = 59520 bits is exactly 1860 words, so 7440
    // bytes and no padding at this width.
    p.stride = (kWidth * 24 + 31) / 32 * 4;
    p.dib.assign(size_t(p.stride) * kHeight, 0);
    p.rgb.resize(size_t(kWidth) * kHeight * 3);
    unsigned noise = 1;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        const double shade =
            110 + 70 * std::sin(x * 0.0031 + y * 0.0017) + 40 * std::cos(y * 0.0045);
        const double texture = 12 * std::sin(x * 0.09) * std::cos(y * 0.07);
        // Integer division cuts the page into 230 x 190 tiles, and every fifth diagonal of tiles
        // is tinted, which gives the smooth picture hard edges.
        const bool in_box = (x / 230 + y / 190) % 5 == 0;
        const double c[3] = {shade + texture + (in_box ? 60 : 0), shade * 0.8 + 30 - texture,
                             200 - shade * 0.6 + (in_box ? -50 : 0)};
        BYTE* rgb = &p.rgb[(size_t(y) * kWidth + x) * 3];
        for (int i = 0; i < 3; ++i) {
          // The fixed seed and the wrapping unsigned arithmetic give the same noise on every run;
          // the term below adds -3 to 3.
          noise = noise * 1103515245u + 12345u;
          const int v = static_cast<int>(c[i]) + static_cast<int>((noise >> 16) % 7) - 3;
          // The clamp is needed: shade alone reaches 220, and texture, box and noise can take red
          // to 295, which would wrap in a BYTE.
          rgb[i] = static_cast<BYTE>(v < 0 ? 0 : v > 255 ? 255 : v);
        }
        // Flips the rows: y = 0 lands in row 3507, the last of dib, so dib.data() points at the
        // bottom row of the picture.
        BYTE* bgr = &p.dib[size_t(p.stride) * (kHeight - 1 - y) + x * 3];
        bgr[0] = rgb[2];
        bgr[1] = rgb[1];
        bgr[2] = rgb[0];
      }
    }
    return p;
  }();
  return page;
}

PFN_Jpeg_EncodeStart EncodeStart() {
  // Loaded once and never freed, since the returned pointer is only usable while the module stays
  // loaded.
  static PFN_Jpeg_EncodeStart fn = [] {
    const std::u16string path =
        plat::PlatformPath(std::filesystem::path(VX_DIST_DIR) / "VORMEX_J.DLL");
    HMODULE module = LoadLibraryW(path.c_str());
    if (module == nullptr) {
      std::fprintf(stderr, "cannot load VORMEX_J.DLL: error %u\n", GetLastError());
      std::exit(1);
    }
    return plat::BoundExport<PFN_Jpeg_EncodeStart>(module, JPEG_ENCODE_START_NAME);
  }();
  return fn;
}

JpegEncodeParams PageParams() {
  const Page& page = TestPage();
  JpegEncodeParams p{};
  p.pbPixels = page.dib.data();
  p.cbPixels = static_cast<DWORD>(page.dib.size());
  p.dwWidth = kWidth;
  p.dwHeight = kHeight;
  p.wBitsPerPixel = 24;
  p.bQuality = kQuality;
  p.bSampling = JPEG_SAMPLING_420;
  p.bChannelOrder = JPEG_ORDER_BLUE_FIRST;
  return p;
}

void VormexJ_Mode1(benchmark::State& state) {
  JpegEncodeParams p = PageParams();
  // 64 MiB, over twice the 26,099,520 bytes of the raster, allocated outside the timed loop.
  std::vector<BYTE> out(64u << 20);
  for (auto _ : state) {
    p.pbOutput = out.data();
    // Set again before each call because the encoder leaves the written size here, which the
    // counter reads after the loop.
    p.cbOutput = static_cast<DWORD>(out.size());
    if (EncodeStart()(&p, JPEG_MODE_ENCODE) != 0) state.SkipWithError("encoding failed");
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = p.cbOutput;
}

void VormexJ_Mode0(benchmark::State& state) {
  JpegEncodeParams p = PageParams();
  for (auto _ : state) {
    if (EncodeStart()(&p, JPEG_MODE_MEASURE) != 0) state.SkipWithError("measuring failed");
  }
  state.counters["bytes"] = p.cbOutput;
}

void LibjpegTurbo(benchmark::State& state) {
  const Page& page = TestPage();
  unsigned long size = 0;
  for (auto _ : state) {
    jpeg_compress_struct c{};
    jpeg_error_mgr err{};
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    // Starting from null makes libjpeg allocate and grow the buffer itself; jpeg_destroy_compress
    // does not release it, hence the free in each pass.
    unsigned char* buffer = nullptr;
    jpeg_mem_dest(&c, &buffer, &size);
    c.image_width = kWidth;
    c.image_height = kHeight;
    c.input_components = 3;
    c.in_color_space = JCS_RGB;
    // Must follow in_color_space, which it reads, and precede the quality, DCT and sampling
    // settings, which it would overwrite.
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, kQuality, TRUE);
    c.dct_method = JDCT_ISLOW;
    // Luma at 2 x 2 against the chroma default of 1 x 1 gives 4:2:0.
    c.comp_info[0].h_samp_factor = c.comp_info[0].v_samp_factor = 2;
    jpeg_start_compress(&c, TRUE);
    // jpeg_write_scanlines advances next_scanline, so the loop needs no counter of its own.
    while (c.next_scanline < c.image_height) {
      JSAMPROW row = const_cast<BYTE*>(&page.rgb[size_t(c.next_scanline) * kWidth * 3]);
      jpeg_write_scanlines(&c, &row, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    free(buffer);
  }
  state.counters["bytes"] = static_cast<double>(size);
}

BENCHMARK(VormexJ_Mode1)->Unit(benchmark::kMillisecond);
BENCHMARK(VormexJ_Mode0)->Unit(benchmark::kMillisecond);
BENCHMARK(LibjpegTurbo)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  TestPage();
  benchmark::Initialize(&argc, argv);
  vx_bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // The first two names must match the registered functions, and the times exist only once the
  // benchmarks have run.
  reporter.PrintRatio("VormexJ_Mode1", "LibjpegTurbo", "VORMEX_J mode 1 / libjpeg-turbo time ratio", 1.5);
  benchmark::Shutdown();
  return 0;
}
