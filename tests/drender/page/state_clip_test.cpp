// The state operators every drawing call needs (transfer modes, ROP, fill
// mode) through the cache, and the page clip with its operators.
#include "clip/page_clip.h"
#include "page/page_layout.h"
#include "page_fixture.h"
#include "state/state_operators.h"

namespace {

// These tests call the state and clip writers and read the operators back from the collected
// output. Dump() takes what was written since its last call, so each text shows one step alone.
// The writers compare a request with the values held in XLState and the clip state and stay silent
// when nothing changes, so the result of a call depends on the calls before it. SetUp puts values
// into the transfer mode and ROP caches that no request here equals, which makes the first request
// write its operators. Fill and clip mode keep their initial 0.
class StateClipTest : public PageFixture {
 protected:
  void SetUp() override {
    PageFixture::SetUp();
    pdev_->XLState.byPaintTxMode = 255;
    pdev_->XLState.bySourceTxMode = 255;
    pdev_->XLState.dwRop3 = 0xFFFFFFFF;
  }
  // Counts whole operator names in a dump that still has its offsets, since the blank after the
  // offset marks the start of a name. The character after the name must be a blank or the end of
  // the line, so "Rectangle" does not count a "RectanglePath".
  int Count(const std::string& text, const std::string& op) {
    int n = 0;
    for (size_t at = text.find(" " + op); at != std::string::npos; at = text.find(" " + op, at + 1)) {
      const char next = at + op.size() + 1 < text.size() ? text[at + op.size() + 1] : '\n';
      if (next == ' ' || next == '\n') ++n;
    }
    return n;
  }
};

TEST_F(StateClipTest, UpdateXLRopWritesOnlyWhatTheCacheDoesNotHold) {
  UpdateXLRop(pdev_.get(), 0xF0);
  std::string text = Dump();
  EXPECT_EQ(Line(text, "SetPaintTxMode"), "SetPaintTxMode TxMode=ubyte(0)");
  EXPECT_EQ(Line(text, "SetSourceTxMode"), "SetSourceTxMode TxMode=ubyte(0)");
  EXPECT_EQ(Line(text, "SetROP"), "SetROP ROP3=ubyte(240)");
  UpdateXLRop(pdev_.get(), 0xF0);
  EXPECT_EQ(Dump().find("Set"), std::string::npos);
  // A new ROP leaves the cached transfer modes valid, so SetROP alone is written.
  UpdateXLRop(pdev_.get(), 0xCC);
  text = Dump();
  EXPECT_EQ(Count(text, "SetROP"), 1);
  EXPECT_EQ(Count(text, "SetPaintTxMode"), 0);

  pdev_->XLState.dwRop3 = 0x00FC008A;  // as the device state is prepared: no byte request equals it
  // The cache is compared as a full 32-bit value. 0xFC differs from 0x00FC008A although that byte
  // occurs in it, so the operator is written, with 252 as its byte.
  UpdateXLRop(pdev_.get(), 0xFC);
  EXPECT_EQ(Line(Dump(), "SetROP"), "SetROP ROP3=ubyte(252)");
}

TEST_F(StateClipTest, FillAndClipModesAreWrittenOnChange) {
  WriteXLSetFillMode(pdev_.get(), 0);
  WriteXLSetClipMode(pdev_.get(), 0);
  EXPECT_EQ(Dump().find("Set"), std::string::npos);  // both already hold 0
  WriteXLSetFillMode(pdev_.get(), 1);
  WriteXLSetFillMode(pdev_.get(), 1);
  WriteXLSetClipMode(pdev_.get(), 1);
  WriteXLSetClipMode(pdev_.get(), 1);
  const std::string text = Dump();
  EXPECT_EQ(Count(text, "SetFillMode"), 1);
  EXPECT_EQ(Line(text, "SetClipMode"), "SetClipMode ClipMode=ubyte(1)");
  EXPECT_EQ(Count(text, "SetClipMode"), 1);
}

TEST_F(StateClipTest, APageOnItsOwnPaperIsClippedToThePageOnce) {
  CalcJobPageGeometry(&job(), 1, &pdev_->DeviceGeometry);
  InitPageClip(pdev_.get());
  // The repeated call finds the page clip already set and writes nothing, hence a count of 1 for
  // two calls.
  InitPageClip(pdev_.get());
  const std::string text = Dump();
  EXPECT_EQ(Count(text, "SetClipToPage"), 1);
  EXPECT_EQ(Count(text, "SetClipRectangle"), 0);
  EXPECT_EQ(pdev_->Clip.wPageClipState, 1);
}

TEST_F(StateClipTest, CellsAreClippedToTheirPrintableSize) {
  pdev_->DeviceGeometry.lPhysicalWidth = 4960;
  pdev_->DeviceGeometry.lPhysicalHeight = 7016;
  pdev_->DeviceGeometry.lOffsetX = 100;
  pdev_->DeviceGeometry.lOffsetY = 120;
  pdev_->DeviceGeometry.lPrintableWidthPx = 4700;  // right margin 160
  pdev_->DeviceGeometry.lPrintableHeightPx = 6700;  // bottom margin 196
  LONG w = 0, h = 0;
  CellPrintableSize(pdev_.get(), &w, &h);
  // The larger of two opposite margins is taken off both sides, which keeps the cell symmetrical.
  // Across, the margins are 100 and 4960 - 100 - 4700 = 160, so the width is 4960 - 320 = 4640.
  // Down, they are 120 and 196, which gives 6624.
  EXPECT_EQ(w, 4960 - 2 * 160);
  EXPECT_EQ(h, 7016 - 2 * 196);

  job().bNup = 1;
  job().nNup = 1;  // 2-up: the cells are turned
  CellPrintableSize(pdev_.get(), &w, &h);
  // For turned cells width and height change places, so the box below is 6624 wide and 4640 high.
  EXPECT_EQ(w, 7016 - 2 * 196);
  InitPageClip(pdev_.get());
  const std::string text = Dump();
  EXPECT_EQ(Line(text, "SetClipRectangle"), "SetClipRectangle BoundingBox=uint16_box(0,0,6624,4640) ClipRegion=ubyte(0)");
  EXPECT_EQ(Line(text, "RectanglePath"), "RectanglePath BoundingBox=uint16_box(0,0,6624,4640)");
  EXPECT_EQ(Line(text, "SetClipIntersect"), "SetClipIntersect ClipRegion=ubyte(0)");
  // The clip is written in two forms, a rectangle first and then an intersection with a path. The
  // order matters because the intersection narrows the clip that is in force when it comes.
  EXPECT_LT(text.find("SetClipRectangle"), text.find("SetClipIntersect"));
}

TEST_F(StateClipTest, AManualZoomThePaperCannotHoldNarrowsTheClip) {
  CalcJobPageGeometry(&job(), 1, &pdev_->DeviceGeometry);
  const LONG pw = pdev_->DeviceGeometry.lPrintableWidthPx;
  LONG w = 0, h = 0;
  ScaledPaperClipSize(pdev_.get(), &w, &h);  // automatic zoom: the printable area
  EXPECT_EQ(w, pw);
  job().bScaleAuto = 0;
  job().nScale = 200;
  ScaledPaperClipSize(pdev_.get(), &w, &h);
  // A manual zoom of 200 percent doubles what is drawn, so the clip before scaling is pw x 100 /
  // 200.
  EXPECT_EQ(w, pw / 2);
  job().nScale = 0;  // no zoom to divide by
  ScaledPaperClipSize(pdev_.get(), &w, &h);
  EXPECT_EQ(w, pw);
  job().nScale = 200;
  // The width in tenths of a millimetre is cleared while the pixel width stays. The function then
  // gives up the zoom and answers with the pixel width.
  pdev_->DeviceGeometry.lPrintableWidth = 0;  // an empty device page
  ScaledPaperClipSize(pdev_.get(), &w, &h);
  EXPECT_EQ(w, pw);
}

TEST_F(StateClipTest, APlainPageIsPlacedScaledAndClipped) {
  CalcJobPageGeometry(&job(), 1, &pdev_->WorkGeometry);
  pdev_->DeviceGeometry = pdev_->WorkGeometry;
  PlacePlainPage(pdev_.get(), 0);
  std::string text = Dump();
  // The search text ends after the x value, so the y of the origin is not checked here.
  EXPECT_NE(Line(text, "SetPageOrigin").find("sint16_xy(" + std::to_string(pdev_->WorkGeometry.lOffsetX)),
            std::string::npos) << text;
  EXPECT_EQ(Line(text, "SetPageScale"), "SetPageScale PageScale=real32_xy(1,1)");
  EXPECT_EQ(Count(text, "SetClipToPage"), 1);

  job().bScaleAuto = 0;
  job().nScale = 50;  // a manual zoom of half
  job().bNup = 1;
  job().nNup = 8;  // a poster: no page clip here
  PlacePlainPage(pdev_.get(), 0);
  text = Dump();
  // The percentage becomes a factor for both axes: 50 / 100 = 0.5.
  EXPECT_EQ(Line(text, "SetPageScale"), "SetPageScale PageScale=real32_xy(0.5,0.5)");
  EXPECT_EQ(Count(text, "SetClipToPage"), 0);
}

}  // namespace
