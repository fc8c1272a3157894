// The sheet of the paper view fitted into a document page's preview, where
// the caption leaves less room than a standing sheet needs: each sheet is
// shown whole inside the view, at its own size where it fits and shrunk in
// proportion where it does not; the window drawn on keeps where the sheet
// went, and the layout check of the page tests finds a sheet outside its
// view by that record.
#include <cstdlib>
#include <functional>

#include <plat/muldiv.h>

#include <dproc/setting_views.h>
#include <vx/view_sheet_record.h>

#include "layout_check.h"
#include "paper_view_fixture.h"
#include "view_test_support.h"

namespace docpagetest {
namespace {

using namespace vx;
using namespace vx::dproc;
using viewtest::PreviewWindow;

// The preview control of the document pages (130 x 100 dialog units).
constexpr LONG kWidth = 195, kHeight = 162;

struct Row {
  const char* what;
  std::function<void(OEMDEV&)> set;
  SIZE own;       // the sheet picture's own size
  bool shrunk;
};

TEST_F(PaperViewTest, EachSheetIsShownWholeInADocumentPagesPreview) {
  const Row rows[] = {
      {"portrait", [](OEMDEV&) {}, {93, 121}, true},
      {"landscape", [](OEMDEV& s) { s.nOrientation = 2; }, {121, 93}, false},
      {"four up on a two-sided sheet, its corner lifting",
       [](OEMDEV& s) { s.bNup = 1, s.nNup = 2, s.nDuplex = 2; }, {93, 121}, true},
      {"booklet, its icon beside the sheet", [](OEMDEV& s) { s.nDuplex = 3, s.bStaple = 1; }, {121, 93}, false},
      {"perfect-bound portrait book", [](OEMDEV& s) { s.bMusenToji = 1, s.nBinding = 1; }, {96, 146}, true},
      {"perfect-bound landscape book", [](OEMDEV& s) { s.bMusenToji = 1, s.nBinding = 1, s.nOrientation = 2; },
       {146, 96}, false},
      {"poster 3 x 3 on a portrait document", [](OEMDEV& s) { s.bNup = 1, s.nNup = 8, s.nPosterMarginLine = 1; },
       {93, 121}, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Plain();
    row.set(Settings());
    PreviewWindow preview(kWidth, kHeight);
    HDC dc = GetDC(preview.window());
    const RECT whole{0, 0, kWidth, kHeight};
    const size_t objects = plat::LiveGdiObjects();
    DrawPaperView(dc, &whole, context_, 0);
    EXPECT_EQ(plat::LiveGdiObjects(), objects);
    EXPECT_FALSE(viewtest::KeepDcPicture(dc, row.what).Empty());
    ReleaseDC(preview.window(), dc);

    RECT sheet{}, inside{};
    ASSERT_TRUE(ViewSheet(preview.window(), &sheet, &inside));
    EXPECT_EQ(inside.left, 2);
    EXPECT_EQ(inside.bottom, kHeight - 2);
    EXPECT_TRUE(sheet.left >= inside.left && sheet.top >= inside.top && sheet.right <= inside.right &&
                sheet.bottom <= inside.bottom);
    const LONG cx = sheet.right - sheet.left, cy = sheet.bottom - sheet.top;
    if (row.shrunk) {
      EXPECT_LT(cy, row.own.cy);
      // In proportion, to the rounding of one side.
      EXPECT_LE(std::abs(cx * row.own.cy - cy * row.own.cx), row.own.cy) << cx << " x " << cy;
    } else {
      EXPECT_EQ(cx, row.own.cx);
      EXPECT_EQ(cy, row.own.cy);
    }
  }
}

// The light of the page numbers' white strokes (brightness 0 to 1 summed)
// inside `cell` less a pixel at each side, where only the number's black
// ground and its strokes lie.
double StrokeLight(const vxtest::PngPixels& picture, RECT cell) {
  double light = 0;
  for (LONG y = cell.top + 1; y < cell.bottom - 1; ++y) {
    for (LONG x = cell.left + 1; x < cell.right - 1; ++x) {
      const COLORREF c = picture.At(x, y);
      light += (GetRValue(c) + GetGValue(c) + GetBValue(c)) / (3.0 * 255);
    }
  }
  return light;
}

// `r` of the sheet drawn at `from` where the sheet is drawn at `to`.
RECT Mapped(const RECT& r, const RECT& from, const RECT& to) {
  const auto x = [&](LONG v) { return to.left + MulDiv(v - from.left, to.right - to.left, from.right - from.left); };
  const auto y = [&](LONG v) { return to.top + MulDiv(v - from.top, to.bottom - to.top, from.bottom - from.top); };
  return RECT{x(r.left), y(r.top), x(r.right), y(r.bottom)};
}

// A four-up sheet shrunk into the preview keeps the one-pixel white strokes
// of its page numbers, in proportion to the area it shrinks by: a "1" stays
// a stroke, not two dots.
TEST_F(PaperViewTest, AShrunkSheetKeepsTheWhiteStrokesOfItsPageNumbers) {
  Plain();
  OEMDEV& s = Settings();
  s.bNup = 1, s.nNup = 2, s.nPageLayout = 4, s.nDuplex = 2;
  // Drawn at its own size in a tall view, then shrunk into the preview.
  RECT own{}, shrunk{}, inside{};
  std::vector<viewtest::Blit> numbers;
  vxtest::PngPixels big, small;
  for (const LONG height : {LONG(400), kHeight}) {
    PreviewWindow preview(kWidth, height);
    viewtest::MemoryDc memory(kWidth, height);
    HDC dc = GetDC(preview.window());
    const RECT whole{0, 0, kWidth, height};
    DrawPaperViewLayers(memory.dc, dc, &whole, context_, 0);
    ReleaseDC(preview.window(), dc);
    (height == kHeight ? small : big) = viewtest::KeepDcPicture(memory.dc, height == kHeight ? "shrunk" : "own size");
    if (height != kHeight) numbers = viewtest::Blits(memory.dc, viewtest::IsNumberPicture);
    ASSERT_TRUE(ViewSheet(preview.window(), height == kHeight ? &shrunk : &own, &inside));
  }
  ASSERT_LT(shrunk.bottom - shrunk.top, own.bottom - own.top);
  const double area = double(shrunk.right - shrunk.left) * (shrunk.bottom - shrunk.top) /
                      (double(own.right - own.left) * (own.bottom - own.top));
  int cells = 0;
  for (const viewtest::Blit& b : numbers) {
    if (b.rop != SRCINVERT) continue;  // the number itself, after its mask
    ++cells;
    const RECT cell{b.x, b.y, b.x + 11, b.y + 13};
    const double before = StrokeLight(big, cell), after = StrokeLight(small, Mapped(cell, own, shrunk));
    EXPECT_GT(before, 4) << "picture " << b.id;
    EXPECT_GE(after, 0.75 * before * area) << "picture " << b.id << " at " << b.x << "," << b.y;
  }
  EXPECT_EQ(cells, 4);
}

// A view with no room below its caption shows no sheet and keeps none.
TEST_F(PaperViewTest, AViewWithNoRoomBelowItsCaptionShowsNoSheet) {
  Plain();
  PreviewWindow preview(kWidth, 40);
  HDC dc = GetDC(preview.window());
  const RECT whole{0, 0, kWidth, 40};
  DrawPaperView(dc, &whole, context_, 0);
  ReleaseDC(preview.window(), dc);
  RECT sheet{}, inside{};
  EXPECT_FALSE(ViewSheet(preview.window(), &sheet, &inside));
}

// The layout check reads the record: a sheet that leaves its view is a
// fault, one inside it is none.
TEST(ViewSheetCheck, TheLayoutCheckFindsASheetOutsideItsView) {
  HWND page = CreateWindowExW(0, u"Static", u"", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr, nullptr,
                              nullptr);
  HWND view = CreateWindowExW(0, u"Static", u"", WS_CHILD | WS_VISIBLE | SS_OWNERDRAW, 10, 10, 195, 162, page,
                              reinterpret_cast<HMENU>(1235), nullptr, nullptr);
  const RECT inside{2, 2, 193, 160};
  KeepViewSheet(view, RECT{53, 46, 146, 167}, inside);
  const std::vector<std::string> faults = vxtest::LayoutFaults(page);
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_NE(faults[0].find("control 1235 shows its sheet at (53,46)-(146,167)"), std::string::npos) << faults[0];
  KeepViewSheet(view, RECT{53, 46, 146, 160}, inside);
  EXPECT_TRUE(vxtest::LayoutFaults(page).empty());
  ForgetViewSheet(view);
  EXPECT_TRUE(vxtest::LayoutFaults(page).empty());
  DestroyWindow(page);
}

}  // namespace
}  // namespace docpagetest
