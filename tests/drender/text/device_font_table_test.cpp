// The device-font table built from the shipped VORMEX_F, the font hooks that
// answer from it, and the glyph metrics against FreeType's reading of the
// fonts whose metrics the device fonts carry.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <iconv.h>

#include <cstring>
#include <string>

#include <gtest/gtest.h>
#include <plat/engine_test.h>
#include <plat/win.h>

#include "test_pdev.h"
#include "text/device_font_metrics.h"
#include "text/device_font_table.h"
#include "text/font_hooks.h"
#include "text/format_wide_string.h"

namespace {

DWORD U32(const BYTE* p) { DWORD v; std::memcpy(&v, p, 4); return v; }
WORD U16(const BYTE* p) { WORD v; std::memcpy(&v, p, 2); return v; }

std::u16string FamilyOf(const IFIMETRICS* ifi) {
  return reinterpret_cast<const char16_t*>(reinterpret_cast<const BYTE*>(ifi) + ifi->dpwszFamilyName);
}

class DeviceFontTable : public ::testing::Test {
 protected:
  void SetUp() override {
    std::u16string path = plat::FromUtf8(VX_DIST_DIR "/VORMEX_F.DLL");
    pdev_->hFontModule = static_cast<HMODULE>(EngLoadModule(path.data()));
    ASSERT_NE(pdev_->hFontModule, nullptr);
    pdev_->DevMode.devmode.oem.nDeviceFontCount = 128;
    pdev_->DevMode.devmode.oem.nResoV = 600;
    LoadDeviceFonts(pdev_.get());
    ASSERT_NE(pdev_->pDeviceFontTable, nullptr);
  }
  void TearDown() override {
    FreeDeviceFonts(pdev_.get());
    EXPECT_EQ(pdev_->pDeviceFontTable, nullptr);
    EngFreeModule(pdev_->hFontModule);
  }
  DeviceFontEntry& Entry(ULONG face) { return *DeviceFontOf(pdev_.get(), face); }
  DHPDEV Handle() { return reinterpret_cast<DHPDEV>(pdev_.get()); }
  TestPdev pdev_;
};

TEST_F(DeviceFontTable, EntriesCarryWidthsNamesMarksAndSymbolSets) {
  DeviceFontEntry& first = Entry(1);
  EXPECT_EQ(first.wWidthTableSize, 450);
  EXPECT_EQ(first.wSymbolSet, 629);
  EXPECT_EQ(first.bBoldMark, 0);
  EXPECT_EQ(first.bItalicMark, 0);
  EXPECT_EQ(first.pIfi->flInfo, 0x00082038u);
  EXPECT_EQ(first.pIfi->fsType, 2);
  EXPECT_EQ(first.pIfi->panose.bWeight, first.pIfi->usWinWeight / 100 + 1);
  EXPECT_EQ(first.pIfi->panose.bSerifStyle, 11);  // swiss

  DeviceFontEntry& albertus = Entry(6);
  EXPECT_EQ(std::string(albertus.szPrinterName), "Albertus      Xb");
  EXPECT_EQ(std::string(albertus.szPrinterName + 17), "B");
  EXPECT_EQ(albertus.bBoldMark, 1);
  EXPECT_EQ(albertus.bItalicMark, 0);

  // Courier: fixed pitch, no width table.
  EXPECT_EQ(Entry(41).wWidthTableSize, 0);
  EXPECT_TRUE(Entry(41).pWidthTable == nullptr);
  EXPECT_EQ(Entry(41).pIfi->flInfo, 0x00483038u);
  EXPECT_EQ(Entry(41).pIfi->panose.bProportion, 9);
  EXPECT_EQ(Entry(113).pIfi->flInfo, 0x10482038u);  // fixed-pitch Shift-JIS

  const std::pair<ULONG, WORD> sets[] = {{76, 629}, {77, 621}, {84, 621}, {101, 18540}, {104, 18540},
                                         {109, 460}, {112, 460}, {113, 619}, {128, 619}, {100, 629}};
  for (const auto& [face, set] : sets) EXPECT_EQ(Entry(face).wSymbolSet, set) << face;

  // Symbol fonts lose the 0xF000 of their names.
  for (char16_t c : FamilyOf(Entry(77).pIfi)) EXPECT_LT(c, 0x1000);
  EXPECT_EQ(Entry(77).pIfi->lCharBias, 0);
}

// The 64-bit glyph set of a Shift-JIS font holds the runs and handles of the
// named 32-bit "GLYPHSET" resource, code for code.
TEST_F(DeviceFontTable, ShiftJisGlyphSetMatchesTheNamedGlyphSet) {
  const auto* set = static_cast<const FD_GLYPHSET*>(DrvQueryFontTree(Handle(), 0, 117, QFT_GLYPHSET, nullptr));
  ASSERT_NE(set, nullptr);
  EXPECT_EQ(set, Entry(117).pGlyphSet);
  EXPECT_EQ(set->flAccel, ULONG(GS_UNICODE_HANDLES));
  ASSERT_EQ(set->cGlyphsSupported, 7484u);
  ASSERT_EQ(set->cRuns, 4247u);

  const std::u16string path = plat::FromUtf8(VX_DIST_DIR "/VORMEX_F.DLL");
  HMODULE module = LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(1), u"GLYPHSET");
  const BYTE* named = static_cast<const BYTE*>(LockResource(LoadResource(module, found)));
  ASSERT_NE(named, nullptr);
  const WCRUN* runs = reinterpret_cast<const WCRUN*>(reinterpret_cast<const BYTE*>(set) + 16);
  for (ULONG r = 0; r < set->cRuns; ++r) {
    const BYTE* run = named + 16 + 8 * r;
    ASSERT_EQ(runs[r].wcLow, U16(run)) << r;
    ASSERT_EQ(runs[r].cGlyphs, U16(run + 2)) << r;
    for (USHORT g = 0; g < runs[r].cGlyphs; ++g) ASSERT_EQ(runs[r].phg[g], U32(named + U32(run + 4) + 4 * g)) << r;
  }
  FreeLibrary(module);

  // A single-byte font: one run of 256 handles equal to their codes.
  const auto* latin = static_cast<const FD_GLYPHSET*>(DrvQueryFontTree(Handle(), 0, 1, QFT_GLYPHSET, nullptr));
  ASSERT_NE(latin, nullptr);
  ASSERT_EQ(latin->cRuns, 1u);
  EXPECT_EQ(latin->awcrun[0].cGlyphs, 256);
  EXPECT_EQ(latin->awcrun[0].phg[0x41], 0x41u);
  EXPECT_EQ(DrvQueryFontTree(Handle(), 0, 1, QFT_KERNPAIRS, nullptr), nullptr);
}

TEST_F(DeviceFontTable, HooksAnswerInsideTheTableOnly) {
  ULONG_PTR id = 7;
  EXPECT_EQ(DrvQueryFont(Handle(), 0, 0, &id), nullptr);
  EXPECT_EQ(id, 0u);
  EXPECT_EQ(DrvQueryFont(Handle(), 0, 129, &id), nullptr);
  EXPECT_EQ(DrvQueryFont(Handle(), 0, 1, &id), Entry(1).pIfi);
  // A later change of the OEMDEV count does not widen the table.
  pdev_->DevMode.devmode.oem.nDeviceFontCount = 200;
  EXPECT_EQ(DrvQueryFont(Handle(), 0, 150, &id), nullptr);
  pdev_->DevMode.devmode.oem.nDeviceFontCount = 128;

  TestPdev other;
  other->wSignature = 0;
  const auto foreign = reinterpret_cast<DHPDEV>(other.get());
  SetLastError(0);
  EXPECT_EQ(DrvQueryFont(foreign, 0, 1, &id), nullptr);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
  EXPECT_EQ(DrvQueryFontData(foreign, nullptr, QFD_MAXEXTENTS, 0, nullptr, nullptr, 0), LONG(GDI_ERROR));
  EXPECT_EQ(DrvQueryTrueTypeOutline(Handle(), nullptr, 0, FALSE, nullptr, 0, nullptr), 0);
}

TEST_F(DeviceFontTable, MaxExtentsGiveTheRecordSize) {
  FONTOBJ* font = plat::CreateTestDeviceFont(Entry(17).pIfi, 17, 100);
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(DrvQueryFontData(Handle(), font, QFD_MAXEXTENTS, 0, nullptr, nullptr, 0), 124);
  FD_DEVICEMETRICS m{};
  EXPECT_EQ(DrvQueryFontData(Handle(), font, QFD_MAXEXTENTS, 0, nullptr, &m, sizeof m), 124);
  EXPECT_FLOAT_EQ(m.pteBase.x, 1.0f);
  EXPECT_FLOAT_EQ(m.pteSide.y, -1.0f);
  EXPECT_GT(m.fxMaxAscender, 0);
  EXPECT_EQ(m.lD, 0);  // proportional
  EXPECT_EQ(DrvQueryFontData(Handle(), font, 7, 0, nullptr, nullptr, 0), LONG(FD_ERROR));
  plat::DeleteTestFont(font);
}

// The character a code of code page 1252 stands for, by iconv; 0 for codes
// the code page leaves undefined.
char32_t Cp1252(BYTE code) {
  iconv_t cd = iconv_open("UTF-32LE", "CP1252");
  char in = static_cast<char>(code);
  char32_t out = 0;
  char* in_p = &in;
  char* out_p = reinterpret_cast<char*>(&out);
  size_t in_left = 1, out_left = sizeof out;
  if (iconv(cd, &in_p, &in_left, &out_p, &out_left) == static_cast<size_t>(-1)) out = 0;
  iconv_close(cd);
  return out;
}

// Arial's device font at 12 points and 600 dpi advances every code (of its
// symbol set, code page 1252) as FreeType advances the character in the font
// its metrics were measured from.
TEST_F(DeviceFontTable, AdvancesFollowFreeType) {
  FONTOBJ* font = plat::CreateTestDeviceFont(Entry(17).pIfi, 17, 100);
  ASSERT_NE(font, nullptr);
  FT_Library library;
  FT_Face face;
  ASSERT_EQ(FT_Init_FreeType(&library), 0);
  ASSERT_EQ(FT_New_Face(library, "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf", 0, &face), 0);
  FT_Set_Char_Size(face, 0, 100 * 64, 72, 72);
  for (HGLYPH code = 0x20; code <= 0xFF; ++code) {
    GLYPHDATA data{};
    ASSERT_EQ(DrvQueryFontData(Handle(), font, QFD_GLYPHANDBITMAP, code, &data, nullptr, 0), 0);
    const char32_t ch = Cp1252(BYTE(code));
    if (ch == 0) continue;
    ASSERT_EQ(FT_Load_Char(face, ch, FT_LOAD_NO_HINTING), 0);
    const double expected = face->glyph->linearHoriAdvance / 65536.0;
    EXPECT_NEAR(data.fxD / 16.0, expected, 1.0) << code;
    EXPECT_EQ(data.ptqD.x >> 32, data.fxD);
    EXPECT_EQ(data.ptqD.y, 0);
  }
  FT_Done_Face(face);
  FT_Done_FreeType(library);
  plat::DeleteTestFont(font);
}

// The advance the metrics give a width of `w` notional units at 100 pixels
// per em of a 1000-unit em.
FIX AdvanceOf(LONG w) {
  const LONGLONG length = 4096 * 16 / 10 + 1;  // (4096, 0) at 0.1 pixel per unit, in 28.4
  return FIX((((length * w) >> 12) + 8) & ~15LL);
}

// Advances outside the width table: the average width, or the fixed width of
// a fixed-pitch Shift-JIS font; a family the table does not know is refused.
TEST_F(DeviceFontTable, AdvancesOutsideTheTable) {
  ASSERT_EQ(Entry(117).pIfi->fwdUnitsPerEm, 1000);
  FONTOBJ* font = plat::CreateTestDeviceFont(Entry(117).pIfi, 117, 100);
  GLYPHDATA data{};
  ASSERT_EQ(DrvQueryFontData(Handle(), font, QFD_GLYPHANDBITMAP, 0x889F, &data, nullptr, 0), 0);
  EXPECT_EQ(data.fxD, AdvanceOf(Entry(117).pIfi->fwdAveCharWidth));
  plat::DeleteTestFont(font);
  font = plat::CreateTestDeviceFont(Entry(113).pIfi, 113, 100);
  ASSERT_EQ(DrvQueryFontData(Handle(), font, QFD_GLYPHANDBITMAP, 0x889F, &data, nullptr, 0), 0);
  EXPECT_EQ(data.fxD, AdvanceOf(Entry(113).pIfi->fwdMaxCharInc));
  plat::DeleteTestFont(font);

  font = plat::CreateTestDeviceFont(Entry(1).pIfi, 1, 100);
  IFIMETRICS* ifi = FONTOBJ_pifi(font);
  reinterpret_cast<char16_t*>(reinterpret_cast<BYTE*>(ifi) + ifi->dpwszFamilyName)[0] = u'Q';
  EXPECT_EQ(DrvQueryFontData(Handle(), font, QFD_GLYPHANDBITMAP, 0x41, &data, nullptr, 0), LONG(FD_ERROR));
  plat::DeleteTestFont(font);
}

TEST_F(DeviceFontTable, GlyphModes) {
  struct Case {
    ULONG face;
    FLONG type;
    BYTE weight;
    double pixels;
    ULONG mode;
  };
  const Case cases[] = {
      {1, FO_DBCS_FONT | FO_TYPE_TRUETYPE, 5, 100, FO_GLYPHBITS},           // DBCS, not Shift-JIS
      {117, FO_DBCS_FONT | FO_TYPE_TRUETYPE | FO_SIM_BOLD, 3, 100, FO_PATHOBJ},
      {117, FO_DBCS_FONT | FO_TYPE_TRUETYPE, 3, 100, FO_HGLYPHS},
      {1, FO_TYPE_DEVICE, 5, 100, FO_HGLYPHS},
      {1, FO_TYPE_RASTER, 5, 100, FO_PATHOBJ},
      {1, FO_POSTSCRIPT, 9, 826, FO_PATHOBJ},  // 100 points at 600 dpi
      {1, FO_POSTSCRIPT, 9, 825, FO_HGLYPHS},
      {1, FO_POSTSCRIPT | FO_SIM_BOLD, 4, 825, FO_PATHOBJ},
      {1, FO_TYPE_OPENTYPE, 5, 100, FO_HGLYPHS},
  };
  for (const Case& c : cases) {
    FONTOBJ* font = plat::CreateTestDeviceFont(Entry(c.face).pIfi, c.face, c.pixels);
    font->flFontType = c.type;
    FONTOBJ_pifi(font)->panose.bWeight = c.weight;
    EXPECT_EQ(DrvGetGlyphMode(Handle(), font), c.mode) << c.face << " " << c.type << " " << c.pixels;
    plat::DeleteTestFont(font);
  }
}

TEST(FormatWideString, StaysInsideItsBuffer) {
  WCHAR buffer[8];
  EXPECT_EQ(FormatWideString(buffer, 8, u"%s-%d", u"ab", 42), 5);
  EXPECT_EQ(std::u16string(buffer), u"ab-42");
  EXPECT_EQ(FormatWideString(buffer, 4, u"%s", u"abcdef"), -1);
  EXPECT_EQ(std::u16string(buffer), u"abc");
}

}  // namespace
