// A PDEV over the sample model that collects its output, with the renderer
// module of the build's driver folder as its own (VORMEX_J.DLL lies beside
// it), source bitmaps made with EngCreateBitmap, and the collected bytes read
// back by the stream dumper with their images and patterns decoded.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <plat/engine_test.h>
#include <plat/kernel.h>
#include <plat/winddi.h>

#include "brush/realized_brush.h"
#include "dump.h"
#include "entry/pdev_state.h"
#include "model/renderer_model.h"
#include "page/page_layout.h"
#include "page_fixture.h"
#include "state/state_cache.h"

// A source bitmap; its pixel bytes set through Pixel.
class Bitmap {
 public:
  Bitmap(ULONG format, LONG width, LONG height, bool top_down) {
    HBITMAP h = EngCreateBitmap(SIZEL{width, height}, 0, format, top_down ? BMF_TOPDOWN : 0, nullptr);
    surface_ = EngLockSurface(reinterpret_cast<HSURF>(h));
  }
  ~Bitmap() { EngDeleteSurface(surface_->hsurf); }
  Bitmap(const Bitmap&) = delete;
  Bitmap& operator=(const Bitmap&) = delete;
  SURFOBJ* get() const { return surface_; }
  BYTE* Row(LONG y) const { return static_cast<BYTE*>(surface_->pvScan0) + ptrdiff_t(y) * surface_->lDelta; }
  // Fills every pixel with value(x, y): an index for 1, 4 and 8 bits, the
  // pixel's little-endian value otherwise.
  void Fill(const std::function<ULONG(LONG, LONG)>& value, int bpp) {
    for (LONG y = 0; y < surface_->sizlBitmap.cy; ++y)
      for (LONG x = 0; x < surface_->sizlBitmap.cx; ++x) Set(x, y, value(x, y), bpp);
  }
  void Set(LONG x, LONG y, ULONG v, int bpp) {
    BYTE* row = Row(y);
    if (bpp == 1) {
      row[x / 8] = BYTE((row[x / 8] & ~(0x80 >> (x % 8))) | ((v & 1) << (7 - x % 8)));
    } else if (bpp == 4) {
      row[x / 2] = x % 2 ? BYTE((row[x / 2] & 0xF0) | (v & 15)) : BYTE((row[x / 2] & 0x0F) | (v & 15) << 4);
    } else {
      for (int i = 0; i < bpp / 8; ++i) row[size_t(x) * (bpp / 8) + i] = BYTE(v >> (8 * i));
    }
  }

 private:
  SURFOBJ* surface_ = nullptr;
};

class RasterFixture : public PageFixture {
 protected:
  void SetUp() override {
    PageFixture::SetUp();
    CalcJobPageGeometry(&job(), 1, &pdev_->DeviceGeometry);
    PrepareXLState(pdev_.get());
    UseRendererFolder(VX_DIST_DIR);
    target_.dhpdev = reinterpret_cast<DHPDEV>(pdev_.get());
  }
  void TearDown() override {
    UseRendererFolder("");
    FreeClipPathCache(pdev_.get());
    FreeXLStateCopies(pdev_.get());
    PageFixture::TearDown();
  }

  // The renderer module as loaded from `folder` (none for an empty name).
  void UseRendererFolder(const std::filesystem::path& folder) {
    SetRendererModule(nullptr);
    if (module_ != nullptr) FreeLibrary(module_);
    module_ = nullptr;
    if (folder.empty()) return;
    module_ = LoadLibraryExW(plat::PlatformPath(folder / "VORMEX_X.DLL").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(module_, nullptr);
    SetRendererModule(module_);
  }

  // The printer's state unknown again, as at a page start, so that the next
  // fragment carries its own colour space and palette.
  void FreshState() {
    FreeXLStateCopies(pdev_.get());
    PrepareXLState(pdev_.get());
  }

  // The block compressions with repeats of the one before left out.
  static std::vector<int> Runs(const std::vector<int>& compressions) {
    std::vector<int> runs;
    for (int c : compressions)
      if (runs.empty() || runs.back() != c) runs.push_back(c);
    return runs;
  }

  // What was written since the last call, dumped and decoded.
  xldump::DumpResult Written() {
    const std::vector<BYTE> bytes = pdev_.Take();
    last_ = std::string(bytes.begin(), bytes.end());
    xldump::DumpResult dump = xldump::DumpStream("@PJL ENTER LANGUAGE=PCLXL\n) HP-PCL XL;2;1\n" + last_,
                                                 xldump::Scope::kFragment,
                                                 xldump::DumpOptions{.check_rasters = true});
    EXPECT_EQ(dump.problems, 0) << dump.text.substr(0, 4000);
    return dump;
  }

  SURFOBJ target_{};
  HMODULE module_ = nullptr;
  std::string last_;  // the bytes Written() read last
};
