// The paper view: the pictures, raster operations and places of a table of
// settings worked out by hand from the picture sizes, the pending overrides
// drawn and the record left as it was, the watermark placeholder and its
// angle tables. The page numbers and finishing marks drawn over the sheet
// have tests of their own.
#include <cmath>
#include <cstring>
#include <functional>

#include <dproc/consistency_rules.h>
#include <dproc/preview_overrides.h>
#include <dproc/setting_views.h>
#include <dproc/settings_view.h>
#include <plat/muldiv.h>

#include "paper_view_fixture.h"
#include "view_test_support.h"

namespace docpagetest {
namespace {

using namespace vx;
using namespace vx::dproc;
using viewtest::Blit;
using viewtest::Blits;
using viewtest::MemoryDc;

// The places in the tables below hold for this size alone; a row that needs another height gives
// its own and builds its own rectangle.
constexpr RECT kPreview{0, 0, 200, 180};
// Every row's drawing starts with this picture at (2, 2), so the loop puts it before the row's
// list. The book's preview, 240 high, also lists it at y 202, where the first tile, 200 further
// up, ends.
constexpr WORD kTile = 204;

// Each row starts from the plain document, applies its settings, draws straight into a memory DC
// and compares the logged blits in order, so picture, raster operation, place and sequence must
// all match.
TEST_F(PaperViewTest, EachSettingDrawsItsPicturesAtTheirPlaces) {
  struct Row {
    const char* what;
    std::function<void(OEMDEV&)> set;
    std::vector<Blit> expected;  // after the background tile
    // Any value but 0 turns automatic scaling off; 0 leaves it on, as Plain() sets it.
    int scale = 0;  // 1: one above the zoom that fits the paper, -1: one below
    LONG height = 180;  // of the preview, 200 wide: the book needs a taller one to show at its own size
  };
  // A sheet is a mask drawn with SRCAND, which blacks out its shape, then the picture with
  // SRCINVERT at the same place, so the pair must stay in that order. The page content usually
  // follows 12 pixels in: a sheet at (55, 54) has its page at (67, 66), one at (41, 68) has it at
  // (53, 80). Rows that leave out the last two fields get scale 0 and height 180.
  const Row rows[] = {
      {"portrait A4 without N-up, colour", [](OEMDEV&) {},
       {{214, SRCAND, 55, 54}, {213, SRCINVERT, 55, 54}, {217, SRCCOPY, 67, 66}}},
      {"grey", [](OEMDEV& s) { s.nColorMode = 1; },
       {{214, SRCAND, 55, 54}, {213, SRCINVERT, 55, 54}, {260, SRCCOPY, 67, 66}}},
      {"2-up on a portrait document", [](OEMDEV& s) { s.bNup = 1, s.nNup = 1; },
       {{216, SRCAND, 41, 68}, {215, SRCINVERT, 41, 68}, {221, SRCCOPY, 53, 80}}},
      {"2-up with page borders: the divider starts at the centre",
       [](OEMDEV& s) { s.bNup = 1, s.nNup = 1, s.bNupBorder_ui = 1, s.bPageBorder = 1; },
       {{216, SRCAND, 41, 68}, {215, SRCINVERT, 41, 68}, {221, SRCCOPY, 53, 80}, {295, SRCAND, 52, 79},
        {297, SRCAND, 99, 80}}},
      {"4-up with page borders", [](OEMDEV& s) { s.bNup = 1, s.nNup = 2, s.bNupBorder_ui = 1, s.bPageBorder = 1; },
       {{214, SRCAND, 55, 54}, {213, SRCINVERT, 55, 54}, {222, SRCCOPY, 67, 66}, {296, SRCAND, 66, 65},
        {300, SRCAND, 67, 66}}},
      {"poster 3 x 3 with margin lines on a portrait document",
       [](OEMDEV& s) { s.bNup = 1, s.nNup = 8, s.nPosterMarginLine = 1; },
       {{537, SRCAND, 55, 54}, {538, SRCINVERT, 55, 54}, {217, SRCAND, 67, 66}}},
      {"poster 2 x 2 without margin lines on a landscape document",
       [](OEMDEV& s) { s.nOrientation = 2, s.bNup = 1, s.nNup = 7; },
       {{9976, SRCAND, 41, 68}, {9977, SRCINVERT, 41, 68}, {219, SRCAND, 53, 80}}},
      {"scale above the fit zoom", [](OEMDEV&) {},
       {{214, SRCAND, 55, 54}, {213, SRCINVERT, 55, 54}, {246, SRCCOPY, 67, 66}}, 1},
      {"scale below the fit zoom", [](OEMDEV&) {},
       {{214, SRCAND, 55, 54}, {213, SRCINVERT, 55, 54}, {230, SRCCOPY, 67, 66}}, -1},
      {"perfect binding on a portrait sheet, binding 1", [](OEMDEV& s) { s.bMusenToji = 1, s.nBinding = 1; },
       {{kTile, SRCCOPY, 2, 202}, {9975, SRCAND, 57, 85}, {9974, SRCINVERT, 57, 85}, {217, SRCCOPY, 68, 97}}, 0, 240},
      {"two colours, BlackBlue", [](OEMDEV& s) { s.nColorMode = 2, s.nSelectTwoColors = 2; },
       {{9961, SRCAND, 15, 115}, {9960, SRCINVERT, 15, 115}, {214, SRCAND, 55, 54}, {213, SRCINVERT, 55, 54},
        {217, SRCCOPY, 67, 66}}},
      {"overlay on a driver booklet with its border",
       [](OEMDEV& s) { s.nDuplex = 3, s.bOverlay = 1, s.bBookletBorder = 1; },
       {{216, SRCAND, 41, 68}, {215, SRCINVERT, 41, 68}, {551, SRCCOPY, 52, 80}, {11021, SRCAND, 99, 77},
        {11020, SRCINVERT, 99, 77}, {348, SRCAND, 51, 79}}},
      {"overlay on a driver booklet, order 2", [](OEMDEV& s) { s.nDuplex = 3, s.bOverlay = 1, s.nBookletOrder = 2; },
       {{216, SRCAND, 41, 68}, {215, SRCINVERT, 41, 68}, {551, SRCCOPY, 52, 80}, {11021, SRCAND, 49, 77},
        {11020, SRCINVERT, 49, 77}}},
      {"overlay on an ordinary sheet", [](OEMDEV& s) { s.bOverlay = 1; },
       {{214, SRCAND, 55, 54}, {213, SRCINVERT, 55, 54}, {217, SRCCOPY, 67, 66}, {332, SRCAND, 64, 63}}},
      {"two pages side by side on a portrait document", [](OEMDEV& s) { s.bLayout = 1, s.nLayoutMode = 0; },
       {{216, SRCAND, 41, 68}, {215, SRCINVERT, 41, 68}, {551, SRCCOPY, 52, 80}}},
      {"two pages stacked, grey, reduced, 2-up on a portrait document",
       [](OEMDEV& s) { s.bLayout = 1, s.nLayoutMode = 4, s.bNup = 1, s.nNup = 1, s.nColorMode = 1; },
       {{214, SRCAND, 55, 54}, {213, SRCINVERT, 55, 54}, {659 + 18 + 12 + 2, SRCCOPY, 67, 65}}, -1},
      {"orientation 0: no sheet", [](OEMDEV& s) { s.nOrientation = 0, s.bOverlay = 1, s.bWmk = 1; }, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // The record is shared by all rows, so it is reset first; otherwise the N-up or duplex of one
    // row would carry over into the next.
    Plain();
    row.set(Settings());
    if (row.scale != 0) {
      Settings().bScaleAuto = 0;
      // The fit zoom is computed from the row's own settings, so this must come after row.set. One
      // step to either side is enough to change the page picture: 217 at the fit becomes 246 above
      // it and 230 below it.
      Settings().nScale = SHORT(CalcFitToPaperZoom(GetPageDevMode(context_), &Settings(), 0) + row.scale);
    }
    // Copied after the scale is set, so the comparison further down sees changes made by the
    // drawing and not those made by the test.
    std::vector<BYTE> before(sizeof(OEMDEV));
    std::memcpy(before.data(), &Settings(), sizeof(OEMDEV));
    const RECT preview{0, 0, 200, row.height};
    MemoryDc target(200, row.height);
    // Counted once the target exists, so its own objects are in both counts and a difference can
    // come only from the drawing.
    const size_t objects = plat::LiveGdiObjects();
    DrawPaperViewLayers(target.dc, target.dc, &preview, context_, 0);
    EXPECT_EQ(plat::LiveGdiObjects(), objects);
    // For orientation 0 the row's list is empty, and the tile is then all that may be drawn, even
    // with overlay and watermark switched on.
    std::vector<Blit> expected = {{kTile, SRCCOPY, 2, 2}};
    expected.insert(expected.end(), row.expected.begin(), row.expected.end());
    EXPECT_EQ(viewtest::SheetBlits(target.dc), expected) << viewtest::Describe(viewtest::SheetBlits(target.dc));
    EXPECT_EQ(std::memcmp(before.data(), &Settings(), sizeof(OEMDEV)), 0);

    const vxtest::PngPixels png = viewtest::KeepDcPicture(target.dc, row.what);
    ASSERT_FALSE(png.Empty());
    // The frame lies outside the tile, which starts at (2, 2): the dark edge is probed at the top
    // left and the light one at the bottom right, (198, 178) in a preview 180 high.
    EXPECT_EQ(png.At(1, 1), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(png.At(198, row.height - 2), GetSysColor(COLOR_3DLIGHT));
    // No sheet picture in the table starts above y 54, so white found in rows 2 to 28 does not
    // come from a sheet.
    EXPECT_GT(png.Count(RECT{2, 2, 198, 29}, RGB(255, 255, 255)), 0) << "the caption";
  }
}

// Every slot set to a value other than the record's: the view shows the
// slots' values, and the record is as it was, byte for byte.
TEST_F(PaperViewTest, TheOverridesAreDrawnAndTheRecordIsRestored) {
  Plain();
  // Each value differs from what Plain() sets, so a slot that is ignored can show in the picture.
  // The two sizes of a pair are the same length in both units: 1500 x 1000 / 254 gives 5906 when
  // rounded.
  const auto pending = [](OEMDEV& s) {
    s.nOrientation = 2, s.nPaperSize = 256, s.nOutPaperSize = 9, s.bNup = 1, s.nNup = 2, s.bLayout = 1;
    s.nLayoutMode = 2, s.nDuplex = 2, s.nBinding = 3, s.bStaple = 1, s.nStapleMode = 2, s.bPunch = 1;
    s.nPunchNum = 2, s.sizInUserDefPaperMM = {1500, 2500}, s.sizInUserDefPaperIN = {5906, 9843};
    s.sizOutUserDefPaperMM = {1600, 2600}, s.sizOutUserDefPaperIN = {6299, 10236}, s.nPageLayout = 3;
  };
  // The picture of the pending values, drawn from a record that holds them.
  OEMDEV& s = Settings();
  const OEMDEV committed = s;
  // The live record takes the pending values just long enough to draw the reference picture. No
  // slot is set at this point, since Plain() cleared them, so the picture comes from the record
  // alone.
  pending(s);
  const OEMDEV wanted = s;
  MemoryDc expected(200, 180);
  DrawPaperViewLayers(expected.dc, expected.dc, &kPreview, context_, 0);
  // The record must hold the committed values again before the slots are set, or the overrides
  // would equal the record and prove nothing.
  s = committed;

  // The index in this array becomes the slot number, so the order must follow PaperViewSlot and
  // there must be an entry for each of the kPaperViewOverrides slots. The entries are untyped, so
  // the compiler does not notice two that are swapped. They point into wanted, which lives until
  // the test ends.
  const void* values[] = {&wanted.nOrientation, &wanted.nPaperSize, &wanted.nOutPaperSize, &wanted.bNup,
                          &wanted.nNup, &wanted.bLayout, &wanted.nLayoutMode, &wanted.nDuplex,
                          &wanted.nBinding, &wanted.bStaple, &wanted.nStapleMode, &wanted.bPunch,
                          &wanted.nPunchNum, &wanted.sizInUserDefPaperMM, &wanted.sizInUserDefPaperIN,
                          &wanted.sizOutUserDefPaperMM, &wanted.sizOutUserDefPaperIN, &wanted.nPageLayout};
  for (int slot = 0; slot < kPaperViewOverrides; ++slot) SetPaperViewOverride(&Work(), PaperViewSlot(slot), values[slot]);

  for (bool no_bitmap : {false, true}) {
    SCOPED_TRACE(no_bitmap ? "no compatible bitmap" : "drawn");
    MemoryDc target(200, 180);
    const size_t objects = plat::LiveGdiObjects();
    // The failure is switched on for this one call and off again before anything is checked, so it
    // cannot reach later drawings.
    plat::SetCompatibleBitmapFailure(no_bitmap);
    DrawPaperView(target.dc, &kPreview, context_, 0);
    plat::SetCompatibleBitmapFailure(false);
    EXPECT_EQ(plat::LiveGdiObjects(), objects);
    // Checked on both passes: the record must come back unchanged also when the view gives up for
    // want of a bitmap.
    EXPECT_EQ(std::memcmp(&committed, &Settings(), sizeof(OEMDEV)), 0);
    if (no_bitmap) {
      // Without the bitmap nothing at all may reach the target, so there is no picture to compare
      // and the pass ends here.
      EXPECT_TRUE(plat::DrawingLog(target.dc).empty());
      continue;
    }
    // All 36000 pixels are compared, so caption, frame and marks count as well as the sheet
    // pictures.
    int differing = 0;
    for (int y = 0; y < 180; ++y)
      for (int x = 0; x < 200; ++x) differing += GetPixel(target.dc, x, y) != GetPixel(expected.dc, x, y);
    EXPECT_EQ(differing, 0);
  }
  // The slots are emptied while the values they were set from still exist.
  ClearPreviewOverrides(&Work());
}

TEST_F(PaperViewTest, TheSnapshotIsDrawnWhileASubDialogIsOpen) {
  Plain();
  // This comes before the record is changed, because the drawing is expected to show the values
  // from before the change.
  SetSubDialogActive(context_, 1);
  Settings().bNup = 1, Settings().nNup = 1;  // the live record changes, the snapshot not
  MemoryDc target(200, 180);
  DrawPaperViewLayers(target.dc, target.dc, &kPreview, context_, kSettingViewSnapshot);
  // Reset ahead of the assertions, since a failing ASSERT leaves the test at once.
  SetSubDialogActive(context_, 0);
  const std::vector<Blit> blits = viewtest::SheetBlits(target.dc);
  // Guards the indexes below. Entry 0 is the tile, 1 and 2 are the sheet's mask and picture, 3 is
  // the page. Had the live 2-up record been drawn, entry 1 would be 216 at (41, 68) and entry 3
  // would be 221.
  ASSERT_GE(blits.size(), 4u);
  EXPECT_EQ(blits[1], (Blit{214, SRCAND, 55, 54}));
  EXPECT_EQ(blits[3], (Blit{217, SRCCOPY, 67, 66}));
}

// ---- Watermark ---------------------------------------------------------------------

std::vector<POINT> PlaceholderOrigins(HDC dc) {
  // The origins keep the order of drawing, which the cell test relies on when it matches them by
  // index.
  std::vector<POINT> at;
  for (const viewtest::DrawnText& t : viewtest::Texts(dc))
    if (t.text == u"********") at.push_back(t.at);
  return at;
}

// The origin the view should use for a cell, with the C library's sine.
POINT ExpectedOrigin(HDC dc, int points, const RECT& cell, double degrees) {
  LOGFONTW font{};
  // A negative height asks for the character height without internal leading. At 96 dots per inch
  // 10 points give 13 pixels and 3 points give 4.
  font.lfHeight = -MulDiv(points, GetDeviceCaps(dc, LOGPIXELSY), 72);
  font.lfWeight = FW_NORMAL;
  font.lfCharSet = DEFAULT_CHARSET;
  std::memcpy(font.lfFaceName, u"Times New Roman", sizeof(u"Times New Roman"));
  HFONT f = CreateFontIndirectW(&font);
  HGDIOBJ old = SelectObject(dc, f);
  SIZE extent{};
  // The text is measured unturned, as the font has no escapement; the turn is applied by the
  // arithmetic below.
  GetTextExtentPoint32W(dc, u"********", 8, &extent);
  SelectObject(dc, old);
  DeleteObject(f);
  // The half degree matches the angle tables, whose entries are taken half a degree past their
  // step. At 0 degrees the sine is therefore 8 and the cosine 999 in thousandths, not 0 and 1000.
  const double radians = (degrees + 0.5) * M_PI / 180;
  const int s = int(1000 * std::sin(radians)), c = int(1000 * std::cos(radians));
  // MulDiv rounds where a plain division would cut off: an extent of 13 gives 7, not 6.
  const int hx = MulDiv(extent.cx, 1, 2), hy = MulDiv(extent.cy, 1, 2);
  // The text's top left corner, (-hx, -hy) from the cell's centre, is turned counterclockwise with
  // y running down. With half extents 20 and 7 at 0 degrees, x moves by -20036 / 1000, or -20, and
  // y by -6833 / 1000, or -7.
  return POINT{cell.left + (cell.right - cell.left) / 2 + MulDiv(-(s * hy) - (c * hx), 1, 1000),
               cell.top + (cell.bottom - cell.top) / 2 + MulDiv(s * hx - c * hy, 1, 1000)};
}

TEST_F(PaperViewTest, TheWatermarkPlaceholderFillsEachCell) {
  Plain();
  OEMDEV& s = Settings();
  s.bWmk = 1, s.WmkInfo.nAngle = 0, s.WmkInfo.ptWmkPos = {0, 0}, s.WmkInfo.crColor = RGB(200, 0, 0);
  {
    SCOPED_TRACE("off");
    s.bWmk = 0;
    MemoryDc target(200, 180);
    DrawPaperViewLayers(target.dc, target.dc, &kPreview, context_, 0);
    EXPECT_TRUE(PlaceholderOrigins(target.dc).empty());
    s.bWmk = 1;
  }
  {
    // 4-up on a booklet: the two halves of the frame 348 at (51, 79), each
    // 2 x 2 cells at 3 points.
    SCOPED_TRACE("4-up booklet");
    s.nDuplex = 3, s.bNup = 1, s.nNup = 2;
    MemoryDc target(200, 180);
    DrawPaperViewLayers(target.dc, target.dc, &kPreview, context_, 0);
    const std::vector<POINT> at = PlaceholderOrigins(target.dc);
    // Two halves of four cells each, expected left half first and row by row within a half.
    ASSERT_EQ(at.size(), 8u);
    const RECT halves[2] = {{51, 79, 99, 146}, {99, 79, 147, 146}};
    int n = 0;
    for (const RECT& h : halves)
      for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j, ++n) {
          const LONG w = h.right - h.left, ht = h.bottom - h.top;
          // Both edges are computed from the half's full size, so neighbouring cells share an edge
          // and leave no gap. A half 67 high splits at 34, giving rows from 79 to 113 and from 113
          // to 146.
          const RECT cell{h.left + MulDiv(w, j, 2), h.top + MulDiv(ht, i, 2), h.left + MulDiv(w, j + 1, 2),
                          h.top + MulDiv(ht, i + 1, 2)};
          const POINT want = ExpectedOrigin(target.dc, 3, cell, 0);
          EXPECT_EQ(at[n].x, want.x) << n;
          EXPECT_EQ(at[n].y, want.y) << n;
        }
    // Back to one page on one sheet, so the angle cases below have a single region; the watermark
    // stays on.
    s.nDuplex = 1, s.bNup = 0, s.nNup = 0;
  }
  // One region, the frame 296 at (66, 65) of 67 x 95, 10 points; the angle
  // turns the text about the centre; a stored angle far out of range stays
  // inside the tables.
  const RECT frame{66, 65, 133, 160};
  const struct {
    SHORT angle;
    double degrees;
  } angles[] = {{-45, 315}, {30, 30}, {2000, 200}, {-3600, 0}};
  // The angle passes through the same reduction to one turn as below: 2000 degrees less five turns
  // is 200, and -3600 is ten whole turns, so 0.
  for (const auto& a : angles) {
    SCOPED_TRACE(a.angle);
    s.WmkInfo.nAngle = a.angle;
    MemoryDc target(200, 180);
    DrawPaperViewLayers(target.dc, target.dc, &kPreview, context_, 0);
    const std::vector<POINT> at = PlaceholderOrigins(target.dc);
    ASSERT_EQ(at.size(), 1u);
    const POINT want = ExpectedOrigin(target.dc, 10, frame, a.degrees);
    EXPECT_EQ(at[0].x, want.x);
    EXPECT_EQ(at[0].y, want.y);
  }
}

// Degrees become tenths and whole turns are taken off or added: 32767 gives 327670, less 91 turns
// of 3600 leaves 70; -2000 gives -20000, plus six turns is 1600. A full turn forward stays 3600,
// while a full turn back becomes 0.
TEST(WatermarkAngles, EscapementsComeBackIntoOneTurn) {
  const struct {
    SHORT degrees;
    int e;
  } cases[] = {{0, 0}, {-45, 3150}, {45, 450}, {360, 3600}, {-360, 0}, {-1, 3590}, {2000, 2000},
               {-2000, 1600}, {32767, 70}, {-32768, 3520}};
  for (const auto& c : cases) EXPECT_EQ(WatermarkEscapement(c.degrees), c.e) << c.degrees;
}

TEST(WatermarkAngles, TablesAgreeWithTheLibrarysSineAndCosine) {
  for (int e = 0; e < kAngleSteps; ++e) {
    // Each step is a tenth of a degree. Long double keeps the reference finer than a table built
    // in double would be.
    const long double radians = (e / 10.0L + 0.5L) * 3.141592653589793238462643383279502884L / 180;
    const long double products[2] = {1000 * sinl(radians), 1000 * cosl(radians)};
    const SHORT entries[2] = {WatermarkSinTable()[e], WatermarkCosTable()[e]};
    for (int t = 0; t < 2; ++t) {
      const long double product = products[t];
      const int truncated = int(truncl(product));
      // Such products arise at round angles: step 295 stands for 30 degrees, where 1000 times the
      // sine is 500 and rounding noise decides whether truncation gives 500 or 499. Both are
      // accepted.
      const bool on_integer = fabsl(product - roundl(product)) < 1e-9L;
      // This holds at the peaks too: at step 895, a right angle, the exact product is 1000 but the
      // entry may not exceed 999.
      EXPECT_LE(std::abs(entries[t]), 999) << e;
      if (entries[t] == truncated) continue;
      // A product on an integer may come out one lower in magnitude (the
      // library's own may be just below it).
      const int nearest = int(roundl(product));
      // Magnitudes are compared because truncation goes towards zero on both sides, so -500 may
      // come out as -499.
      const int magnitude = std::abs(entries[t]);
      EXPECT_TRUE(on_integer && (magnitude == std::abs(nearest) || magnitude == std::abs(nearest) - 1))
          << (t ? "cos " : "sin ") << e << ": " << entries[t] << " for " << double(product);
    }
  }
}

}  // namespace
}  // namespace docpagetest
