// The gdi area's drawing calls on a printer DC: each reaches the renderer's
// hooks in device pixels, with the DC's clip region, pens, brushes, fonts
// and images.
#include <plat/gdi_test.h>

#include "recording_fixture.h"

namespace {

// Draws with gdi calls on a printer DC and compares the lines the recording renderer logged for
// them. SetUp opens a document and its first page, so a test can draw at once; the base class
// deletes the DC afterwards unless dc_ is null. Drawing() narrows the log to path, image and text
// hooks and keeps their order, while CallsOf picks lines by prefix, such as those for single
// glyphs. Path coordinates are sixteenths of a pixel, those of clips and images whole pixels.
class GdiOnPrinterTest : public RecordingPageTest {
 protected:
  void SetUp() override {
    RecordingPageTest::SetUp();
    OpenPage(u"Drawn with gdi", DcKind::Gdi);
  }
  // The recorded drawing hooks, in order.
  std::vector<std::string> Drawing() const {
    std::vector<std::string> out;
    // rfind from position 0 is a prefix test. DrvLineTo is not in the list, so a line recorded
    // under that name has to be looked up with CallsOf.
    for (auto& l : Calls())
      if (l.rfind("DrvFillPath", 0) == 0 || l.rfind("DrvStrokePath", 0) == 0 ||
          l.rfind("DrvStrokeAndFillPath", 0) == 0 || l.rfind("DrvStretchBlt", 0) == 0 ||
          l.rfind("DrvTextOut", 0) == 0)
        out.push_back(l);
    return out;
  }
};

TEST_F(GdiOnPrinterTest, DeviceCapsComeFromTheRenderer) {
  EXPECT_EQ(GetDeviceCaps(dc_, TECHNOLOGY), DT_RASPRINTER);
  EXPECT_EQ(GetDeviceCaps(dc_, LOGPIXELSX), 600);
  EXPECT_EQ(GetDeviceCaps(dc_, HORZRES), 4800);
  EXPECT_EQ(GetDeviceCaps(dc_, VERTRES), 6600);
  RECT box{};
  EXPECT_EQ(GetClipBox(dc_, &box), SIMPLEREGION);
  EXPECT_EQ(box.right, 4800);
  EXPECT_EQ(box.bottom, 6600);
}

TEST_F(GdiOnPrinterTest, FiguresAndFillsArePathsWithTheClipRegion) {
  HPEN pen = CreatePen(PS_SOLID, 3, RGB(0, 255, 0));
  HBRUSH brush = CreateSolidBrush(RGB(0x12, 0x34, 0x56));
  HGDIOBJ old_pen = SelectObject(dc_, pen);
  IntersectClipRect(dc_, 100, 100, 200, 200);
  // Path points are recorded times 16, so (10, 20) becomes 160,320. Flags 7 mark an open figure
  // given in one batch; closing it adds 8, which makes 15.
  const POINT line[3] = {{0, 0}, {10, 20}, {30, 20}};
  EXPECT_TRUE(Polyline(dc_, line, 3));
  SelectClipRgn(dc_, nullptr);
  SetViewportOrgEx(dc_, 5, 0, nullptr);  // mapping applies before the device sees the points
  // The origin moves x by 5: left is (10 + 5) * 16 = 240 and right (30 + 5) * 16 = 560, while y
  // stays 320 to 640.
  const RECT fill{10, 20, 30, 40};
  EXPECT_EQ(FillRect(dc_, &fill, brush), 1);
  SetViewportOrgEx(dc_, 0, 0, nullptr);
  HGDIOBJ old_brush = SelectObject(dc_, brush);
  // Rectangle excludes its right and bottom edges, so 11 by 6 has its far corner at (10, 5),
  // recorded as 160,80.
  EXPECT_TRUE(Rectangle(dc_, 0, 0, 11, 6));
  SelectObject(dc_, GetStockObject(NULL_PEN));
  EXPECT_TRUE(Rectangle(dc_, 0, 0, 11, 6));

  const std::vector<std::string> expected = {
      "DrvStrokePath path={7:0,0 160,320 480,320} clip=1[100,100,200,200;] brush=00ff00 width=3",
      "DrvFillPath path={15:240,320 560,320 560,640 240,640} clip=0[0,0,4800,6600;] brush=563412 mode=1",
      "DrvStrokeAndFillPath path={15:0,0 160,0 160,80 0,80} clip=0[0,0,4800,6600;] brush=00ff00 brush=563412",
      "DrvFillPath path={15:0,0 160,0 160,80 0,80} clip=0[0,0,4800,6600;] brush=563412 mode=1",
  };
  EXPECT_EQ(Drawing(), expected);
  SelectObject(dc_, old_pen);
  // DeleteObject fails for a brush that is still selected, so the old one goes back first.
  SelectObject(dc_, old_brush);
  DeleteObject(pen);
  DeleteObject(brush);
}

TEST_F(GdiOnPrinterTest, TurnedTextGivesGlyphsAlongItsAngle) {
  LOGFONTW log{};
  log.lfHeight = -100;
  log.lfEscapement = 900;  // upwards
  const std::u16string face = u"Arial";
  // No terminator is copied; the zeroed LOGFONTW supplies it.
  std::copy(face.begin(), face.end(), log.lfFaceName);
  HFONT font = CreateFontIndirectW(&log);
  HGDIOBJ old = SelectObject(dc_, font);
  SetTextAlign(dc_, TA_BASELINE);
  SetBkMode(dc_, TRANSPARENT);
  SetTextColor(dc_, RGB(0, 0, 255));
  SIZE h{};
  // The extent is measured along the text, so cx is the advance of H whatever the angle.
  ASSERT_TRUE(GetTextExtentPoint32W(dc_, u"H", 1, &h));
  EXPECT_TRUE(ExtTextOutW(dc_, 1000, 1000, 0, nullptr, u"Hi", 2, nullptr));
  const auto text = CallsOf("DrvTextOut");
  ASSERT_EQ(text.size(), 1u);
  EXPECT_EQ(text[0].rfind("DrvTextOut glyphs=2 ", 0), 0u) << text[0];
  EXPECT_NE(text[0].find("brush=ff0000"), std::string::npos) << text[0];
  const auto glyphs = CallsOf("glyph");
  ASSERT_EQ(glyphs.size(), 2u);
  EXPECT_NE(glyphs[0].find(" at=1000,1000 "), std::string::npos) << glyphs[0];
  // At 90 degrees the advance is taken off y: with a cx of 72 the second glyph would sit at
  // 1000,928.
  EXPECT_NE(glyphs[1].find(" at=1000," + std::to_string(1000 - h.cx) + " "), std::string::npos) << glyphs[1];
  SelectObject(dc_, old);
  DeleteObject(font);
}

TEST_F(GdiOnPrinterTest, ImagesKeepTheirPaletteOrArriveAsColours) {
  struct {
    BITMAPINFOHEADER header;
    // RGBQUAD stores blue first, so {0, 0, 255, 0} is red and is recorded as 0000ff.
    RGBQUAD colours[3];
  } info{{sizeof(BITMAPINFOHEADER), 2, 2, 1, 8, BI_RGB, 0, 0, 0, 3, 0},
         {{0, 0, 255, 0}, {0, 255, 0, 0}, {255, 0, 0, 0}}};
  const BYTE pixels[8] = {0, 1, 0, 0, 2, 2, 0, 0};  // bottom-up rows of 4 bytes
  const auto* bmi = reinterpret_cast<const BITMAPINFO*>(&info);
  EXPECT_EQ(StretchDIBits(dc_, 0, 0, 200, 100, 0, 0, 2, 2, pixels, bmi, DIB_RGB_COLORS, SRCCOPY), 2);
  // Part of the image: the device gets that part in colours.
  EXPECT_EQ(StretchDIBits(dc_, 0, 0, 100, 100, 0, 0, 1, 2, pixels, bmi, DIB_RGB_COLORS, SRCCOPY), 2);
  HDC memory = CreateCompatibleDC(dc_);
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(memory, bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  // Mirrored: the target runs right to left.
  EXPECT_TRUE(StretchBlt(dc_, 300, 0, -200, 100, memory, 0, 0, 2, 2, SRCCOPY));
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);

  // Palette entries and colours are recorded as 0xBBGGRR; format 3 is 8 bits, 5 is 24.
  const std::vector<std::string> expected = {
      "DrvStretchBlt format=3 size=2x2 dest=0,0,200,100 clip=0[0,0,4800,6600;] xlate=2[0000ff 00ff00 ff0000]",
      "DrvStretchBlt format=5 size=1x2 dest=0,0,100,100 clip=0[0,0,4800,6600;] xlate=1[]",
      "DrvStretchBlt format=5 size=2x2 dest=300,0,100,100 clip=0[0,0,4800,6600;] xlate=1[]",
  };
  EXPECT_EQ(Drawing(), expected);
}

TEST_F(GdiOnPrinterTest, DrawingOutsideAPageIsRefusedAndDeleteDcEndsTheRenderer) {
  ASSERT_EQ(EndPage(dc_), 1);
  EXPECT_FALSE(LineTo(dc_, 10, 10));
  EXPECT_EQ(EndDoc(dc_), 1);
  EXPECT_TRUE(DeleteDC(dc_));
  // TearDown deletes a DC that is not null, so the pointer is cleared to avoid a second delete.
  dc_ = nullptr;
  EXPECT_EQ(CallsOf("DrvDisablePDEV").size(), 1u);
}

}  // namespace
