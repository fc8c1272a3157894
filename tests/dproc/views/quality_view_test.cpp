// The quality view: the mode's picture pair composed on white at its place,
// in colour and in grey, the two-colour legend, and the objects given back.
#include <dproc/module_state.h>
#include <dproc/setting_views.h>
#include <dproc/settings_view.h>

#include "doc_page_fixture.h"
#include "keep_picture.h"
#include "view_test_support.h"

namespace docpagetest {
namespace {

using namespace vx;
using namespace vx::dproc;
using viewtest::MemoryDc;

// The picture tests expect a 144x135 image centred here: 200 / 2 - 144 / 2 = 28 across, and 180 /
// 2 - 135 / 2 = 90 - 67 = 23 down, because the integer half of 135 is 67. Changing this rectangle
// moves the places the tests below spell out as numbers.
constexpr RECT kPreview{0, 0, 200, 180};

// The test's own composite of a pair: AND then XOR on white, from bitmaps
// loaded with LoadBitmapW.
struct Composite : MemoryDc {
  // Builds the expected picture without the view's own code, so the two can be compared pixel by
  // pixel. The base makes the DC first; the white fill matters because AND needs set bits to leave
  // the mask's shape behind.
  Composite(WORD image, WORD mask) : MemoryDc(144, 135) {
    PatBlt(dc, 0, 0, 144, 135, WHITENESS);
    HDC source = CreateCompatibleDC(dc);
    // The mask has to go first: AND on white leaves the mask itself, and XOR then puts the image
    // into its black parts. XOR first would invert the image against white, and the AND would cut
    // into that.
    for (const auto& [id, rop] : {std::pair{mask, SRCAND}, std::pair{image, SRCINVERT}}) {
      HBITMAP bitmap = LoadBitmapW(Module().hImageResources, MAKEINTRESOURCEW(id));
      loaded = loaded && bitmap != nullptr;
      HGDIOBJ old = SelectObject(source, bitmap);
      BitBlt(dc, 0, 0, 144, 135, source, 0, 0, rop);
      // The bitmap is taken out of the source DC before it is deleted, since GDI does not free a
      // bitmap that is still selected.
      SelectObject(source, old);
      DeleteObject(bitmap);
    }
    DeleteDC(source);
  }
  // The initializer runs before the constructor's body, so the loop starts from true, and one
  // failed load of the two leaves it false.
  bool loaded = true;
};

class QualityViewTest : public DocPageTest {
 protected:
  void SetUp() override {
    DocPageTest::SetUp();
    // A fatal failure here makes GoogleTest skip the test body, so the tests can use context_
    // without checking it.
    ASSERT_TRUE(Open());
    // Both pages share the sheet's state; the first is the one created.
    context_ = GetPageContext(Page(0));
  }
  const PageContext* context_ = nullptr;
};

TEST_F(QualityViewTest, TheModesPictureIsComposedAtItsPlace) {
  const struct {
    const char* what;
    BYTE mode, match;
    WORD image, mask;
  } cases[] = {
      {"automatic in colour", 0, 0, 369, 370},
      {"document in colour", 0, 1, 395, 396},
      {"document in grey", 1, 1, 397, 398},
      {"ICM in grey is the automatic grey", 1, 7, 371, 372},
      {"circles in two colours", 2, 9, 1082, 1083},
      {"an unknown mode as automatic", 1, 42, 371, 372},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Selection 7 lies past the six pairs the legend is drawn for, so the two-colour case compares
    // the picture alone.
    Settings().nColorMode = c.mode, Settings().nColorMatch = c.match, Settings().nSelectTwoColors = 7;
    MemoryDc target(200, 180);
    // Counted after the target exists and before the composite is made, so a difference can come
    // from DrawQualityView alone.
    const size_t objects = plat::LiveGdiObjects();
    DrawQualityView(target.dc, &kPreview, context_, 0);
    EXPECT_EQ(plat::LiveGdiObjects(), objects);
    const Composite composite(c.image, c.mask);
    ASSERT_TRUE(composite.loaded);
    // Differences are summed and checked once; a misplaced picture then gives one failure instead
    // of up to 144 * 135 = 19440.
    int differing = 0;
    for (int y = 0; y < 135; ++y)
      for (int x = 0; x < 144; ++x) differing += GetPixel(target.dc, 28 + x, 23 + y) != GetPixel(composite.dc, x, y);
    EXPECT_EQ(differing, 0);
    const vxtest::PngPixels png = viewtest::KeepDcPicture(target.dc, c.what);
    ASSERT_FALSE(png.Empty());
    // Points one pixel inside opposite corners: shadow at the top left and light at the bottom
    // right give the sunken edge.
    EXPECT_EQ(png.At(1, 1), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(png.At(198, 178), GetSysColor(COLOR_3DLIGHT));
    // (20, 20) is inside the edge but left of 28 and above 23, so the picture does not cover it.
    EXPECT_EQ(png.At(20, 20), RGB(255, 255, 255)) << "white around the picture";
  }
}

TEST_F(QualityViewTest, TheLegendSitsLowerForPresentationAndCad) {
  Settings().nColorMode = 2, Settings().nSelectTwoColors = 2;
  for (BYTE match : {1, 3, 6}) {
    SCOPED_TRACE(int(match));
    Settings().nColorMatch = match;
    MemoryDc target(200, 180);
    QualityView_DrawTwoColorLegend(target.dc, &kPreview, &Settings());
    // The same centring as the picture plus an offset: 90 - 67 + 3 = 26 for match 1, and 90 - 67 +
    // 17 = 40 for 3 and 6.
    const LONG y = 90 - 135 / 2 + (match == 1 ? 3 : 17);
    // The vectors are compared in order, so the mask's AND has to come before the image's XOR.
    const std::vector<viewtest::Blit> expected = {{9961, SRCAND, 15, y}, {9960, SRCINVERT, 15, y}};
    EXPECT_EQ(viewtest::Blits(target.dc), expected) << viewtest::Describe(viewtest::Blits(target.dc));
  }
  // Only in two-colour mode, only for the six pairs.
  for (const auto& [mode, select] : {std::pair<BYTE, BYTE>{0, 2}, std::pair<BYTE, BYTE>{2, 6}}) {
    Settings().nColorMode = mode, Settings().nSelectTwoColors = select;
    MemoryDc target(200, 180);
    QualityView_DrawTwoColorLegend(target.dc, &kPreview, &Settings());
    EXPECT_TRUE(viewtest::Blits(target.dc).empty());
  }
}

TEST_F(QualityViewTest, NothingIsDrawnWithoutAMemoryBitmap) {
  MemoryDc target(200, 180);
  const size_t objects = plat::LiveGdiObjects();
  // Switched on after the target is built, because MemoryDc itself needs CreateCompatibleBitmap.
  plat::SetCompatibleBitmapFailure(true);
  DrawQualityView(target.dc, &kPreview, context_, 0);
  // Switched off before the checks, so the failure does not reach whatever runs next.
  plat::SetCompatibleBitmapFailure(false);
  EXPECT_EQ(plat::LiveGdiObjects(), objects);
  EXPECT_TRUE(plat::DrawingLog(target.dc).empty());
}

// The previews of the two test pages, for a person to look at.
TEST_F(QualityViewTest, ThePagesShowTheirViews) {
  Settings().nColorMode = 2, Settings().nSelectTwoColors = 2, Settings().nColorMatch = 3;
  Settings().bNup = 1, Settings().nNup = 2, Settings().bNupBorder_ui = 1, Settings().bPageBorder = 1;
  Settings().nPaperSize = 256, Settings().sizInUserDefPaperMM = {2159, 2794}, Settings().nCopies = 3;
  Settings().bWmk = 1, Settings().WmkInfo.nAngle = 30, Settings().WmkInfo.crColor = RGB(220, 0, 0);
  for (int page = 0; page < 2; ++page) {
    // The settings were written straight into the state, which tells no window; the invalidation
    // makes the page repaint, and the message pump below delivers that paint before the picture is
    // kept.
    InvalidateRect(Page(page), nullptr, FALSE);
    PropSheet_SetCurSel(Sheet(), nullptr, page);
    plat::ui::PumpMessages();
    vxtest::KeepPicture(Page(page), page == 0 ? "paper_view" : "quality_view");
  }
}

}  // namespace
}  // namespace docpagetest
