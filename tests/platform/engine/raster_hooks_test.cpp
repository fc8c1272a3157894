// Raster operations, region fills, gradients and glyph-index text drawn with
// gdi calls on a printer DC: each reaches the renderer's hook for it with
// the engine objects it needs, and only when the renderer's surface asked
// for that hook.
#include <plat/gdi_test.h>
#include <vx/bound_export.h>

#include "raster_program.h"
#include "recording_fixture.h"

namespace {

const std::vector<std::string> kDrawingHooks = {"DrvBitBlt",  "DrvCopyBits",     "DrvStretchBlt", "DrvStretchBltROP",
                                                "DrvPaint",   "DrvGradientFill", "DrvFillPath",   "DrvStrokePath",
                                                "DrvTextOut", "DrvLineTo",       "DrvStrokeAndFillPath"};

class RasterHooksTest : public RecordingPageTest {
 protected:
  void Open() { OpenPage(u"Raster", DcKind::Gdi); }
  std::vector<std::string> Drawing() const {
    std::vector<std::string> out;
    for (auto& l : Calls())
      for (auto& hook : kDrawingHooks)
        if (l.rfind(hook + " ", 0) == 0) out.push_back(l);
    return out;
  }
  void SetSurfaceHooks(FLONG hooks) {
    vx::BoundExport<void (*)(FLONG)>(module_, "SetSurfaceHooks")(hooks);
  }

  void DrawProgram() { vx_test::DrawRasterProgram(dc_, &glyphs_); }

  std::vector<WORD> glyphs_;
};

TEST_F(RasterHooksTest, GdiProgramReachesEachHookWithItsObjects) {
  Open();
  DrawProgram();
  const std::string page = " clip=0[0,0,4800,6600;]";
  // Colours are 0xBBGGRR; format 5 is 24 bits, 3 is 8 bits.
  const std::vector<std::string> expected = {
      "DrvBitBlt rop=8888 dest=10,10,12,12" + page + " source=5 from=0,0 pixel=0000ff",
      "DrvBitBlt rop=5a5a dest=20,20,50,50" + page + " brush=563412",
      "DrvBitBlt rop=c0c0 dest=60,10,61,12" + page + " source=5 from=0,0 pixel=00ff00 brush=563412",
      "DrvCopyBits dest=70,10,72,12" + page + " source=5 from=0,0 pixel=0000ff",
      "DrvStretchBlt format=5 size=2x2 dest=300,100,100,200" + page + " xlate=1[]",
      "DrvStretchBltROP rop=8888 dest=300,300,100,400 part=0,0,2,2" + page + " pixel=0000ff",
      "DrvStretchBltROP rop=6666 dest=0,500,40,520 part=0,0,2,1" + page + " pixel=00ff00",
      "DrvFillPath path={15:8000,0 12640,14400 320,5600 15680,5600 3360,14400}" + page + " brush=563412 mode=2",
      "DrvFillPath path={15:8000,0 12640,14400 320,5600 15680,5600 3360,14400}" + page + " brush=563412 mode=1",
      "DrvPaint clip=3[1000,1000,1100,1050;1200,1000,1300,1050;] brush=0000ff mix=0d0d",
      "DrvGradientFill mode=0 vertices=2000,100:ff0000000000 2400,300:00000000ff00 2000,500:0000ff000000 mesh=0,1 "
      "extents=2000,100,2400,300 dither=0,0" + page,
      "DrvGradientFill mode=2 vertices=2000,100:ff0000000000 2400,300:00000000ff00 2000,500:0000ff000000 "
      "mesh=0,1,2 extents=2000,100,2400,500 dither=0,0" + page,
  };
  auto drawn = Drawing();
  ASSERT_EQ(drawn.size(), expected.size() + 2) << ::testing::PrintToString(drawn);
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(drawn[i], expected[i]);

  // Glyph-index text: the indices are the glyph handles; character text
  // gets the same glyphs by way of the font's character map.
  const std::string& indexed = drawn[expected.size()];
  const std::string& characters = drawn[expected.size() + 1];
  EXPECT_NE(indexed.find(" accel=0402 "), std::string::npos) << indexed;
  EXPECT_NE(characters.find(" accel=0002 "), std::string::npos) << characters;
  const auto glyphs = CallsOf("glyph");
  ASSERT_EQ(glyphs.size(), 4u);
  for (size_t i = 0; i < 4; ++i)
    EXPECT_EQ(glyphs[i].rfind("glyph " + std::to_string(glyphs_[i % 2]) + " at=", 0), 0u) << glyphs[i];
  // DrvGetGlyphMode was asked once for each font the text used.
  std::vector<std::string> asked, used;
  for (auto& l : CallsOf("DrvGetGlyphMode")) asked.push_back(l.substr(l.find("font=")));
  for (auto& l : {indexed, characters}) used.push_back(l.substr(l.find("font=")));
  std::sort(asked.begin(), asked.end());
  std::sort(used.begin(), used.end());
  EXPECT_TRUE(std::adjacent_find(asked.begin(), asked.end()) == asked.end()) << "asked twice for one font";
  asked.erase(std::unique(asked.begin(), asked.end()), asked.end());
  used.erase(std::unique(used.begin(), used.end()), used.end());
  EXPECT_EQ(asked, used);
}

// A surface associated without the drawing hooks gets the engine's routines:
// every call succeeds and no drawing hook is called.
TEST_F(RasterHooksTest, HooksTheSurfaceDidNotAskForGoToTheEngine) {
  SetSurfaceHooks(0);
  Open();
  DrawProgram();
  EXPECT_EQ(Drawing(), std::vector<std::string>{});
  // A font hook, asked whatever the surface hooks: once for the one font the
  // DC realises for both texts.
  EXPECT_EQ(CallsOf("DrvGetGlyphMode").size(), 1u);
}

TEST_F(RasterHooksTest, RegionOutsideTheClipAndBadMeshesPaintNothing) {
  Open();
  IntersectClipRect(dc_, 0, 0, 100, 100);
  HRGN region = CreateRectRgn(50, 50, 200, 200);
  HBRUSH brush = CreateSolidBrush(RGB(0, 0, 0));
  EXPECT_TRUE(FillRgn(dc_, region, brush));
  SelectObject(dc_, brush);
  SetROP2(dc_, R2_XORPEN);
  SetViewportOrgEx(dc_, 1000, 0, nullptr);  // the region is moved with the mapping: outside the clip
  EXPECT_TRUE(PaintRgn(dc_, region));
  TRIVERTEX v[2] = {{0, 0, 0, 0, 0, 0}, {10, 10, 0, 0, 0, 0}};
  GRADIENT_RECT bad{0, 2};
  SetViewportOrgEx(dc_, 0, 0, nullptr);
  EXPECT_FALSE(GradientFill(dc_, v, 2, &bad, 1, GRADIENT_FILL_RECT_V));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
  EXPECT_EQ(Drawing(), std::vector<std::string>{"DrvPaint clip=1[50,50,100,100;] brush=000000 mix=0d0d"});
  SelectObject(dc_, GetStockObject(WHITE_BRUSH));
  DeleteObject(brush);
  DeleteObject(region);
}

}  // namespace
