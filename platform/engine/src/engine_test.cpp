// Clip, brush, translation and font objects for tests, built as the host
// builds those of a drawing call.
#include <algorithm>

#include <plat/engine_test.h>

#include "fonts.h"
#include "device_fonts.h"
#include "objects.h"

namespace plat {

// Builds engine objects without a drawing call and hands each out as a pointer to the public
// structure inside a larger engine record. The Delete functions for translations, brushes and
// fonts go back through Impl to that record, so the pointer must come from the matching Create
// function. A hatch or pattern brush carries its realize callback and target with it, while a
// solid brush carries just its colour.
CLIPOBJ* CreateTestClip(const std::vector<RECTL>& rects, ULONG uniq, const RECTL& bounds) {
  CLIPOBJ* clip = EngCreateClip();
  auto* impl = engine::Impl(clip);
  if (rects.empty()) {
    engine::SetClip(*impl, nullptr, bounds);
  } else {
    // The clip's bounds are the union of the rectangles, and `bounds` is not used: {0,0,4,4} with
    // {10,2,12,8} gives {0,0,12,8}.
    RECTL all = rects[0];
    for (const RECTL& r : rects)
      all = {std::min(all.left, r.left), std::min(all.top, r.top), std::max(all.right, r.right),
             std::max(all.bottom, r.bottom)};
    engine::SetClip(*impl, &rects, all);
  }
  // Set after SetClip, so the caller's value is the one that stands.
  clip->iUniq = uniq;
  return clip;
}

XLATEOBJ* CreateTestXlate(TestXlate kind, const std::vector<ULONG>& table) {
  auto* x = new engine::XlateImpl;
  switch (kind) {
    case TestXlate::kIdentity: engine::MakeTrivial(*x); break;
    case TestXlate::kTable: engine::MakeTable(*x, table); break;
    case TestXlate::kRedBlueSwap: engine::MakeRedBlueSwap(*x); break;
    case TestXlate::kRgb555: engine::MakeRgb555(*x); break;
  }
  return &x->xo;
}

void DeleteTestXlate(XLATEOBJ* xlate) { delete engine::Impl(xlate); }

BRUSHOBJ* CreateTestSolidBrush(ULONG colour) {
  auto* b = new engine::BrushImpl;
  b->bo.iSolidColor = colour;
  b->colour = colour;
  return &b->bo;
}

namespace {

// A brush without a solid colour, realised on request through `realize`.
engine::BrushImpl* RealizedBrush(int style, PFN_DrvRealizeBrush realize, SURFOBJ* target) {
  auto* b = new engine::BrushImpl;
  b->bo.iSolidColor = 0xFFFFFFFF;
  b->style = style;
  b->realize = realize;
  b->target = target;
  return b;
}

}  // namespace

BRUSHOBJ* CreateTestHatchBrush(ULONG hatch, COLORREF colour, COLORREF background, PFN_DrvRealizeBrush realize,
                               SURFOBJ* target) {
  engine::BrushImpl* b = RealizedBrush(BS_HATCHED, realize, target);
  b->hatch = hatch;
  b->colour = colour;
  b->background = background;
  return &b->bo;
}

BRUSHOBJ* CreateTestPatternBrush(SURFOBJ* pattern, XLATEOBJ* xlate, PFN_DrvRealizeBrush realize, SURFOBJ* target) {
  engine::BrushImpl* b = RealizedBrush(BS_PATTERN, realize, target);
  // Surface and translation are kept as pointers, so both must outlive the brush's use.
  b->patternSurface = pattern;
  b->patternXlate = xlate;
  return &b->bo;
}

void DeleteTestBrush(BRUSHOBJ* brush) { delete engine::Impl(brush); }

FONTOBJ* CreateTestFont(const std::filesystem::path& file, LONG index, double pixels, SIZE dpi, double angle) {
  auto font = engine::OpenFont(engine::FontRequest{file, index, pixels, angle}, dpi);
  // release() passes ownership to the caller, who ends it with DeleteTestFont; a font that could
  // not be opened gives null.
  return font ? &font.release()->fo : nullptr;
}

FONTOBJ* CreateTestDeviceFont(const IFIMETRICS* ifi, ULONG face, double pixels, double angle) {
  auto font = engine::MakeDeviceFont(ifi, face, pixels, angle, SIZE{600, 600});
  return font ? &font.release()->fo : nullptr;
}

void DeleteTestFont(FONTOBJ* font) { delete engine::Impl(font); }

ULONG FontFacesOpened() { return engine::FacesOpenedCount(); }

}  // namespace plat
