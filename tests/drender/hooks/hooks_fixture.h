// The renderer's device surface over a PDEV of the sample model that
// collects its output (the raster fixture), with the objects a drawing call
// hands a hook: clips, brushes, a path, line attributes, a source bitmap and
// a translation, all released with the fixture.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <plat/engine_test.h>
#include <plat/winddi.h>

#include "hooks/drawing_hooks.h"
#include "path_fixture.h"
#include "raster_cases.h"
#include "raster_fixture.h"

class HooksFixture : public RasterFixture {
 protected:
  void SetUp() override {
    RasterFixture::SetUp();
    target_.iType = STYPE_DEVICE;
    target_.iBitmapFormat = BMF_24BPP;
    target_.sizlBitmap = SIZEL{4960, 7016};
  }
  void TearDown() override {
    for (CLIPOBJ* c : clips_) EngDeleteClip(c);
    for (BRUSHOBJ* b : brushes_) plat::DeleteTestBrush(b);
    for (PATHOBJ* p : paths_) EngDeletePath(p);
    for (XLATEOBJ* x : xlates_) plat::DeleteTestXlate(x);
    RasterFixture::TearDown();
  }

  CLIPOBJ* Clip(const std::vector<RECTL>& rects, ULONG uniq, const RECTL& bounds = {0, 0, 0, 0}) {
    clips_.push_back(plat::CreateTestClip(rects, uniq, bounds));
    return clips_.back();
  }
  BRUSHOBJ* Solid(ULONG colour) {
    brushes_.push_back(plat::CreateTestSolidBrush(colour));
    return brushes_.back();
  }
  BRUSHOBJ* Hatch(ULONG hatch) {
    brushes_.push_back(plat::CreateTestHatchBrush(hatch, 0x0000FF, 0xFFFFFF, DrvRealizeBrush, &target_));
    return brushes_.back();
  }
  PATHOBJ* Triangle() {
    paths_.push_back(MakePath({Figure{{100, 100}, {{false, {{300, 120}, {180, 300}}}}, true}}));
    return paths_.back();
  }
  XLATEOBJ* Identity() {
    xlates_.push_back(plat::CreateTestXlate(plat::TestXlate::kIdentity));
    return xlates_.back();
  }
  // A 24-bit source whose pixel (x, y) is PixelAt(24, x, y).
  Bitmap& Source(LONG width = 12, LONG height = 5) {
    sources_.push_back(std::make_unique<Bitmap>(BMF_24BPP, width, height, true));
    sources_.back()->Fill([](LONG x, LONG y) { return PixelAt(24, x, y) & 0xFFFFFF; }, 24);
    return *sources_.back();
  }

  // The operator names of what was written since the last call.
  std::vector<std::string> Operators() {
    std::vector<std::string> names;
    for (const std::string& line : OperatorLines(Written().text)) names.push_back(line.substr(0, line.find(' ')));
    return names;
  }

  LINEATTRS line_{0, JOIN_ROUND, ENDCAP_ROUND, {.l = 3}, 0.0f, 0, nullptr, {}};
  std::vector<CLIPOBJ*> clips_;
  std::vector<BRUSHOBJ*> brushes_;
  std::vector<PATHOBJ*> paths_;
  std::vector<XLATEOBJ*> xlates_;
  std::vector<std::unique_ptr<Bitmap>> sources_;
};

// Whether `wanted` occurs in `names` in this order (others may lie between).
inline bool InOrder(const std::vector<std::string>& names, const std::vector<std::string>& wanted) {
  size_t at = 0;
  for (const std::string& name : names)
    if (at < wanted.size() && name == wanted[at]) ++at;
  return at == wanted.size();
}

inline size_t CountOf(const std::vector<std::string>& names, const std::string& name) {
  size_t n = 0;
  for (const std::string& s : names) n += s == name;
  return n;
}
