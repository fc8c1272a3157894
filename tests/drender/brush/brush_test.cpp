// Brushes and pens read back from the stream: the hatches' bitmaps, a hatch
// defined once and then selected, pattern bitmaps top row first, the
// watermark screen, and pens.
#include <gtest/gtest.h>

#include <memory>

#include "brush/brush_select.h"
#include "raster_cases.h"

namespace {

using plat::TestXlate;

class BrushTest : public RasterFixture {
 protected:
  struct BrushFree {
    void operator()(BRUSHOBJ* b) const { plat::DeleteTestBrush(b); }
  };
  using Brush = std::unique_ptr<BRUSHOBJ, BrushFree>;
  Brush Hatch(ULONG style, COLORREF colour, COLORREF background) {
    return Brush(plat::CreateTestHatchBrush(style, colour, background, DrvRealizeBrush, &target_));
  }
  // A fill: the brush selected, then what was written.
  xldump::DumpResult Fill(BRUSHOBJ* brush) {
    EXPECT_EQ(SelectXLBrush(pdev_.get(), brush, 0), 1);
    return Written();
  }
};

bool Has(const xldump::DumpResult& dump, const std::string& text) { return dump.text.find(text) != std::string::npos; }

TEST_F(BrushTest, TheSixHatchesDecodeToTheirBitmapsAtTheirDestinationSize) {
  // GDI styles 0..5 give hatch indices 1, 2, 4, 3, 5, 6.
  const BYTE bitmaps[6][8] = {
      {0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, {0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F},
      {0x3F, 0x9F, 0xCF, 0xE7, 0xF3, 0xF9, 0xFC, 0x7E}, {0x7E, 0xFC, 0xF9, 0xF3, 0xE7, 0xCF, 0x9F, 0x3F},
      {0x00, 0x00, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F}, {0x7E, 0x3C, 0x99, 0xC3, 0xC3, 0x99, 0x3C, 0x7E},
  };
  for (const BYTE colour_patterns : {0, 1}) {
    job().nColorPattern = colour_patterns;
    for (ULONG style = 0; style < 6; ++style) {
      SCOPED_TRACE(testing::Message() << "style " << style << " colour patterns " << int(colour_patterns));
      const Brush brush = Hatch(style, 0x0000FF, 0x00FF00);
      const xldump::DumpResult dump = Fill(brush.get());
      ASSERT_EQ(dump.rasters.size(), 1u) << dump.text;
      const xldump::Raster& pattern = dump.rasters[0];
      EXPECT_TRUE(pattern.pattern);
      EXPECT_EQ(pattern.dest_width, colour_patterns ? 32u : 8u);
      EXPECT_EQ(std::vector<BYTE>(pattern.rows.begin(), pattern.rows.end()),
                std::vector<BYTE>(bitmaps[style], bitmaps[style] + 8));
      // A 0 bit is the colour (red), a 1 bit the background (green).
      const std::vector<BYTE> red{0xFF, 0, 0}, green{0, 0xFF, 0};
      // The leftmost pixel is the byte's top bit. Style 1 begins with 0x3F, binary 00111111, so
      // its first pixel is a 0 bit and must be red.
      EXPECT_EQ(pattern.Pixel(0, 0), bitmaps[style][0] & 0x80 ? green : red);
      // Without a fresh state the second round would meet the same styles in the same colours,
      // which are then selected by ID and leave no raster to check.
      FreshState();  // the next page: every hatch defined again
    }
  }
}

TEST_F(BrushTest, AHatchWithTheSameColoursIsSelectedAndNewColoursDefineItAgain) {
  const Brush first = Hatch(HS_CROSS, 0x0000FF, 0xFFFFFF);
  EXPECT_TRUE(Has(Fill(first.get()), "BeginRastPattern"));
  // A second brush object with equal values: the definition has to be found by what the brush
  // holds, as the object itself is new.
  const Brush same = Hatch(HS_CROSS, 0x0000FF, 0xFFFFFF);
  const xldump::DumpResult again = Fill(same.get());
  EXPECT_FALSE(Has(again, "BeginRastPattern"));
  EXPECT_TRUE(Has(again, "PatternSelectID")) << again.text;
  const Brush recoloured = Hatch(HS_CROSS, 0xFF0000, 0xFFFFFF);
  const xldump::DumpResult redefined = Fill(recoloured.get());
  ASSERT_EQ(redefined.rasters.size(), 1u);
  // 0xFF0000 is blue in a COLORREF, and the cross has 0x00 as its first row, so pixel 0 shows the
  // hatch colour and not the white background.
  EXPECT_EQ(redefined.rasters[0].Pixel(0, 0), (std::vector<BYTE>{0, 0, 0xFF}));
}

TEST_F(BrushTest, PatternBitmapsDecodeTopRowFirstInTheirColours) {
  for (const ULONG format : {ULONG(BMF_1BPP), ULONG(BMF_4BPP), ULONG(BMF_8BPP), ULONG(BMF_16BPP), ULONG(BMF_24BPP),
                             ULONG(BMF_32BPP)})
    for (const bool top_down : {true, false}) {
      const int bpp = BppOf(format);
      SCOPED_TRACE(testing::Message() << bpp << " bits, top-down " << top_down);
      FreshState();
      // The translation follows from the depth: up to 8 bits the pixel is an index into a table,
      // 16 bits are read as 5-5-5, and 24 and 32 bits swap red and blue. Only the table kind is
      // given entries.
      const TestXlate kind = bpp <= 8 ? TestXlate::kTable : bpp == 16 ? TestXlate::kRgb555 : TestXlate::kRedBlueSwap;
      XLATEOBJ* xlate = plat::CreateTestXlate(kind, kind == TestXlate::kTable ? TableFor(bpp) : std::vector<ULONG>{});
      // Thirteen pixels end inside a byte at 1 and 4 bits: 13 bits take two bytes and 52 bits take
      // seven, with bits left over that must not show up as pixels.
      Bitmap pattern(format, 13, 9, top_down);
      pattern.Fill([&](LONG x, LONG y) { return PixelAt(bpp, x, y); }, bpp);
      const Brush brush(plat::CreateTestPatternBrush(pattern.get(), xlate, DrvRealizeBrush, &target_));
      const xldump::DumpResult dump = Fill(brush.get());
      ASSERT_EQ(dump.rasters.size(), 1u) << dump.text;
      const xldump::Raster& r = dump.rasters[0];
      ASSERT_EQ(r.width, 13u);
      ASSERT_EQ(r.height, 9u);
      EXPECT_EQ(r.compressions, std::vector<int>{3});
      // The expected value is built apart from the driver: PixelAt gives the stored value,
      // ColourOf translates it and DeviceBytes lays it out. It does not depend on top_down, so
      // both row orders must decode to the same picture.
      for (LONG y = 0; y < 9; ++y)
        for (LONG x = 0; x < 13; ++x)
          ASSERT_EQ(r.Pixel(ULONG(x), ULONG(y)), DeviceBytes(ColourOf(bpp, PixelAt(bpp, x, y), kind), false, false))
              << x << "," << y;
      plat::DeleteTestXlate(xlate);
    }
}

TEST_F(BrushTest, AWidePatternWhoseRowsAllChangeStaysInsideItsBlocks) {
  XLATEOBJ* xlate = plat::CreateTestXlate(TestXlate::kRedBlueSwap);
  Bitmap pattern(BMF_24BPP, 2000, 64, true);
  // Every other byte differs from the row above: one command byte per byte.
  pattern.Fill([](LONG x, LONG y) { return ULONG((x + y) % 2 ? 0x00FF00 : 0xFF00FF) ^ ULONG(y % 2 ? 0xFFFFFF : 0); },
               24);
  const Brush brush(plat::CreateTestPatternBrush(pattern.get(), xlate, DrvRealizeBrush, &target_));
  const xldump::DumpResult dump = Fill(brush.get());
  ASSERT_EQ(dump.rasters.size(), 1u);
  const xldump::Raster& r = dump.rasters[0];
  ASSERT_EQ(r.rows_read, 64u);
  // Each row is sampled at x = 0, 3, 6 and so on up to 1998, which is 667 pixels. The step is odd,
  // so both even and odd columns are hit. The colour formula repeats the one that filled the
  // bitmap; the two have to change together.
  for (LONG y = 0; y < 64; ++y)
    for (LONG x = 0; x < 2000; x += 3) {
      const ULONG v = ULONG((x + y) % 2 ? 0x00FF00 : 0xFF00FF) ^ ULONG(y % 2 ? 0xFFFFFF : 0);
      ASSERT_EQ(r.Pixel(ULONG(x), ULONG(y)), DeviceBytes(ColourOf(24, v, TestXlate::kRedBlueSwap), false, false));
    }
  plat::DeleteTestXlate(xlate);
}

TEST_F(BrushTest, TheWatermarkScreenIsTheFortyFourBytesOrSixtyFourZeros) {
  // The length is given because the text holds zero bytes: read as a plain C string it would stop
  // after its first byte. Four lines of 11 bytes make 44.
  const std::string screen("\x03\x00\x20\xF0\xF0\x00\x00\x00\x00\x00\x00"
                           "\x03\x00\x20\x0F\x0F\x00\x00\x00\x00\x00\x00"
                           "\x03\x00\x20\xF0\xF0\x00\x00\x00\x00\x00\x00"
                           "\x03\x00\x20\x0F\x0F\x00\x00\x00\x00\x00\x00", 44);
  pdev_->bWatermarkDrawing = TRUE;
  job().WmkInfo.bBkGrnd = 1;
  job().WmkInfo.crColor = 0x0000FF;
  for (const LONG draw_type : {1, 2}) {
    model()->nWatermarkDrawType = draw_type;
    FreshState();
    // The brush's own colour must not matter: the pixel check below expects red from
    // WmkInfo.crColor, not 0x123456.
    const Brush solid(plat::CreateTestSolidBrush(0x123456));
    const xldump::DumpResult dump = Fill(solid.get());
    ASSERT_EQ(dump.rasters.size(), 1u) << dump.text;
    const xldump::Raster& r = dump.rasters[0];
    ASSERT_EQ(r.rows.size(), 32u);
    // Sixteen rows of two equal bytes. For draw type 1 the value changes every four rows: row 3
    // gives 3 / 4 = 0 and so 0xF0, row 4 gives 1 and 0x0F, row 8 gives 2, even again, and 0xF0.
    for (size_t row = 0; row < 16; ++row) {
      const BYTE expected = draw_type == 2 ? 0x00 : (row / 4) % 2 ? 0x0F : 0xF0;
      EXPECT_EQ(r.rows[row * 2], expected);
      EXPECT_EQ(r.rows[row * 2 + 1], expected);
    }
    // Pixel 4 is the first 0 bit of 0xF0; under draw type 2 every bit is 0.
    EXPECT_EQ(r.Pixel(4, 0), (std::vector<BYTE>{0xFF, 0, 0}));  // a 0 bit: the watermark colour
    if (draw_type == 2)
      EXPECT_NE(last_.find(std::string(64, '\0')), std::string::npos);
    else
      EXPECT_NE(last_.find(screen), std::string::npos);
    EXPECT_TRUE(Has(dump, "SetPaintTxMode") && Has(dump, "SetSourceTxMode")) << dump.text;
  }
}

struct PenCase {
  const char* name;
  ULONG colour;
  bool grey, print_black;
  FLONG flags;
  LONG width;
  LONG resolution;
  std::vector<LONG> style;
  std::string expected;  // text the dump must hold
};

TEST_F(BrushTest, PensCarryColourWidthAndDashes) {
  // Red turns into grey level 76 of 255, and print-black takes the same pen down to 0. A width of
  // -1 gives 4 at 300 dpi and 8 at 600 dpi, so it follows the resolution. The dashes 3 and 1 are
  // both multiplied by 12 at 600 dpi, giving 36 and 12.
  const PenCase cases[] = {
      {"black on grey", 0x000000, true, false, 0, 1, 600, {}, "SetPenSource GrayLevel=ubyte(0)"},
      {"red on grey", 0x0000FF, true, false, 0, 1, 600, {}, "SetPenSource GrayLevel=ubyte(76)"},
      {"red with print-black", 0x0000FF, true, true, 0, 1, 600, {}, "SetPenSource GrayLevel=ubyte(0)"},
      {"negative width at 300 dpi", 0x000000, false, false, 0, -1, 300, {}, "SetPenWidth PenWidth=uint16(4)"},
      {"negative width at 600 dpi", 0x000000, false, false, 0, -1, 600, {}, "SetPenWidth PenWidth=uint16(8)"},
      {"cosmetic dashes", 0x000000, false, false, 0, 1, 600, {3, 1}, "LineDashStyle=uint16_array[2](36,12)"},
  };
  for (const PenCase& c : cases) {
    SCOPED_TRACE(c.name);
    FreshState();
    job().nColorMode = c.grey ? 1 : 0;
    job().bPrintBlack = c.print_black;
    job().nResoH = job().nResoV = c.resolution;
    // LINEATTRS only points to the dashes, so this vector has to outlive the SelectXLPen call. The
    // lengths go in as integers because these lines are not geometric.
    std::vector<FLOAT_LONG> style(c.style.size());
    for (size_t i = 0; i < style.size(); ++i) style[i].l = c.style[i];
    LINEATTRS line{};
    line.fl = c.flags;
    line.elWidth.l = c.width;
    line.cstyle = ULONG(style.size());
    line.pstyle = style.empty() ? nullptr : style.data();
    const Brush pen(plat::CreateTestSolidBrush(c.colour));
    EXPECT_EQ(SelectXLPen(pdev_.get(), &line, pen.get(), nullptr, 1), 1);
    const xldump::DumpResult dump = Written();
    EXPECT_TRUE(Has(dump, c.expected)) << dump.text;
    EXPECT_TRUE(Has(dump, "SetLineCap LineCapStyle=ubyte(1)")) << dump.text;
  }
}

TEST_F(BrushTest, GeometricWidthsAndAtMostTwentyDashes) {
  LINEATTRS line{};
  line.fl = LA_GEOMETRIC;
  // A geometric line carries its width as a float. Read as an integer, the bits of 10.0f would be
  // 0x41200000, or 1092616192, so a result of 10 shows that the right member was used.
  line.elWidth.e = 10.0f;
  XLPenRecord pen{};
  ASSERT_EQ(BuildPenRecord(pdev_.get(), &line, nullptr, &pen), 1);
  EXPECT_EQ(pen.lWidth, 10);
  // Twenty-five dashes against a limit of twenty: the call still succeeds and the count is cut to
  // 20.
  std::vector<FLOAT_LONG> style(25);
  for (auto& s : style) s.e = 5.0f;
  line.cstyle = 25;
  line.pstyle = style.data();
  ASSERT_EQ(BuildPenRecord(pdev_.get(), &line, nullptr, &pen), 1);
  EXPECT_EQ(pen.nKind, 7);
  EXPECT_EQ(pen.dwDashCount, 20u);
  // A null record is refused with 0 instead of being written to.
  EXPECT_EQ(BuildPenRecord(pdev_.get(), &line, nullptr, nullptr), 0);
}

}  // namespace
