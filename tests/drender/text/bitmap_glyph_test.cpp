// Bitmap downloads: the header's "BR" segment carries the job's two
// resolutions, and class-0 glyphs decode to FreeType's monochrome rendering
// of the same glyph at the same size.
#include <plat/engine_test.h>

#include "font_stream.h"
#include "freetype_face.h"
#include "text/download_fonts.h"

namespace {

using namespace font_test;

const char* kFile = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";

TEST(BitmapDownload, HeaderCarriesTheResolutions) {
  TestPdev pdev;
  pdev.CollectOutput();
  pdev->DevMode.devmode.oem.nResoH = 300;
  pdev->DevMode.devmode.oem.nResoV = 600;
  // A bitmap header needs neither a font object nor an image, so both are null. The expected
  // numbers are big-endian: 300 is 0x012C and 600 is 0x0258, together the 4 bytes the "BR" segment
  // announces. The closing 0xFFFF segment has length 0.
  ASSERT_TRUE(WriteDownloadFontHeader(pdev.get(), nullptr, "BP00000002Liberation Sans", nullptr, 0, 0, TRUE));
  const std::vector<XLOp> ops = ParseOps(pdev.Take());
  EXPECT_EQ(ops.front().Text(xlattr::FontName), "BP00000002Liberation Sans");
  EXPECT_EQ(HeaderBytes(ops), (std::vector<BYTE>{0, 0, 0, 0, 0xFE, 0, 4, 0,                        // descriptor
                                                 'B', 'R', 0, 0, 0, 4, 0x01, 0x2C, 0x02, 0x58,    // 300, 600
                                                 0xFF, 0xFF, 0, 0, 0, 0}));
}

TEST(BitmapDownload, GlyphsAreFreeTypesMonochromeRendering) {
  constexpr LONG kPixels = 75;
  FONTOBJ* font = plat::CreateTestFont(kFile, 0, kPixels);
  ASSERT_NE(font, nullptr);
  FreeTypeFace ft(kFile, 0);
  // FreeType takes the size in 1/64 point. At 72 dpi a point is a pixel, so 75 * 64 gives 75
  // pixels.
  FT_Set_Char_Size(ft.get(), 0, kPixels * 64, 72, 72);
  TestPdev pdev;
  pdev.CollectOutput();
  for (char16_t ch : std::u16string(u"AgW@é|.")) {
    const FT_UInt id = FT_Get_Char_Index(ft.get(), ch);
    // The glyph pointer starts null, and the download must fill it in itself.
    GLYPHPOS position{id, nullptr, {0, 0}};
    DownloadBitmapGlyph(pdev.get(), &position, font, "BPbits", ch);
    EXPECT_NE(position.pgdf, nullptr);
    const std::vector<Char> chars = Chars(ParseOps(pdev.Take()));
    ASSERT_EQ(chars.size(), 1u) << int(ch);
    const Char& c = chars[0];
    ASSERT_EQ(FT_Load_Glyph(ft.get(), id, FT_LOAD_NO_HINTING), 0);
    ASSERT_EQ(FT_Render_Glyph(ft.get()->glyph, FT_RENDER_MODE_MONO), 0);
    // This refers to FreeType's single glyph slot, which the next FT_Load_Glyph overwrites.
    const FT_Bitmap& b = ft.get()->glyph->bitmap;
    SCOPED_TRACE(int(ch));
    EXPECT_EQ(c.code, ch);
    EXPECT_EQ(c.format, 0);
    EXPECT_EQ(c.klass, 0);
    // The values are unsigned words; the cast restores the sign of a negative bearing, 0xFFFF
    // being -1.
    EXPECT_EQ(SHORT(c.values[0]), ft.get()->glyph->bitmap_left);
    EXPECT_EQ(SHORT(c.values[1]), ft.get()->glyph->bitmap_top);
    const WORD cell = c.values[2];
    // Rows are padded to 32 dots: a width of 50 gives (50 + 31) / 32 * 32 = 64, or 8 bytes a row.
    EXPECT_EQ(cell, (b.width + 31) / 32 * 32);
    EXPECT_EQ(c.values[3], b.rows);
    ASSERT_EQ(c.glyph.size(), size_t(b.rows) * cell / 8);
    for (unsigned y = 0; y < b.rows; ++y)
      for (unsigned x = 0; x < cell; ++x) {
        // Both bitmaps put the leftmost dot in the top bit but step by different row lengths, cell
        // / 8 and pitch. Beyond b.width the padding must be 0, and the width test also keeps the
        // read inside FreeType's row.
        const bool sent = c.glyph[y * cell / 8 + x / 8] & (0x80 >> (x % 8));
        const bool want = x < b.width && (b.buffer[y * b.pitch + x / 8] & (0x80 >> (x % 8)));
        ASSERT_EQ(sent, want) << x << "," << y;
      }
  }
  plat::DeleteTestFont(font);
}

}  // namespace
