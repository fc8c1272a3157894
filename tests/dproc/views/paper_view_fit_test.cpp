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

// `r` of the sheet drawn at `from` where the sheet is drawn at `to`.
RECT Mapped(const RECT& r, const RECT& from, const RECT& to) {
  const auto x = [&](LONG v) { return to.left + MulDiv(v - from.left, to.right - to.left, from.right - from.left); };
  const auto y = [&](LONG v) { return to.top + MulDiv(v - from.top, to.bottom - to.top, from.bottom - from.top); };
  return RECT{x(r.left), y(r.top), x(r.right), y(r.bottom)};
}

// The page numbers' pictures drawn on `dc` (the numbers themselves, after
// their masks).
std::vector<viewtest::Blit> Numbers(HDC dc) {
  std::vector<viewtest::Blit> numbers;
  for (const viewtest::Blit& b : viewtest::Blits(dc, viewtest::IsNumberPicture))
    if (b.rop == SRCINVERT) numbers.push_back(b);
  return numbers;
}

// A four-up sheet shrunk into the preview keeps its page numbers as they
// are at its own size, pixel for pixel: a figure a few pixels wide loses its
// strokes in any shrink ("1" to two dots, "3" to an "I"), so the numbers are
// drawn at their own size in the cells of the shrunk sheet.
TEST_F(PaperViewTest, AShrunkSheetKeepsItsPageNumbersAsTheyAre) {
  Plain();
  OEMDEV& s = Settings();
  s.bNup = 1, s.nNup = 2, s.nPageLayout = 4, s.nDuplex = 2;
  // Drawn at its own size in a tall view, then shrunk into the preview.
  RECT own{}, shrunk{}, inside{};
  std::vector<viewtest::Blit> numbers[2];
  vxtest::PngPixels pictures[2];
  const LONG heights[2] = {400, kHeight};
  for (int i = 0; i < 2; ++i) {
    PreviewWindow preview(kWidth, heights[i]);
    viewtest::MemoryDc memory(kWidth, heights[i]);
    HDC dc = GetDC(preview.window());
    const RECT whole{0, 0, kWidth, heights[i]};
    DrawPaperViewLayers(memory.dc, dc, &whole, context_, 0);
    ReleaseDC(preview.window(), dc);
    pictures[i] = viewtest::KeepDcPicture(memory.dc, i == 0 ? "own size" : "shrunk");
    numbers[i] = Numbers(memory.dc);
    ASSERT_TRUE(ViewSheet(preview.window(), i == 0 ? &own : &shrunk, &inside));
  }
  ASSERT_LT(shrunk.bottom - shrunk.top, own.bottom - own.top);
  ASSERT_EQ(numbers[0].size(), 4u);
  ASSERT_EQ(numbers[1].size(), 4u) << "the shrunk sheet's numbers are drawn on the view";
  for (size_t n = 0; n < 4; ++n) {
    const viewtest::Blit &big = numbers[0][n], &small = numbers[1][n];
    EXPECT_EQ(small.id, big.id);
    // Inside the shrunk sheet, in the cell its number has at own size.
    const RECT cell = Mapped(RECT{big.x, big.y, big.x + 11, big.y + 13}, own, shrunk);
    EXPECT_LE(std::abs(small.x - cell.left), 3) << "picture " << small.id;
    EXPECT_LE(std::abs(small.y - cell.top), 3) << "picture " << small.id;
    int differ = 0;
    for (LONG y = 1; y < 12; ++y)
      for (LONG x = 1; x < 10; ++x)
        differ += pictures[0].At(big.x + x, big.y + y) != pictures[1].At(small.x + x, small.y + y);
    EXPECT_EQ(differ, 0) << "picture " << small.id << " at " << small.x << "," << small.y;
  }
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
