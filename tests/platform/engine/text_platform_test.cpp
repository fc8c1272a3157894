// What the renderer's text code reads of the engine: glyph sets it computes,
// the code page of a text call, and the metrics and simulation of realised
// TrueType fonts, checked against FreeType's own reading of the faces.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <plat/engine_test.h>

#include "recording_fixture.h"

namespace {

TEST(GlyphSets, SingleByteCodesMapToThemselves) {
  FD_GLYPHSET* set = EngComputeGlyphSet(0, 0, 256);
  ASSERT_NE(set, nullptr);
  ASSERT_EQ(set->cRuns, 1u);
  EXPECT_EQ(set->cGlyphsSupported, 256u);
  EXPECT_EQ(set->awcrun[0].wcLow, 0);
  EXPECT_EQ(set->awcrun[0].cGlyphs, 256);
  for (HGLYPH code = 0; code < 256; ++code) ASSERT_EQ(set->awcrun[0].phg[code], code);
  EngFreeMem(set);

  // Code page 1252 moves 0x80 (the euro sign) behind U+007F's run.
  set = EngComputeGlyphSet(1252, 0x7E, 3);
  ASSERT_NE(set, nullptr);
  ASSERT_EQ(set->cRuns, 2u);
  const WCRUN* runs = set->awcrun;
  EXPECT_EQ(runs[1].wcLow, 0x20AC);
  EXPECT_EQ(runs[1].phg[0], 0x80u);
  EngFreeMem(set);
  EXPECT_EQ(EngComputeGlyphSet(0, 200, 100), nullptr);
}

TEST(RealisedFonts, MetricsComeFromTheFace) {
  const char* file = "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf";
  FONTOBJ* font = plat::CreateTestFont(file, 0, 100);
  ASSERT_NE(font, nullptr);
  const IFIMETRICS* ifi = FONTOBJ_pifi(font);
  FT_Library library;
  FT_Face face;
  ASSERT_EQ(FT_Init_FreeType(&library), 0);
  ASSERT_EQ(FT_New_Face(library, file, 0, &face), 0);
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  ASSERT_NE(os2, nullptr);
  EXPECT_EQ(ifi->fwdAveCharWidth, os2->xAvgCharWidth);
  if (os2->version >= 2) {
    EXPECT_EQ(ifi->wcDefaultChar, os2->usDefaultChar);
  }
  EXPECT_EQ(ifi->fsSelection, FM_SEL_BOLD);
  EXPECT_EQ(ifi->flInfo & (FM_INFO_TECH_TRUETYPE | FM_INFO_DSIG), ULONG(FM_INFO_TECH_TRUETYPE));
  EXPECT_EQ(font->flFontType & (FO_SIM_BOLD | FO_SIM_ITALIC), 0u);
  FT_Done_Face(face);
  FT_Done_FreeType(library);
  plat::DeleteTestFont(font);
}

class TextPlatformTest : public RecordingPageTest {
 protected:
  void SetUp() override {
    RecordingPageTest::SetUp();
    OpenPage(u"Text", DcKind::Host);
  }
  // The font line the renderer recorded for text in `font`, from " cp=" on.
  std::string FontLine(const plat::print::Font& font) {
    EXPECT_TRUE(plat::print::DrawText(dc_, POINT{100, 200}, u"Ab", font, 0));
    const auto lines = CallsOf("font ");
    if (lines.empty()) return "";
    return lines.back().substr(lines.back().find(" cp="));
  }
};

TEST_F(TextPlatformTest, CharacterSetFamilyStyleAndSimulation) {
  struct Case {
    plat::print::Font font;
    const char* line;
  };
  const Case cases[] = {
      // A stand-in family keeps the name asked for; its face's style.
      {{u"Arial", 100, 0, false, false, ANSI_CHARSET}, " cp=1252 charset=0 sel=64 sim=0 family=Arial"},
      {{u"Arial", 100, 0, true, false, ANSI_CHARSET}, " cp=1252 charset=0 sel=32 sim=0 family=Arial"},
      {{u"Liberation Sans", 100, 0, false, true, ANSI_CHARSET},
       " cp=1252 charset=0 sel=1 sim=0 family=Liberation Sans"},
      // A face without bold or italic: both simulated.
      {{u"IPAGothic", 100, 0, true, true, SHIFTJIS_CHARSET}, " cp=932 charset=128 sel=64 sim=3 family=IPAGothic"},
      {{u"ＭＳ ゴシック", 100, 0, false, false, SHIFTJIS_CHARSET}, " cp=932 charset=128 sel=64 sim=0 family=?? ????"},
      {{u"@IPAGothic", 100, 0, false, false, SHIFTJIS_CHARSET}, " cp=932 charset=128 sel=64 sim=0 family=@IPAGothic"},
      {{u"Symbol", 100, 0, false, false, SYMBOL_CHARSET}, " cp=0 charset=2 sel=64 sim=0 family=Symbol"},
  };
  for (const Case& c : cases) EXPECT_EQ(FontLine(c.font), c.line);
}

// Text drawn without the caller's advances moves its pen by FreeType's own
// unhinted advance of each glyph at the font's pixel size, at every size and
// for a face shared by realisations of other sizes.
TEST_F(TextPlatformTest, GlyphsAdvanceByTheFacesOwnWidthsAtTheFontsSize) {
  FT_Library library;
  FT_Face face;
  ASSERT_EQ(FT_Init_FreeType(&library), 0);
  ASSERT_EQ(FT_New_Face(library, "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf", 0, &face), 0);
  const std::u16string text = u"AVWa i.";
  for (LONG pixels : {200, 50, 417}) {
    SCOPED_TRACE(pixels);
    ASSERT_TRUE(plat::print::DrawText(dc_, POINT{100, 200}, text, {u"Liberation Sans", pixels}, 0));
    const auto glyphs = CallsOf("glyph ");
    ASSERT_GE(glyphs.size(), text.size());
    ASSERT_EQ(FT_Set_Char_Size(face, 0, pixels * 64, 72, 72), 0);
    double pen = 100;
    for (size_t i = 0; i < text.size(); ++i) {
      const std::string& line = glyphs[glyphs.size() - text.size() + i];
      EXPECT_NEAR(std::stol(line.substr(line.find(" at=") + 4)), pen, 1.0) << line;
      ASSERT_EQ(FT_Load_Char(face, text[i], FT_LOAD_NO_HINTING), 0);
      pen += face->glyph->linearHoriAdvance / 65536.0;
    }
  }
  FT_Done_Face(face);
  FT_Done_FreeType(library);
}

}  // namespace
