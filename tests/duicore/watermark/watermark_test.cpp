// The watermark's tables against libm, its angle look-up for angles outside
// the tables' range, its tiling steps, and two pages drawn on a 150-dpi A4
// memory page and written as PNGs for a person to look at: one framed stamp
// at 45 degrees, and tiled stamps in ellipses. Every stamp's ink lies inside
// its frame's turned box.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>

#include <duicore/watermark.h>
#include <plat/gdi_test.h>
#include <plat/muldiv.h>
#include <plat/win.h>

#include "watermark_pages.h"

using namespace vx::duicore::watermark;
using duicoretest::SetFramedStamp;
using duicoretest::SetStamp;
using duicoretest::SetTiledStamp;
using duicoretest::WriteReportLines;

namespace {

// Each table holds 360 entries in millionths, entry 0 for -180 degrees and entry 359 for 179, so
// an angle's index is the angle plus 180. At 60 degrees, index 240, the cosine entry must be
// 500000.
TEST(WatermarkTables, EqualLibmRoundedToMillionths) {
  for (int a = -180; a < 180; ++a) {
    const double r = a * M_PI / 180.0;
    const int i = a + 180;
    EXPECT_EQ(kCosTable[i], std::lround(std::cos(r) * 1e6)) << a;
    EXPECT_EQ(kSinTable[i], std::lround(std::sin(r) * 1e6)) << a;
  }
}

TEST(WatermarkTables, EveryAngleReadsInsideTheTables) {
  // An angle is wrapped by whole turns into -180..179 and then shifted by 180. -181 wraps to 179
  // and reads entry 359; 32767 is 91 turns and 7 degrees, entry 187; -32768 is 91 turns back and 8
  // more, entry 172.
  const struct {
    LONG angle;
    int index;
  } cases[] = {{-181, 359}, {-180, 0}, {180, 0}, {359, 179}, {720, 180}, {0, 180}, {-32768, 172}, {32767, 187}};
  for (const auto& c : cases) EXPECT_EQ(AngleIndex(c.angle), c.index) << c.angle;
  // A turn by 90 degrees: (10, 0) around the origin goes up the page.
  EXPECT_EQ(RotateAround(10000, 0, 0, 0, 90), (Point64{0, -10000}));
  // 450 is one whole turn and 90 degrees, so it must give the very same point.
  EXPECT_EQ(RotateAround(10000, 0, 0, 0, 450), (Point64{0, -10000}));
}

TEST(WatermarkTiling, AZeroStepDrawsNothingAndPositionsStayInSixtyFourBits) {
  Stamp stamp;
  // With no text size and no resolution the step between stamps is zero; the call must return an
  // empty list instead of looping without advancing.
  stamp.tm.tmHeight = 0;
  stamp.width = 0;
  EXPECT_TRUE(TileCentres(0, 0, stamp, 0, 0, 1000, 1000).empty());
  stamp.tm.tmHeight = 40;
  stamp.width = 200;
  // A position of the extreme percent still gives centres on the page.
  for (LONG pos : {LONG(0x7FFFFFFF), LONG(-0x7FFFFFFF - 1)}) {
    const auto centres = TileCentres(150, 150, stamp, pos, pos, 1240, 1754);
    ASSERT_FALSE(centres.empty());
    // The tiles may start off the page, but by less than one page width on either side.
    for (const auto& c : centres) {
      EXPECT_GT(c.x, -1240);
      EXPECT_LT(c.x, 2 * 1240);
    }
  }
  // Far off the page, the single stamp's centre is still a sound number.
  const Point64 far = StampCentre(POINT{0x7FFFFFFF, -0x7FFFFFFF - 1}, 4960, 7016);
  // The position is a percentage of half the page width, counted from the middle: 4960 / 2 = 2480.
  // The product is far beyond 32 bits, hence the LONGLONG before the multiplication.
  EXPECT_EQ(far.x, 2480 + LONGLONG(0x7FFFFFFF) * 2480 / 100);
  // With 1 as second argument the colour becomes a grey of its brightness: 0.299 x 255 = 76.2, so
  // 76 in each channel. With 0 it passes through unchanged.
  EXPECT_EQ(StampColour(RGB(255, 0, 0), 1), RGB(76, 76, 76));
  EXPECT_EQ(StampColour(RGB(255, 0, 0), 0), RGB(255, 0, 0));
  EXPECT_EQ(FrameLineWidth(600, 72), 72);  // 600 x 0.00167 x 72 = 72.1
}

// A top-down 32-bit page of `width` x `height` pixels, white.
struct Page {
  HDC dc = nullptr;
  HBITMAP bitmap = nullptr;
  HGDIOBJ old = nullptr;
  const DWORD* pixels = nullptr;
  int width, height;
  Page(int w, int h) : width(w), height(h) {
    BITMAPINFO info{};
    // The negative height puts the top row first, and 32-bit rows have no padding, so pixel (x, y)
    // is simply pixels[y * width + x].
    info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    dc = CreateCompatibleDC(nullptr);
    bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    pixels = static_cast<const DWORD*>(bits);
    old = SelectObject(dc, bitmap);
    std::memset(bits, 0xFF, size_t(w) * h * 4);
  }
  // The old bitmap goes back first, because GDI does not delete a bitmap that is still selected
  // into a device context.
  ~Page() {
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
  // A 32-bit DIB pixel keeps red in bits 16 to 23 and blue in the lowest byte, the reverse of a
  // COLORREF.
  BYTE Red(int x, int y) const { return BYTE(pixels[y * width + x] >> 16); }
  BYTE Green(int x, int y) const { return BYTE(pixels[y * width + x] >> 8); }
  BYTE Blue(int x, int y) const { return BYTE(pixels[y * width + x]); }
};

constexpr int kDpi = 150;
constexpr int kA4Width = 1240, kA4Height = 1754;  // 210 x 297 mm at 150 dpi

OEMDEV WatermarkJob(const std::u16string& text, SHORT style, WORD size, COLORREF colour, SHORT angle, WORD frame,
                    bool tiled) {
  OEMDEV oem{};
  oem.nResoH = oem.nResoV = kDpi;
  SetStamp(oem, text, style, size, colour, angle, frame, tiled);
  return oem;
}

// Takes the stamp as a function so that the tests draw the settings of watermark_pages.h. The
// resolution is set here because the stamp functions leave it alone.
OEMDEV PageJob(void (*stamp)(OEMDEV&)) {
  OEMDEV oem{};
  oem.nResoH = oem.nResoV = kDpi;
  stamp(oem);
  return oem;
}

// The text's width and height as the drawing measures them.
SIZE TextBox(const OEMDEV& oem, LONG weight) {
  Page scratch(8, 8);
  LOGFONTW log{};
  // A negative height asks for the character height without internal leading: 60 points at 150 dpi
  // give -125. The weight comes from the caller and must match the job's style, or the box is
  // measured for another font.
  log.lfHeight = -MulDiv(oem.WmkInfo.wSize, oem.nResoV, 72);
  log.lfWeight = weight;
  std::memcpy(log.lfFaceName, oem.WmkInfo.szFontName, 32 * sizeof(WCHAR));
  HFONT font = CreateFontIndirectW(&log);
  HGDIOBJ old = SelectObject(scratch.dc, font);
  TEXTMETRICW tm{};
  GetTextMetricsW(scratch.dc, &tm);
  SIZE extent{};
  const std::u16string text(oem.WmkInfo.szWmkStr);
  GetTextExtentPointW(scratch.dc, text.c_str(), static_cast<int>(text.size()), &extent);
  SelectObject(scratch.dc, old);
  DeleteObject(font);
  return SIZE{extent.cx, tm.tmHeight};
}

// The frame's half extents around the centre, in the stamp's own turned axes,
// with the frame line's half width.
struct Box {
  Point64 centre;
  double half_u, half_v, angle;
  bool Holds(int x, int y) const {
    // Turns the offset from the centre back into the stamp's axes, with y growing downwards. At 45
    // degrees the offset (10, -10), up and to the right, gives u = 14.1 and v = 0, a point on the
    // text's own line.
    const double a = angle * M_PI / 180, dx = x - double(centre.x), dy = y - double(centre.y);
    const double u = dx * std::cos(a) - dy * std::sin(a), v = dx * std::sin(a) + dy * std::cos(a);
    return std::fabs(u) <= half_u && std::fabs(v) <= half_v;
  }
};
Box FrameBox(Point64 centre, SIZE text, LONG line_width, double angle) {
  // The frame is one and a half times the text, so its half extents are 0.75 of each size, and it
  // is never narrower than high. Text of 200 x 40 gives 150 and 30; text of 20 x 40 gives 30 and
  // 30.
  const double d = std::floor(0.75 * text.cy), c = std::max(std::floor(0.75 * text.cx), d);
  // Half the line lies outside the frame's path; three more pixels are slack for rounding.
  const double margin = line_width / 2.0 + 3;
  return Box{centre, c + margin, d + margin, angle};
}

std::filesystem::path PngPath(const char* name) {
  const auto path = std::filesystem::path(VX_BINARY_DIR) / name;
  std::cout << "watermark page: " << path.string() << std::endl;
  return path;
}

TEST(WatermarkPage, FramedStampAtFortyFiveDegreesLiesInItsBox) {
  Page page(kA4Width, kA4Height);
  WriteReportLines(page.dc, kDpi);
  const OEMDEV oem = PageJob(SetFramedStamp);
  ASSERT_TRUE(DrawPageWatermark(page.dc, oem, kA4Width, kA4Height));
  ASSERT_TRUE(plat::WriteDcPng(page.dc, PngPath("duicore_watermark_framed.png")));

  const Point64 centre = StampCentre(POINT{0, 0}, kA4Width, kA4Height);
  // Weight 700 is the bold of this stamp's style.
  const Box box = FrameBox(centre, TextBox(oem, 700), FrameLineWidth(kDpi, oem.WmkInfo.wSize), oem.WmkInfo.nAngle);
  int ink = 0, outside = 0, black = 0;
  for (int y = 0; y < kA4Height; ++y)
    for (int x = 0; x < kA4Width; ++x) {
      if (page.Red(x, y) < 100 && page.Green(x, y) < 100) ++black;
      // Counts only strong red: white paper fails on green, black text on red. An edge pixel
      // blended half with white has a green of about 147 and is left out too.
      if (page.Red(x, y) < 150 || page.Green(x, y) > 120) continue;
      ++ink;
      if (!box.Holds(x, y)) ++outside;
    }
  EXPECT_GT(ink, 20000) << "text and frame in red";
  EXPECT_EQ(outside, 0);
  EXPECT_GT(black, 500) << "the page's own lines stay";
}

TEST(WatermarkPage, TiledStampsInEllipsesFillThePageEachInItsBox) {
  Page page(kA4Width, kA4Height);
  WriteReportLines(page.dc, kDpi);
  const OEMDEV oem = PageJob(SetTiledStamp);
  ASSERT_TRUE(DrawPageWatermark(page.dc, oem, kA4Width, kA4Height));
  ASSERT_TRUE(plat::WriteDcPng(page.dc, PngPath("duicore_watermark_tiled.png")));

  const SIZE text = TextBox(oem, 400);
  const LONG line_width = FrameLineWidth(kDpi, oem.WmkInfo.wSize);
  // Filled with the values measured here, so that TileCentres gives the centres at which the
  // page's stamps are expected.
  Stamp stamp;
  stamp.tm.tmHeight = text.cy;
  stamp.width = text.cx;
  stamp.angle = oem.WmkInfo.nAngle;
  stamp.frame = oem.WmkInfo.wFrame;
  stamp.lineWidth = line_width;
  const auto centres = TileCentres(kDpi, kDpi, stamp, oem.WmkInfo.ptWmkPos.x, oem.WmkInfo.ptWmkPos.y, kA4Width, kA4Height);
  ASSERT_GT(centres.size(), 6u);
  std::vector<Box> boxes;
  // An ellipse's radii: the larger of the scaled width and height across.
  for (const auto& c : centres) boxes.push_back(FrameBox(c, text, line_width, oem.WmkInfo.nAngle));
  std::vector<int> ink(boxes.size());
  int outside = 0;
  for (int y = 0; y < kA4Height; ++y)
    for (int x = 0; x < kA4Width; ++x) {
      // Strong blue only: white paper fails on red, and black text on blue.
      if (page.Blue(x, y) < 150 || page.Red(x, y) > 120) continue;
      bool held = false;
      // The search goes on after a hit, so a pixel inside two overlapping boxes counts for both
      // stamps.
      for (size_t i = 0; i < boxes.size(); ++i)
        if (boxes[i].Holds(x, y)) ++ink[i], held = true;
      if (!held) ++outside;
    }
  EXPECT_EQ(outside, 0);
  for (size_t i = 0; i < boxes.size(); ++i) {
    const auto& c = centres[i];
    // Stamps near an edge may be cut off by it, so the least amount of ink is asked only of those
    // well inside the page.
    const bool whole = c.x > 300 && c.x < kA4Width - 300 && c.y > 200 && c.y < kA4Height - 200;
    if (whole) {
      EXPECT_GT(ink[i], 1500) << "stamp at " << c.x << "," << c.y;
    }
  }
}

TEST(WatermarkPage, NoTrueTypeFaceOfTheNameDrawsNothing) {
  Page page(200, 200);
  OEMDEV oem = WatermarkJob(u"X", 1, 20, RGB(0, 0, 0), 0, 3, false);
  std::memcpy(oem.WmkInfo.szFontName, u"No Such Face", 13 * sizeof(WCHAR));
  // Counted after the page is made, so its own handles are in both counts and only what the
  // drawing leaves behind would show.
  const size_t before = plat::LiveGdiObjects();
  EXPECT_FALSE(DrawPageWatermark(page.dc, oem, 200, 200));
  EXPECT_EQ(plat::LiveGdiObjects(), before);
  EXPECT_TRUE(plat::DrawingLog(page.dc).empty());
}

TEST(WatermarkPage, TextAndFaceWithoutTerminatorAreReadToTheirFieldEnds) {
  Page page(400, 400);
  OEMDEV oem = WatermarkJob(u"", 1, 8, RGB(0, 0, 0), 0, 1, false);
  // Fills the whole field and leaves no NUL; the text drawn must stop at the field's 129 units.
  for (WCHAR& c : oem.WmkInfo.szWmkStr) c = u'W';
  std::u16string face = u"Arial";
  face.resize(32, u' ');  // a face of 32 units and no NUL: no such face
  std::memcpy(oem.WmkInfo.szFontName, face.data(), 32 * sizeof(WCHAR));
  EXPECT_FALSE(DrawPageWatermark(page.dc, oem, 400, 400));
  // The sixth unit is the NUL, which ends the name before the spaces still in the field.
  std::memcpy(oem.WmkInfo.szFontName, u"Arial", 6 * sizeof(WCHAR));
  ASSERT_TRUE(DrawPageWatermark(page.dc, oem, 400, 400));
  const auto log = plat::DrawingLog(page.dc);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].text, std::u16string(129, u'W'));
}

TEST(WatermarkPage, AMeasuringFailureDrawsNothingAndGivesEverythingBack) {
  Page page(200, 200);
  const OEMDEV oem = WatermarkJob(u"X", 1, 20, RGB(0, 0, 0), 0, 3, false);
  const size_t before = plat::LiveGdiObjects();
  const UINT align = GetTextAlign(page.dc);
  plat::SetTextMeasureFailure(true);
  // An EXPECT, not an ASSERT: the test must go on to switch the failure off again, since the
  // switch is not tied to this page.
  EXPECT_FALSE(DrawPageWatermark(page.dc, oem, 200, 200));
  plat::SetTextMeasureFailure(false);
  EXPECT_TRUE(plat::DrawingLog(page.dc).empty());
  EXPECT_EQ(plat::LiveGdiObjects(), before);
  EXPECT_EQ(GetTextAlign(page.dc), align);
}

}  // namespace
