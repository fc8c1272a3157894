// The sheet of the paper view fitted into a document page's preview, where
// the caption leaves less room than a standing sheet needs: each sheet is
// shown whole inside the view, at its own size where it fits and shrunk in
// proportion where it does not; the window drawn on keeps where the sheet
// went, and the layout check of the page tests finds a sheet outside its
// view by that record.
#include <cstdlib>
#include <functional>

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
