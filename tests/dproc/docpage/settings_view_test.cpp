// The preview dispatcher: the request of the printer picture byte by byte,
// the picture drawn by build/dist's VORMEX_D into control 1235, the frame
// around it, and the snapshot flag while a sub-dialog is open.
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include <vx/device_lists.h>

#include <dproc/preview_overrides.h>
#include <dproc/settings_view.h>

#include "doc_page_fixture.h"
#include "keep_picture.h"

namespace docpagetest {
namespace {

using namespace vx;
using namespace vx::dproc;

// A memory DC on a 24-bit bitmap; drawing goes straight onto it.
struct MemoryDc {
  HDC dc = nullptr;
  HBITMAP bitmap = nullptr;
  HGDIOBJ old = nullptr;
  // The bitmap comes from the screen DC because a new memory DC holds a 1 by 1 monochrome bitmap,
  // and a bitmap made compatible with that would be monochrome too.
  MemoryDc(int width, int height) {
    HDC screen = GetDC(nullptr);
    dc = CreateCompatibleDC(screen);
    bitmap = CreateCompatibleBitmap(screen, width, height);
    ReleaseDC(nullptr, screen);
    old = SelectObject(dc, bitmap);
  }
  ~MemoryDc() {
    // The first bitmap goes back in before the deletes, since GDI does not delete a bitmap that is
    // still selected into a DC.
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
};

// Each row writes its five settings and at most one override, builds the request through the
// page's context and compares the fields with the row. The two parts after the loop use a marker
// fill to find which bytes the builder leaves alone.
TEST_F(DocPageTest, ThePrinterViewRequestFollowsTheSettingsAndTheirOverrides) {
  ASSERT_TRUE(Open());
  const PageContext* context = GetPageContext(Page(0));
  struct Case {
    const char* what;
    SHORT source, out_bin;
    BYTE centre_fold, folding, mode;
    int override_slot;  // -1: none
    LONG override_value;
    const char* tray;
    int lit_out;  // index of the one output flag set, -1 none
    LONG f97, f109, f113;
  };
  // An override stands in for one setting and the others still count. In "folding's override wins"
  // the settings hold folding 0 and mode 5, which alone light nothing; the override makes folding
  // 1, so mode 5 now sets nFlag113. In "the fold's override wins" the setting is 1, the override
  // 0, and nFlag97 stays 0.
  const Case table[] = {
      {"tray 2, bin 258", 258, 258, 0, 0, 0, -1, 0, "InTray2", 0, 0, 0, 0},
      {"a tray no row carries", 999, 271, 0, 0, 0, -1, 0, "", 1, 0, 0, 0},
      {"a bin outside the twelve", 257, 300, 0, 0, 0, -1, 0, "InTray1", -1, 0, 0, 0},
      {"bin 272 is the third flag", 4, 272, 0, 0, 0, -1, 0, "InTrayManual", 2, 0, 0, 0},
      {"bin 281 is the last", 7, 281, 0, 0, 0, -1, 0, "InTrayAuto", 11, 0, 0, 0},
      {"centre fold with folding off", 257, 258, 1, 0, 3, -1, 0, "InTray1", 0, 1, 0, 0},
      {"mode 3 with folding off", 257, 258, 0, 0, 3, -1, 0, "InTray1", 0, 0, 0, 0},
      {"mode 5 with folding off", 257, 258, 0, 0, 5, -1, 0, "InTray1", 0, 0, 0, 0},
      {"mode 3 with folding on", 257, 258, 0, 1, 3, -1, 0, "InTray1", 0, 0, 1, 0},
      {"mode 5 with folding on", 257, 258, 0, 1, 5, -1, 0, "InTray1", 0, 0, 0, 1},
      {"the tray's override wins", 257, 258, 0, 0, 0, kPrnViewDefaultSource, 259, "InTray3", 0, 0, 0, 0},
      {"the bin's override wins", 257, 258, 0, 0, 0, kPrnViewOutBin, 271, "InTray1", 1, 0, 0, 0},
      {"the fold's override wins", 257, 258, 1, 0, 0, kPrnViewCenterStapleFold, 0, "InTray1", 0, 0, 0, 0},
      {"folding's override wins", 257, 258, 0, 0, 5, kPrnViewFolding, 1, "InTray1", 0, 0, 0, 1},
      {"the mode's override wins", 257, 258, 0, 1, 5, kPrnViewFoldingMode, 3, "InTray1", 0, 0, 1, 0},
  };
  for (const Case& c : table) {
    SCOPED_TRACE(c.what);
    Settings().nDefaultSource = c.source;
    Settings().nOutBin = c.out_bin;
    Settings().bCenterStapleFold = c.centre_fold;
    Settings().bFolding = c.folding;
    Settings().nFoldingMode = c.mode;
    // Overrides outlive a row. Without this the tray override 259 would still be there for the
    // next row, which expects InTray1 from source 257.
    ClearPreviewOverrides(&Work());
    if (c.override_slot >= 0) SetPrnViewOverride(&Work(), PrnViewSlot(c.override_slot), c.override_value);
    PrinterViewRequest request;
    // Zeroed first, so a flag the builder does not touch compares as 0.
    std::memset(&request, 0, sizeof(request));
    BuildPrinterViewRequest(1, context, &request);
    EXPECT_EQ(int(request.bShowSelection), 1);
    EXPECT_EQ((const void*)request.pOptionRows, (const void*)ModuleDeviceOptionList());
    EXPECT_EQ((const void*)request.pDevOption, (const void*)&Options());
    EXPECT_STREQ(request.szInTray, c.tray);
    // The first two output flags are fields of their own and the other ten an array, so flag i
    // from 2 on is bOutTrays[i - 2]: bin 281, flag 11, is bOutTrays[9].
    LONG flags[12] = {request.bOutTray258, request.bOutTray271};
    for (int i = 2; i < 12; ++i) flags[i] = request.bOutTrays[i - 2];
    for (int i = 0; i < 12; ++i) EXPECT_EQ(flags[i], i == c.lit_out ? 1 : 0) << "flag " << i;
    EXPECT_EQ(LONG(request.nFlag97), c.f97);
    EXPECT_EQ(LONG(request.nFlag109), c.f109);
    EXPECT_EQ(LONG(request.nFlag113), c.f113);
    const BYTE zero[8] = {};
    EXPECT_EQ(std::memcmp(request.zero101, zero, sizeof(zero)), 0);
  }
  ClearPreviewOverrides(&Work());

  // Show-choices 0 writes bytes 0, 1 and 9 only; without a DevOption block
  // nothing is written.
  PrinterViewRequest request;
  // 0xAB marks the bytes: one that still holds it afterwards was not written.
  std::memset(&request, 0xAB, sizeof(request));
  BuildPrinterViewRequest(0, context, &request);
  EXPECT_EQ(int(request.bShowSelection), 0);
  EXPECT_EQ((const void*)request.pDevOption, (const void*)&Options());
  // This points into request itself, so it also sees the second fill and build below.
  const BYTE* bytes = reinterpret_cast<const BYTE*>(&request);
  // The pointer at byte 9 takes eight bytes, so the untouched part begins at 9 + 8 = 17.
  for (size_t i = 17; i < sizeof(request); ++i) ASSERT_EQ(bytes[i], 0xAB) << "byte " << i;
  std::memset(&request, 0xAB, sizeof(request));
  BuildPrinterViewRequest(1, nullptr, &request);
  for (size_t i = 0; i < sizeof(request); ++i) ASSERT_EQ(bytes[i], 0xAB) << "byte " << i;
}

// Reads the chosen trays out of the drawing log by resource id and raster operation, so the order
// of the blits is checked as well as the pictures.
TEST_F(DocPageTest, ThePrinterViewLightsTheChosenTrays) {
  ASSERT_TRUE(Open());
  Choose(Options(), "OpOutTray1", "EnaOpOutTray1");
  Choose(Options(), "OpInTray3", "EnaOpInTray3");
  Work().bPrinterView = 1;
  Settings().nDefaultSource = kTray2;
  Settings().nOutBin = 271;
  Settings().bFolding = 1;
  Settings().nFoldingMode = 3;
  // Made before bitmap creation is set to fail below, because the constructor needs
  // CreateCompatibleBitmap itself.
  MemoryDc target(240, 180);
  const RECT rect{0, 0, 240, 180};
  const size_t before = plat::LiveGdiObjects();
  // With no off-screen bitmap to be had, the view's blits go directly to target.dc, whose log is
  // read below. The object count around the call shows that this path releases what it creates.
  // The failure is switched off again before KeepPicture draws the page.
  plat::SetCompatibleBitmapFailure(true);
  DrawSettingView(100, Page(0), target.dc, &rect, GetPageContext(Page(0)), 0);
  plat::SetCompatibleBitmapFailure(false);
  EXPECT_EQ(plat::LiveGdiObjects(), before);
  std::vector<std::pair<WORD, DWORD>> lit;
  for (const plat::DrawRecord& r : plat::DrawingLog(target.dc))
    if (r.op == "BitBlt" && r.resourceId >= 117 && r.resourceId != 128 && r.resourceId != 129 &&
        (r.resourceId < 106 || r.resourceId > 116))
      lit.push_back({r.resourceId, r.rop});
  // After the body: tray 2's mask and picture, then output tray 271's.
  ASSERT_GE(lit.size(), 5u);
  using Lit = std::vector<std::pair<WORD, DWORD>>;
  // Each tray is a pair: SRCAND with the mask blacks out the tray's shape, then SRCINVERT puts the
  // picture into the black. The other order would spoil the colours, so the pairs are compared in
  // sequence.
  const Lit expected = {{135, SRCAND}, {118, SRCINVERT}, {523, SRCAND}, {522, SRCINVERT}};
  // Entry 0 is the body and is skipped; the size check above keeps begin() + 5 within the vector.
  EXPECT_EQ(Lit(lit.begin() + 1, lit.begin() + 5), expected);

  // The preview control of the page paints the same picture, framed.
  vxtest::KeepPicture(Page(0), "printer_view_tray2");
}

TEST_F(DocPageTest, TheFrameIsSunkenOnTheRectanglesEdges) {
  MemoryDc target(220, 200);
  const RECT rect{10, 10, 210, 190};
  // The second pass shows that painting again gives the same four lines and leaves no GDI object
  // behind. The log is cleared each time, or it would hold eight lines by then.
  for (int paint = 0; paint < 2; ++paint) {
    const size_t before = plat::LiveGdiObjects();
    plat::ClearDrawingLog(target.dc);
    DrawViewFrame(target.dc, &rect);
    EXPECT_EQ(plat::LiveGdiObjects(), before);
    std::vector<std::pair<std::vector<POINT>, COLORREF>> lines;
    for (const plat::DrawRecord& r : plat::DrawingLog(target.dc))
      if (r.op == "LineTo") lines.push_back({r.logical, r.colour});
    ASSERT_EQ(lines.size(), 4u);
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW), light = GetSysColor(COLOR_3DLIGHT);
    // One closed path from the top right corner: left along the top, down, right along the bottom
    // and up again. The first two lines, top and left, are in shadow and the other two light,
    // which gives the sunken look.
    const POINT expected[4][2] = {{{210, 10}, {10, 10}}, {{10, 10}, {10, 190}}, {{10, 190}, {210, 190}},
                                  {{210, 190}, {210, 10}}};
    for (int i = 0; i < 4; ++i) {
      ASSERT_EQ(lines[i].first.size(), 2u);
      EXPECT_EQ(lines[i].first[0].x, expected[i][0].x) << i;
      EXPECT_EQ(lines[i].first[0].y, expected[i][0].y) << i;
      EXPECT_EQ(lines[i].first[1].x, expected[i][1].x) << i;
      EXPECT_EQ(lines[i].first[1].y, expected[i][1].y) << i;
      EXPECT_EQ(lines[i].second, i < 2 ? shadow : light) << i;
    }
  }
  // Four pixels wide: the shadow reaches 2 pixels inside the top edge.
  EXPECT_EQ(GetPixel(target.dc, 100, 11), GetSysColor(COLOR_BTNSHADOW));
  // The bottom line runs along y = 190, so row 189 is just inside it.
  EXPECT_EQ(GetPixel(target.dc, 100, 189), GetSysColor(COLOR_3DLIGHT));
}

TEST_F(DocPageTest, ThePaperAndQualityViewsGetTheSnapshotFlagWhileASubDialogIsOpen) {
  ASSERT_TRUE(Open());
  const PageContext* context = GetPageContext(Page(0));
  MemoryDc target(100, 100);
  const RECT rect{0, 0, 100, 100};
  // Empties the step trace, so that steps recorded while the sheet opened are not counted among
  // the views.
  ResetPageSteps();
  DrawSettingView(100, Page(0), target.dc, &rect, context, SettingViewFlags(context));
  // SettingViewFlags reads this state when it is called, so it has to be set before the next draw
  // and cleared after it.
  SetSubDialogActive(context, 1);
  DrawSettingView(105, Page(1), target.dc, &rect, context, SettingViewFlags(context));
  SetSubDialogActive(context, 0);
  DrawSettingView(2531, Page(1), target.dc, &rect, context, 0);
  // The views' own steps, without the layers they call.
  std::vector<std::pair<std::string, DWORD>> views;
  const PageStepTrace& trace = LastPageSteps();
  // rfind with position 0 matches at the start of the name only, which makes it a prefix test for
  // "Draw".
  for (DWORD i = 0; i < trace.count; ++i)
    if (std::string(trace.steps[i].name).rfind("Draw", 0) == 0) views.push_back({trace.steps[i].name, trace.steps[i].detail});
  // Control 100 leads to the paper view, 105 and 2531 to the quality view; the second value is the
  // flags each view received.
  const std::vector<std::pair<std::string, DWORD>> expected = {
      {"DrawPaperView", 0}, {"DrawQualityView", kSettingViewSnapshot}, {"DrawQualityView", 0}};
  EXPECT_EQ(views, expected);
}

}  // namespace
}  // namespace docpagetest
