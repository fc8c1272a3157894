// Plain-page placement over the sample model: the layout table, the job
// paper's geometry, zooms (with their neutral answers where a size is 0),
// binding and image shifts, and the page settings record.
#include <cstdlib>
#include <cstring>
#include <memory>

#include "page/page_layout.h"
#include "page/page_settings_capture.h"
#include "page_fixture.h"

namespace {

using Shift = std::pair<LONG, LONG>;

// The tests change fields of the job and the device, call the placement functions directly and
// compare the numbers those write. The job starts as portrait A4 at 600 dpi on its own paper, and
// changes add up within a test, since job() refers to the settings inside pdev_. Paper sizes are
// in tenths of a millimetre and placements in device pixels. Where front and back sides differ,
// the test picks the side through nSides: 0 and 2 are treated as fronts, 1 and 3 as backs.
class PageLayoutTest : public PageFixture {
 protected:
  void Binding(BYTE edge, SHORT up, SHORT down, BYTE mode = 0) {
    job().bBinding = 1;
    job().nBinding = edge;
    job().nBindingUp = up;
    job().nBindingDown = down;
    job().nBindingMode = mode;
  }
  // Both outputs start at -1, so a call that leaves one unwritten cannot pass for a shift of 0,
  // which is what the test expects when binding is off.
  Shift BindingShift() {
    LONG dx = -1, dy = -1;
    CalcBindingShift(pdev_.get(), job(), &dx, &dy);
    return {dx, dy};
  }
};

TEST_F(PageLayoutTest, LayoutEntriesAndSheetOrientation) {
  EXPECT_EQ(GetLayoutEntry(pdev_.get()).nPagesPerSheet, 1);
  job().bNup = 1;
  job().nNup = 3;  // 6-up: 2 x 3 on a portrait sheet, 3 x 2 on a landscape one
  const LayoutEntry& six = GetLayoutEntry(pdev_.get());
  EXPECT_EQ(six.nPagesPerSheet, 6);
  // Columns and rows are packed into one number so that a single check covers both and tells them
  // apart: 2 columns and 3 rows give 23, the turned layout 32.
  EXPECT_EQ(six.nColumnsPortrait * 10 + six.nRowsPortrait, 23);
  EXPECT_EQ(six.nColumnsLandscape * 10 + six.nRowsLandscape, 32);
  // The job's own orientation is still 1 here. The sheet of a 6-up job is turned against its
  // portrait pages, so the answer is 2.
  EXPECT_EQ(GetPageSheetOrientation(pdev_.get()), 2);
  job().nNup = 6;  // no N-up mode: one page a sheet, as the job header says
  EXPECT_EQ(GetLayoutEntry(pdev_.get()).nPagesPerSheet, 1);
  EXPECT_EQ(GetPageSheetOrientation(pdev_.get()), 1);
  job().nNup = 8;  // a poster is no N-up
  EXPECT_EQ(GetNupMode(pdev_.get()), 0);
  job().nNup = 40;  // beyond the table: one page a sheet
  EXPECT_EQ(GetLayoutEntry(pdev_.get()).nPagesPerSheet, 1);
}

TEST_F(PageLayoutTest, JobPaperGeometryTurnsWithTheOrientation) {
  PageGeometry portrait{}, landscape{};
  CalcJobPageGeometry(&job(), 1, &portrait);
  CalcJobPageGeometry(&job(), 2, &landscape);
  EXPECT_EQ(portrait.lPaperWidth, 2100);
  EXPECT_EQ(portrait.lPaperLength, 2970);
  // Tenths of a millimetre become pixels by x dpi / 254 with the remainder dropped: 2100 x 600 /
  // 254 = 4960 and 2970 x 600 / 254 = 7015.
  EXPECT_EQ(portrait.lPhysicalWidth, 2100 * 600 / 254);
  EXPECT_EQ(portrait.lPhysicalHeight, 2970 * 600 / 254);
  EXPECT_EQ(landscape.lPaperWidth, 2970);
  EXPECT_EQ(landscape.lPhysicalWidth, portrait.lPhysicalHeight);
  EXPECT_EQ(landscape.lPrintableWidthPx, portrait.lPrintableHeightPx);
  // Turning the page swaps the margins with the sides: what the two side margins take from the
  // portrait width is what the landscape height loses.
  EXPECT_EQ(portrait.lPhysicalWidth - portrait.lPrintableWidthPx,
            landscape.lPhysicalHeight - landscape.lPrintableHeightPx);
  EXPECT_GT(portrait.lOffsetX, 0);
}

TEST_F(PageLayoutTest, FitZoomOfImposedPagesAndItsLimits) {
  EXPECT_EQ(CalcPageFitZoom(pdev_.get()), 100);  // not imposed
  job().bNup = 1;
  job().nNup = 1;
  job().nOutPaperSize = 8;  // A3
  const LONG a4_on_a3 = CalcPageFitZoom(pdev_.get());
  // A3 is about 1.41 times A4 along each side, so the zoom should lie near 141. The range leaves
  // room for the effect of the printable margins.
  EXPECT_GT(a4_on_a3, 130);
  EXPECT_LT(a4_on_a3, 150);
  job().nPaperSize = 256;
  // The paper here is still A3, 2970 units wide. A page of 20000 would need about 14 percent and
  // one of 300 about 990 percent. A zoom outside 25 to 400 gives 100 and not the nearest limit,
  // and so does a size of 0, by which nothing can be divided.
  const SHORT sizes[][2] = {{20000, 20000}, {300, 300}, {0, 0}};  // below 25, above 400, empty
  for (const auto& size : sizes) {
    job().sizInUserDefPaperMM = {size[0], size[1]};
    EXPECT_EQ(CalcPageFitZoom(pdev_.get()), 100) << size[0];
  }
}

TEST_F(PageLayoutTest, ZoomsOfAnEmptyPageAreNeutral) {
  // With zero page sizes a zoom would divide by 0. The cell zoom answers kScaleOne on both axes
  // instead, and the fit placement gives an empty width and height.
  pdev_->WorkGeometry = PageGeometry{};
  LONG zx = 0, zy = 0;
  CalcCellZoom(pdev_.get(), &zx, &zy);
  EXPECT_EQ(zx, kScaleOne);
  EXPECT_EQ(zy, kScaleOne);
  job().nOutPaperSize = 8;
  LONG x = -1, y = -1, w = -1, h = -1;
  CalcFitPlacement(pdev_.get(), &x, &y, &w, &h);
  EXPECT_EQ(w, 0);
  EXPECT_EQ(h, 0);

  // The document page itself on A3: placed centred, scaled up.
  job().nOutPaperSize = 356;
  // The geometry is computed while the output paper is still the job's own, and the switch to A3
  // comes after it. WorkGeometry thus describes the A4 page that is to be placed on the larger
  // sheet.
  CalcJobPageGeometry(&job(), 1, &pdev_->WorkGeometry);
  job().nOutPaperSize = 8;
  CalcFitPlacement(pdev_.get(), &x, &y, &w, &h);
  EXPECT_GT(w, pdev_->WorkGeometry.lPrintableWidthPx);
  EXPECT_GT(x, 0);
  EXPECT_GT(y, 0);
}

TEST_F(PageLayoutTest, BindingShiftMovesFrontAndBackSidesApart) {
  Binding(0, 10, 10);  // left edge, 10 mm at 600 dpi: (10 x 600 x 10 + 253) / 254 = 237
  EXPECT_EQ(BindingShift(), Shift(237, 0));
  // The sign of the shift follows the side, so that the margin lies along the same physical edge
  // of the sheet: +237 on the front becomes -237 on the back.
  pdev_->nSides = 1;  // a back side
  EXPECT_EQ(BindingShift(), Shift(-237, 0));
  Binding(2, 5, 5);  // top edge
  // The vertical shift is rounded like the horizontal one: (5 x 600 x 10 + 253) / 254 = 119.
  EXPECT_EQ(BindingShift(), Shift(0, -119));
  pdev_->nSides = 2;
  EXPECT_EQ(BindingShift(), Shift(0, 119));
  Binding(14, 10, 10);  // automatic: resolved to an edge before use
  const auto automatic = BindingShift();
  // The check does not say which edge is chosen, just that the whole 10 mm shift of 237 pixels is
  // there. The sum of the absolute values holds for either axis and either direction.
  EXPECT_EQ(std::abs(automatic.first) + std::abs(automatic.second), 237);
  job().bBinding = 0;
  EXPECT_EQ(BindingShift(), Shift(0, 0));
}

TEST_F(PageLayoutTest, BindingReductionKeepsRoomForTheMargin) {
  EXPECT_EQ(CalcBindingReduction(pdev_.get()), kScaleOne);
  Binding(0, 20, 20, 1);  // left edge, 20 mm, reduced
  PageGeometry g{};
  CalcJobPageGeometry(&job(), 1, &g);
  const LONGLONG p = g.lPrintableWidth;
  // The 20 mm margin is 200 units of the printable width p, and adding p / 2 rounds to the
  // nearest. With p = 2000, for example, the page would shrink to nine tenths of kScaleOne.
  EXPECT_EQ(CalcBindingReduction(pdev_.get()), LONG(((p - 200) * kScaleOne + p / 2) / p));
  LONG dx = 0, dy = 0;
  CalcBindingShift(pdev_.get(), job(), &dx, &dy);  // the reduced page lies against the margin
  // The front side moves by the full margin, (20 x 600 x 10 + 253) / 254 = 473 pixels, because the
  // reduced page must clear the bound edge.
  EXPECT_EQ(dx, (20 * 600 * 10 + 253) / 254);
  EXPECT_GT(dy, 0);
  pdev_->nSides = 1;  // the back side lies against the other edge
  CalcBindingShift(pdev_.get(), job(), &dx, &dy);
  // On the back the bound edge is on the other side. The reduced page stays at 0 and the room it
  // has freed becomes the margin there, so no shift is needed.
  EXPECT_EQ(dx, 0);
}

TEST_F(PageLayoutTest, ImageShiftNeedsTheModelSwitchAndAPositiveShiftMovesUp) {
  job().bImgShift = 1;
  job().nFrontImgShiftX = -10;
  job().nFrontImgShiftY = 10;
  job().nBackImgShiftX = 5;
  LONG dx = -1, dy = -1;
  // With the model's switch off, the shifts set in the job are ignored and both outputs are still
  // written as 0, replacing the -1 they start with.
  model()->nImageShiftByDriver = 0;
  CalcImageShift(pdev_.get(), job(), &dx, &dy);
  EXPECT_EQ(dx, 0);
  EXPECT_EQ(dy, 0);
  model()->nImageShiftByDriver = 1;
  CalcImageShift(pdev_.get(), job(), &dx, &dy);
  // Shifts are in tenths of a millimetre and rounded: 10 x 600 / 254 = 23.6 gives 24. Positive x
  // moves right, but positive y moves up, which is negative in device coordinates.
  EXPECT_EQ(dx, -24);
  EXPECT_EQ(dy, -24);
  // An odd nSides is a back side, which uses the back shifts instead of the front ones: 5 x 600 /
  // 254 = 11.8 gives 12.
  pdev_->nSides = 3;
  CalcImageShift(pdev_.get(), job(), &dx, &dy);
  EXPECT_EQ(dx, 12);
  EXPECT_EQ(dy, 0);
}

TEST_F(PageLayoutTest, APlainPageOnItsOwnPaperStartsAtTheMargins) {
  CalcJobPageGeometry(&job(), 1, &pdev_->WorkGeometry);
  CalcPageOrigin(pdev_.get(), 0);
  EXPECT_EQ(pdev_->ptPageOrigin.x, pdev_->WorkGeometry.lOffsetX);
  EXPECT_EQ(pdev_->ptPageOrigin.y, pdev_->WorkGeometry.lOffsetY);
  Binding(0, 10, 10);
  // The origin is worked out anew on every call and not added to the previous one. The second call
  // therefore gives the margin plus 237 and not twice the margin.
  CalcPageOrigin(pdev_.get(), 0);
  EXPECT_EQ(pdev_->ptPageOrigin.x, pdev_->WorkGeometry.lOffsetX + 237);
}

TEST_F(PageLayoutTest, PageSettingsRoundTrip) {
  job().nPaperSize = 8;
  job().nDuplex = 2;
  job().nPageStampStartNum = -7;
  job().WmkInfo.szKey[0] = 'W';
  pdev_->bJobHeaderWritten = 1;
  PageSettingsRecord page;
  CapturePageSettings(pdev_.get(), &page);
  EXPECT_EQ(page.byJobOpen, 1);
  EXPECT_EQ(page.byTabPageMode, PAGE_TAB_MODE_NONE);

  // The target starts as zero bytes, so whatever is found in it afterwards came from the record.
  auto other = std::make_unique<OEMDEV>();
  std::memset(other.get(), 0, sizeof(OEMDEV));
  RestorePageSettings(other.get(), &page);
  EXPECT_EQ(other->nPaperSize, 8);
  EXPECT_EQ(other->nPageStampStartNum, -7);
  EXPECT_EQ(std::memcmp(&other->WmkInfo, &job().WmkInfo, sizeof(WmkInfo)), 0);
  // The restored settings replace the job and are captured again. A setting that was captured but
  // not restored would now be 0 and differ from the first record if it was not 0 there.
  job() = *other;
  PageSettingsRecord again;
  pdev_->bJobHeaderWritten = 0;
  CapturePageSettings(pdev_.get(), &again);
  // The compare stops before byJobOpen because bJobHeaderWritten was changed between the two
  // captures, so that field is expected to differ.
  EXPECT_EQ(std::memcmp(&again, &page, offsetof(PageSettingsRecord, byJobOpen)), 0);
}

}  // namespace
