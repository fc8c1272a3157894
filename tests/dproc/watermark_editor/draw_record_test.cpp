/*
 * Tests the arithmetic and the record building that turn a stored watermark into what is drawn.
 * The first tests pin the table sine and cosine and the rotation built on them, then the paper
 * size in its three units. The rest pass a WmkInfo to BuildWatermarkDrawRecord and read back text,
 * font, angle, colour and position, including names that are replaced, unterminated fields and
 * styles that must change nothing. Each test starts from a zeroed record, so a value found in it
 * was put there by the call or by the test.
 */
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include <plat/wingdi.h>

#include <dproc/watermark_editor.h>

namespace vx::dproc {
namespace {

// Zeroes the whole field first and may then fill every unit of it, so a text is terminated only if
// it is shorter than `units`; the ones used here are.
void Put(WCHAR* field, size_t units, const std::u16string& text) {
  std::memset(field, 0, units * sizeof(WCHAR));
  text.copy(field, units);
}

// A complete watermark with a chosen face. The default style 3 is bold and upright, as the style
// test at the end shows.
WmkInfo Record(const std::u16string& face, SHORT style = 3) {
  WmkInfo info{};
  Put(info.szWmkStr, 129, u"CONFIDENTIAL");
  Put(info.szFontName, 32, face);
  info.nStyle = style;
  info.wSize = 48;
  info.crColor = 0x808080;
  info.nAngle = -30;
  info.ptWmkPos = POINT{20, -40};
  info.wFrame = 3;
  return info;
}

// Values are millionths cut toward zero: the cosine of 45 degrees is 0.70710678, so 707106 and not
// 707107. Angles fold by whole turns, also far below zero: -100000 + 278 * 360 = 80.
TEST(PreviewTrig, TablesAreTruncatedAndFoldAnyAngle) {
  struct Case { LONG degrees, cos, sin; };
  const Case cases[] = {
      {0, 1000000, 0},        {45, 707106, 707106},   {-45, 707106, -707106}, {30, 866025, 500000},
      {60, 500000, 866025},   {90, 0, 1000000},       {180, -1000000, 0},     {-180, -1000000, 0},
      {135, -707106, 707106}, {405, 707106, 707106},  {-315, 707106, 707106}, {720, 1000000, 0},
      {-100000, 173648, 984807},  // 80 degrees
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PreviewCos(c.degrees), c.cos) << c.degrees;
    EXPECT_EQ(PreviewSin(c.degrees), c.sin) << c.degrees;
  }
}

TEST(PreviewTrig, RotationUsesTableArithmeticIn64Bits) {
  // (1000, 0) by 90: (0, -1000); by 45: 1000 * 7071 / 10000 = 707.
  EXPECT_EQ(PreviewRotate(1000, 0, 90).x, 0);
  // A positive angle turns toward negative y, which is upward where y grows downward.
  EXPECT_EQ(PreviewRotate(1000, 0, 90).y, -1000);
  EXPECT_EQ(PreviewRotate(1000, 0, 45).x, 707);
  EXPECT_EQ(PreviewRotate(1000, 0, 45).y, -707);
  // Extents that would overflow 32-bit products.
  EXPECT_EQ(PreviewRotate(3000000, 0, 0).x, 3000000);
}

// The units round differently. 210 mm is 826.8 hundredths of an inch, rounded to 827, but 297 mm
// is 841.9 points, cut to 841.
TEST(DrawRecord, PaperInTenthsHundredthsAndPoints) {
  WatermarkDrawRecord record{};
  SetWatermarkPaper(&record, 2100, 2970, FALSE);  // A4
  EXPECT_EQ(record.rcPaper.right, 2100);
  EXPECT_EQ(record.rcPaper.bottom, 2970);
  EXPECT_EQ(record.nPaperWidth, 827);
  EXPECT_EQ(record.nPaperLength, 1169);
  EXPECT_EQ(record.rcPaperPoints.right, 595);
  EXPECT_EQ(record.rcPaperPoints.bottom, 841);
  // The second call reuses the record, so the landscape flag must replace the old sizes with
  // swapped ones.
  SetWatermarkPaper(&record, 2100, 2970, TRUE);
  EXPECT_EQ(record.rcPaper.right, 2970);
  EXPECT_EQ(record.rcPaperPoints.bottom, 595);
}

TEST(DrawRecord, BuildsFontAndPlacementFromTheRecord) {
  WatermarkDrawRecord record{};
  const WmkInfo info = Record(u"Times New Roman");
  BuildWatermarkDrawRecord(&record, &info);
  EXPECT_EQ(std::u16string(record.szText), u"CONFIDENTIAL");
  EXPECT_EQ(std::u16string(record.lf.lfFaceName), u"Times New Roman");
  EXPECT_EQ(record.lf.lfOutPrecision, OUT_TT_ONLY_PRECIS);
  EXPECT_EQ(record.lf.lfWeight, FW_BOLD);
  EXPECT_EQ(record.lf.lfItalic, 0);
  EXPECT_EQ(record.lf.lfHeight, 48);
  EXPECT_EQ(record.lf.lfWidth, 0);
  // The font's escapement counts tenths of a degree: -30 * 10 = -300.
  EXPECT_EQ(record.lf.lfEscapement, -300);
  EXPECT_EQ(record.crColor, 0x808080u);
  EXPECT_EQ(record.nPosX, 20);
  EXPECT_EQ(record.nPosY, -40);
  EXPECT_EQ(record.wFrame, 3u);
  // Either pointer may be null; the calls have to return without a crash.
  BuildWatermarkDrawRecord(nullptr, &info);
  BuildWatermarkDrawRecord(&record, nullptr);
}

TEST(DrawRecord, FaceNamesKeepTheirNameAndOnlyExactCourierIsReplaced) {
  // A face that is not known takes its character set and pitch from the default GUI font, so those
  // are read here for comparison.
  LOGFONTW gui{};
  GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof gui, &gui);
  struct Case { const char16_t* face; const char16_t* drawn; bool known; };
  const Case cases[] = {
      {u"Courier", u"Courier New", true},
      {u"COURIER", u"COURIER", false},
      {u"No Such Face", u"No Such Face", false},
  };
  for (const Case& c : cases) {
    WatermarkDrawRecord record{};
    const WmkInfo info = Record(c.face);
    BuildWatermarkDrawRecord(&record, &info);
    EXPECT_EQ(std::u16string(record.lf.lfFaceName), c.drawn);
    if (!c.known) {
      EXPECT_EQ(record.lf.lfCharSet, gui.lfCharSet);
      EXPECT_EQ(record.lf.lfPitchAndFamily, gui.lfPitchAndFamily);
    }
  }
}

TEST(DrawRecord, TextAndFaceAreReadWithinTheirFieldsUnterminated) {
  WmkInfo info = Record(u"");
  // Every unit is filled, leaving no terminator, so a reader that searched for one would run into
  // the next field.
  for (WCHAR& c : info.szWmkStr) c = u'T';
  for (WCHAR& c : info.szFontName) c = u'F';
  WatermarkDrawRecord record{};
  BuildWatermarkDrawRecord(&record, &info);
  // The record's text holds 63 characters and its face name 31, each followed by a terminator; the
  // rest is cut.
  EXPECT_EQ(std::u16string(record.szText), std::u16string(63, u'T'));
  EXPECT_EQ(std::u16string(record.lf.lfFaceName), std::u16string(31, u'F'));
}

TEST(DrawRecord, StylesSetWeightAndItalicOthersChangeNothing) {
  struct Case { LONG style, weight; BYTE italic; };
  const Case cases[] = {{1, 400, 0}, {2, 400, 1}, {3, 700, 0}, {4, 700, 1}, {0, 123, 7}, {5, 123, 7}};
  for (const Case& c : cases) {
    WatermarkDrawRecord record{};
    // 123 and 7 are values no style sets, so finding them again after styles 0 and 5 proves
    // nothing was written.
    record.lf.lfWeight = 123;
    record.lf.lfItalic = 7;
    SetWatermarkFontStyle(&record, c.style);
    EXPECT_EQ(record.lf.lfWeight, c.weight) << c.style;
    EXPECT_EQ(record.lf.lfItalic, c.italic) << c.style;
  }
  SetWatermarkFontStyle(nullptr, 1);
}

}  // namespace
}  // namespace vx::dproc
