// What particular hooks draw: DrvPaint's rectangles from a complex clip,
// DrvGradientFill's mesh clip and the fresh clip after it, DrvFillPath's
// ROP for a watermark screen, and DrvBitBlt leaving out a white background
// that one host program paints first on every page.
#include <cstring>

#include "hooks_fixture.h"

namespace {

// Helpers that pick operators out of the dumped output. The tests call a hook, read back what it
// wrote and check the operators and their attributes.
class DrawingTest : public HooksFixture {
 protected:
  // A line of the dump whose operator is `op`, without its offset.
  std::string LineOf(const std::vector<std::string>& lines, const std::string& op) {
    // The operator must be followed by a space or be the whole line, so asking for Rectangle
    // passes over RectanglePath. The first match wins.
    for (const std::string& line : lines)
      if (line.rfind(op + " ", 0) == 0 || line == op) return line;
    // An operator that was not written gives an empty string, so comparing with a full line fails
    // instead of crashing.
    return "";
  }
  std::vector<std::string> NamesOf(const std::vector<std::string>& lines) {
    std::vector<std::string> names;
    // For a line without a space, find gives npos and substr keeps the whole line, so operators
    // without attributes are named too.
    for (const std::string& line : lines) names.push_back(line.substr(0, line.find(' ')));
    return names;
  }
};

TEST_F(DrawingTest, PaintWritesOneRectanglePerClipRectangleInBatches) {
  std::vector<RECTL> rects;
  // Rows of nine squares, 15 pixels wide at a pitch of 20, so no two touch. For i = 10 the column
  // and row are both 1, which gives (30,30,45,45).
  for (LONG i = 0; i < 45; ++i) rects.push_back(RECTL{10 + 20 * (i % 9), 10 + 20 * (i / 9), 25 + 20 * (i % 9),
                                                      25 + 20 * (i / 9)});
  ASSERT_TRUE(DrvPaint(&target_, Clip(rects, 5), Solid(0x00FF00), nullptr, R2_COPYPEN));
  const std::vector<std::string> lines = OperatorLines(Written().text);
  const std::vector<std::string> names = NamesOf(lines);
  EXPECT_EQ(CountOf(names, "Rectangle"), 45u);
  size_t seen = 0;
  for (const std::string& line : lines) {
    if (line.rfind("Rectangle ", 0) != 0) continue;
    // The nth Rectangle line is held against the nth clip rectangle, so the order is checked as
    // well as the count.
    const RECTL& r = rects[seen++];
    EXPECT_NE(line.find("(" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) +
                        "," + std::to_string(r.bottom) + ")"),
              std::string::npos)
        << line;
  }
}

TEST_F(DrawingTest, PaintWithoutAClipWritesItsStateButNoRectangle) {
  ASSERT_TRUE(DrvPaint(&target_, nullptr, Solid(0x00FF00), nullptr, R2_COPYPEN));
  const std::vector<std::string> names = Operators();
  EXPECT_TRUE(InOrder(names, {"SetBrushSource", "SetROP"})) << ::testing::PrintToString(names);
  EXPECT_EQ(CountOf(names, "Rectangle"), 0u);
  // A rectangular clip paints its bounds.
  ASSERT_TRUE(DrvPaint(&target_, Clip({{30, 40, 70, 90}}, 6), Solid(0x00FF00), nullptr, R2_COPYPEN));
  EXPECT_EQ(LineOf(OperatorLines(Written().text), "Rectangle"), "Rectangle BoundingBox=sint16_box(30,40,70,90)");
}

TEST_F(DrawingTest, GradientGoesThroughItsMeshAsClipAndTheNextCallWritesItsClipAgain) {
  // The same clip object serves the three paints, so a second SetClipRectangle can come only from
  // what happened between them.
  CLIPOBJ* rect_clip = Clip({{0, 0, 500, 500}}, 7);
  ASSERT_TRUE(DrvPaint(&target_, rect_clip, Solid(0), nullptr, R2_COPYPEN));
  EXPECT_EQ(CountOf(Operators(), "SetClipRectangle"), 1u);
  ASSERT_TRUE(DrvPaint(&target_, rect_clip, Solid(0), nullptr, R2_COPYPEN));
  EXPECT_EQ(CountOf(Operators(), "SetClipRectangle"), 0u);  // already in force

  ResetColorSpaceCache(pdev_.get());  // the fragment below names its own
  // Red on the left, blue on the right, over 100 x 10 pixels at (200, 300).
  TRIVERTEX v[2] = {{200, 300, 0xFF00, 0, 0, 0}, {300, 310, 0, 0, 0xFF00, 0}};
  // The mesh holds indices into v: vertex 0 is the upper left corner and vertex 1 the lower right.
  GRADIENT_RECT mesh{0, 1};
  RECTL extents{200, 300, 300, 310};
  POINTL dither{0, 0};
  ASSERT_TRUE(DrvGradientFill(&target_, nullptr, nullptr, v, 2, &mesh, 1, &extents, &dither, GRADIENT_FILL_RECT_H));
  // The dump is kept because the operators, the path's box and the raster are all checked from
  // this one output.
  const xldump::DumpResult dump = Written();
  const std::vector<std::string> names = NamesOf(OperatorLines(dump.text));
  // The mesh's path has to become the clip before the image begins, or the image would not be
  // confined to the mesh.
  EXPECT_TRUE(InOrder(names, {"NewPath", "RectanglePath", "SetClipReplace", "BeginImage", "EndImage"}))
      << ::testing::PrintToString(names);
  EXPECT_NE(dump.text.find("RectanglePath BoundingBox=sint16_box(200,300,300,310)"), std::string::npos) << dump.text;
  ASSERT_EQ(dump.rasters.size(), 1u);
  const xldump::Raster& image = dump.rasters[0];
  EXPECT_EQ(image.width, 100u);
  EXPECT_EQ(image.height, 10u);
  // The two end columns of the middle row. The ramp has not quite ended at column 99 of 100: about
  // 1% of the red is left, some 3 of 255, so the limits of 16 and 240 leave room for rounding.
  const std::vector<BYTE> left = image.Pixel(0, 5), right = image.Pixel(99, 5);
  ASSERT_EQ(left.size(), 3u);
  EXPECT_GT(left[0], 240);   // red
  EXPECT_LT(left[2], 16);
  EXPECT_LT(right[0], 16);   // blue
  EXPECT_GT(right[2], 240);

  // The gradient left its mesh as the clip. If the renderer still took rect_clip to be in force,
  // this paint would be cut to the 100 by 10 mesh.
  ASSERT_TRUE(DrvPaint(&target_, rect_clip, Solid(0), nullptr, R2_COPYPEN));
  EXPECT_EQ(CountOf(Operators(), "SetClipRectangle"), 1u);
}

TEST_F(DrawingTest, WatermarkScreenFillsPaintWithTheirOwnRop) {
  // ROP 168 needs draw type 2, a watermark being drawn and the background setting together. Each
  // later row changes one of the three and falls back to 240, which is 0xF0, the pattern copy that
  // R2_COPYPEN asks for.
  struct Case {
    const char* name;
    LONG draw_type, drawing, background;
    std::string rop;
  } cases[] = {
      {"solid-fill watermark model, background watermark", 2, 1, 1, "SetROP ROP3=ubyte(168)"},
      {"screened watermark model", 1, 1, 1, "SetROP ROP3=ubyte(240)"},
      {"no watermark being drawn", 2, 0, 1, "SetROP ROP3=ubyte(240)"},
      {"watermark over the page", 2, 1, 0, "SetROP ROP3=ubyte(240)"},
  };
  // The loop overwrites this field through model(), so the value found here is put back after the
  // last case.
  const LONG kept = model()->nWatermarkDrawType;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreshState();
    model()->nWatermarkDrawType = c.draw_type;
    pdev_->bWatermarkDrawing = c.drawing;
    job().WmkInfo.bBkGrnd = c.background;
    ASSERT_TRUE(DrvFillPath(&target_, Triangle(), nullptr, Solid(0x808080), nullptr, R2_COPYPEN, FP_WINDINGMODE));
    EXPECT_EQ(LineOf(OperatorLines(Written().text), "SetROP"), c.rop);
    // An outlined fill keeps the ROP of its mix in every case.
    FreshState();
    LINEATTRS line{};
    // With no flags set the line is cosmetic, and its width is read from the integer member of the
    // union.
    line.elWidth.l = 1;
    ASSERT_TRUE(DrvStrokeAndFillPath(&target_, Triangle(), nullptr, nullptr, Solid(0), &line, Solid(0x808080), nullptr,
                                     R2_COPYPEN, FP_WINDINGMODE));
    EXPECT_EQ(LineOf(OperatorLines(Written().text), "SetROP"), "SetROP ROP3=ubyte(240)");
  }
  model()->nWatermarkDrawType = kept;
}

TEST_F(DrawingTest, TheFirstWhiteFillOfAPageFromTheNamedHostIsLeftOut) {
  // A fill is left out when it is the page's first, is white, and the host's name, its version 11
  // and the setting all match. White comes about in three ways: a white brush copied (0xF0),
  // WHITENESS whatever the brush (0xFF), and a black brush inverted (0x0F). The ROP4 holds the
  // same ROP3 in both bytes because there is no mask.
  struct Case {
    const char* name;
    const char16_t* host;
    DWORD version;
    LONG setting;
    bool first;
    ULONG colour;
    ROP4 rop;
    bool drawn;
  } cases[] = {
      {"white PATCOPY first", u"POWERPNT.EXE", 11, 1, true, 0xFFFFFF, 0xF0F0, false},
      {"host name in lower case", u"powerpnt.exe", 11, 1, true, 0xFFFFFF, 0xF0F0, false},
      {"WHITENESS first", u"POWERPNT.EXE", 11, 1, true, 0x000000, 0xFFFF, false},
      {"inverted black first", u"POWERPNT.EXE", 11, 1, true, 0x000000, 0x0F0F, false},
      {"the same fill second", u"POWERPNT.EXE", 11, 1, false, 0xFFFFFF, 0xF0F0, true},
      {"a coloured fill", u"POWERPNT.EXE", 11, 1, true, 0x00FF00, 0xF0F0, true},
      {"version 12", u"POWERPNT.EXE", 12, 1, true, 0xFFFFFF, 0xF0F0, true},
      {"setting off", u"POWERPNT.EXE", 11, 0, true, 0xFFFFFF, 0xF0F0, true},
      {"another host", u"WINWORD.EXE", 11, 1, true, 0xFFFFFF, 0xF0F0, true},
  };
  RECTL page{0, 0, 400, 300};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The copy below brings no terminator, so the zeros supply it. Without them WINWORD.EXE, one
    // character shorter than POWERPNT.EXE, would keep the last E of the name before it.
    std::memset(job().szHostExeName, 0, sizeof job().szHostExeName);
    std::memcpy(job().szHostExeName, c.host, std::char_traits<char16_t>::length(c.host) * 2);
    job().dwHostVersion = c.version;
    job().bPPTRmvWhiteBkg = c.setting;
    // A clear flag is what makes the next call the first of its page.
    pdev_->bDrawingStarted = c.first ? FALSE : TRUE;
    FreshState();
    ASSERT_TRUE(DrvBitBlt(&target_, nullptr, nullptr, nullptr, nullptr, &page, nullptr, nullptr, Solid(c.colour),
                          nullptr, c.rop));
    // A fill that is left out still counts as the start of drawing, so the exception cannot apply
    // twice on a page.
    EXPECT_TRUE(pdev_->bDrawingStarted);
    EXPECT_EQ(CountOf(Operators(), "Rectangle"), c.drawn ? 1u : 0u);
  }
  // Dropped as the first call, the fill is drawn when it comes again.
  pdev_->bDrawingStarted = FALSE;
  // 26 bytes are the twelve characters and the terminator, two bytes each.
  std::memcpy(job().szHostExeName, u"POWERPNT.EXE", 26);
  job().dwHostVersion = 11;
  job().bPPTRmvWhiteBkg = 1;
  // The flag is not cleared between the passes: the first call sets it and writes no rectangle,
  // and the second, with the same arguments, writes one.
  for (size_t expected : {0u, 1u}) {
    ASSERT_TRUE(DrvBitBlt(&target_, nullptr, nullptr, nullptr, nullptr, &page, nullptr, nullptr, Solid(0xFFFFFF),
                          nullptr, 0xF0F0));
    EXPECT_EQ(CountOf(Operators(), "Rectangle"), expected);
  }
}

}  // namespace
