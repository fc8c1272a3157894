// Raster operations pixel by pixel on small bitmaps.
#include "gdi_fixture.h"

namespace {

// The red bytes, 11110000 and 00111100, contain all four pairs of source and destination bits, so
// two different bitwise operations cannot give the same red value.
const COLORREF kA = RGB(0xF0, 0x0F, 0x33), kB = RGB(0x3C, 0xAA, 0x55);

struct RopCase {
  DWORD rop;
  COLORREF expected;  // source kA onto destination kB
};

TEST(Raster, SourceOperationsCombineSourceAndDestinationBitwise) {
  // Inverting a COLORREF also sets its unused top byte, so the rows that use ~ mask the result to
  // 24 bits before it is compared with a pixel.
  const RopCase cases[] = {
      {SRCCOPY, kA},
      {SRCAND, kA & kB},
      {SRCINVERT, kA ^ kB},
      {SRCPAINT, kA | kB},
      {NOTSRCCOPY, ~kA & 0xFFFFFF},
      {SRCERASE, kA & ~kB & 0xFFFFFF},
      {NOTSRCERASE, ~(kA | kB) & 0xFFFFFF},
      {DSTINVERT, ~kB & 0xFFFFFF},
      {BLACKNESS, 0},
      {WHITENESS, 0xFFFFFF},
  };
  for (int depth : {24, 32}) {
    for (const RopCase& c : cases) {
      // Each case gets fresh bitmaps, since the blit changes the destination that the next
      // operation would combine with.
      DibDc src(3, 3, depth, kA), dst(3, 3, depth, kB);
      // The target is the lower right 2x2 block of a 3x3 bitmap. Both its corners are checked,
      // along with one pixel outside it.
      ASSERT_TRUE(BitBlt(dst.dc, 1, 1, 2, 2, src.dc, 0, 0, c.rop));
      EXPECT_EQ(dst.At(1, 1), c.expected) << std::hex << c.rop << " at " << std::dec << depth;
      EXPECT_EQ(dst.At(2, 2), c.expected) << std::hex << c.rop;
      EXPECT_EQ(dst.At(0, 0), kB) << "outside the target";
    }
  }
}

TEST(Raster, PatternOperationsUseTheSelectedBrush) {
  DibDc dst(4, 4, 24, kB);
  HBRUSH brush = CreateSolidBrush(kA);
  HGDIOBJ old = SelectObject(dst.dc, brush);
  ASSERT_TRUE(PatBlt(dst.dc, 0, 0, 2, 4, PATCOPY));
  // The left half is overwritten with the brush, while the right half is XORed with it and
  // therefore still depends on the old colour.
  ASSERT_TRUE(PatBlt(dst.dc, 2, 0, 2, 4, PATINVERT));
  EXPECT_EQ(dst.At(0, 0), kA);
  EXPECT_EQ(dst.At(3, 3), kA ^ kB);
  EXPECT_FALSE(PatBlt(dst.dc, 0, 0, 1, 1, SRCCOPY)) << "PatBlt has no source";
  SelectObject(dst.dc, old);
  DeleteObject(brush);
}

// A 4x2 monochrome bitmap: rows 1010 and 0101.
HBITMAP Checker() {
  // The leftmost pixel is the top bit: 0xA0 is 1010 0000 and 0x50 is 0101 0000, of which four bits
  // are used. The second byte of each pair is padding.
  const BYTE rows[4] = {0xA0, 0x00, 0x50, 0x00};  // WORD-aligned rows
  // The caller owns the bitmap and has to delete it after taking it out of any DC.
  return CreateBitmap(4, 2, 1, 1, rows);
}

TEST(Raster, MonochromeSourceTakesTextColourForZeroAndBackgroundForOne) {
  HDC mono = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = Checker();
  HGDIOBJ old = SelectObject(mono, bitmap);
  DibDc dst(4, 2, 24, RGB(9, 9, 9));
  // The colours belong to the destination DC. The source DC is left at its defaults, which must
  // have no influence on the result.
  SetTextColor(dst.dc, RGB(255, 0, 0));
  SetBkColor(dst.dc, RGB(0, 0, 255));
  ASSERT_TRUE(BitBlt(dst.dc, 0, 0, 4, 2, mono, 0, 0, SRCCOPY));
  EXPECT_EQ(dst.At(0, 0), RGB(0, 0, 255));  // bit 1
  EXPECT_EQ(dst.At(1, 0), RGB(255, 0, 0));  // bit 0
  EXPECT_EQ(dst.At(0, 1), RGB(255, 0, 0));
  EXPECT_EQ(dst.At(1, 1), RGB(0, 0, 255));
  SelectObject(mono, old);
  DeleteObject(bitmap);
  DeleteDC(mono);
}

TEST(Raster, ColourToMonochromeMakesTheSourceBackgroundWhite) {
  DibDc src(2, 1, 24, RGB(10, 20, 30));
  SetPixel(src.dc, 1, 0, RGB(200, 0, 0));
  // For this direction the background colour of the source DC decides. A pixel that equals it
  // exactly becomes white and any other becomes black, so the strong red at x = 1 turns black
  // without a nearest-colour search.
  SetBkColor(src.dc, RGB(10, 20, 30));
  HDC mono = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(mono, 2, 1);  // monochrome, like the DC's own
  HGDIOBJ old = SelectObject(mono, bitmap);
  BITMAP info{};
  ASSERT_EQ(GetObjectW(bitmap, sizeof info, &info), static_cast<int>(sizeof info));
  EXPECT_EQ(info.bmBitsPixel, 1);
  ASSERT_TRUE(BitBlt(mono, 0, 0, 2, 1, src.dc, 0, 0, SRCCOPY));
  EXPECT_EQ(GetPixel(mono, 0, 0), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(mono, 1, 0), RGB(0, 0, 0));
  SelectObject(mono, old);
  DeleteObject(bitmap);
  DeleteDC(mono);
}

// A 2x2 source: red, green / blue, white.
void Quad(DibDc& src) {
  SetPixel(src.dc, 0, 0, RGB(255, 0, 0));
  SetPixel(src.dc, 1, 0, RGB(0, 255, 0));
  SetPixel(src.dc, 0, 1, RGB(0, 0, 255));
  SetPixel(src.dc, 1, 1, RGB(255, 255, 255));
}

TEST(Raster, ColorOnColorStretchingIsNearestNeighbour) {
  DibDc src(2, 2, 24);
  Quad(src);
  DibDc big(4, 4, 32, 0);
  SetStretchBltMode(big.dc, COLORONCOLOR);
  ASSERT_TRUE(StretchBlt(big.dc, 0, 0, 4, 4, src.dc, 0, 0, 2, 2, SRCCOPY));
  // Each destination column x takes source column x * 2 / 4 in integer division, so 0, 1, 2, 3
  // read columns 0, 0, 1, 1. Rows work the same way.
  const COLORREF expected[4][4] = {
      {RGB(255, 0, 0), RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 255, 0)},
      {RGB(255, 0, 0), RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 255, 0)},
      {RGB(0, 0, 255), RGB(0, 0, 255), RGB(255, 255, 255), RGB(255, 255, 255)},
      {RGB(0, 0, 255), RGB(0, 0, 255), RGB(255, 255, 255), RGB(255, 255, 255)}};
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) EXPECT_EQ(big.At(x, y), expected[y][x]) << x << "," << y;
  }
  // Shrinking back keeps one pixel of each 2x2 block, no blending.
  DibDc small(2, 2, 24, 0);
  SetStretchBltMode(small.dc, COLORONCOLOR);
  // Each 2x2 block holds a single colour, so the result is the original whichever of its pixels is
  // kept.
  ASSERT_TRUE(StretchBlt(small.dc, 0, 0, 2, 2, big.dc, 0, 0, 4, 4, SRCCOPY));
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 2; ++x) EXPECT_EQ(small.At(x, y), src.At(x, y));
  }
  // A negative destination width mirrors.
  DibDc mirrored(2, 2, 24, 0);
  // Starting at x = 2 with width -2 covers columns 1 and 0, so source column 0 lands on column 1.
  // No pixel is dropped at this size, which is why the stretch mode is left at its default.
  ASSERT_TRUE(StretchBlt(mirrored.dc, 2, 0, -2, 2, src.dc, 0, 0, 2, 2, SRCCOPY));
  EXPECT_EQ(mirrored.At(0, 0), RGB(0, 255, 0));
  EXPECT_EQ(mirrored.At(1, 0), RGB(255, 0, 0));
}

TEST(Raster, ShrinkingCombinesDroppedPixelsByTheStretchMode) {
  DibDc src(4, 1, 24, RGB(255, 255, 255));
  // Halving the width makes destination pixel 0 from columns 0 and 1, a white and a black, and
  // pixel 1 from two whites. Only the first can differ between modes.
  SetPixel(src.dc, 1, 0, RGB(0, 0, 0));  // white, black, white, white
  // For the white and black pair, BLACKONWHITE ANDs the two to 0, WHITEONBLACK ORs them to 255,
  // COLORONCOLOR keeps the white one, and HALFTONE averages them to 127.5, rounded to 128.
  struct {
    int mode;
    COLORREF first;
  } cases[] = {{BLACKONWHITE, RGB(0, 0, 0)},
               {WHITEONBLACK, RGB(255, 255, 255)},
               {COLORONCOLOR, RGB(255, 255, 255)},
               {HALFTONE, RGB(128, 128, 128)}};
  for (const auto& c : cases) {
    DibDc dst(2, 1, 24, RGB(9, 9, 9));
    SetStretchBltMode(dst.dc, c.mode);
    ASSERT_TRUE(StretchBlt(dst.dc, 0, 0, 2, 1, src.dc, 0, 0, 4, 1, SRCCOPY));
    EXPECT_EQ(dst.At(0, 0), c.first) << "mode " << c.mode;
    EXPECT_EQ(dst.At(1, 0), RGB(255, 255, 255));
  }
  DibDc dst(2, 1, 24);
  EXPECT_EQ(GetStretchBltMode(dst.dc), BLACKONWHITE) << "a new DC's mode";
}

TEST(Raster, StretchDibitsCountsSourceRowsFromTheBottomOfABottomUpDib) {
  // A bottom-up 1x4 DIB at 8 bits: memory rows 0..3 are bottom..top.
  struct {
    BITMAPINFOHEADER header;
    // The table has to follow the header directly, because the whole structure is passed as a
    // BITMAPINFO. The header's count of 4 limits it to four entries instead of the 256 that 8 bits
    // would imply.
    RGBQUAD colours[4];
  } info{};
  info.header = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 1, 4, 1, 8, BI_RGB, 0, 0, 0, 4, 0};
  // The members of RGBQUAD run blue, green, red, the reverse of the arguments of RGB.
  info.colours[0] = RGBQUAD{0, 0, 255, 0};    // red
  info.colours[1] = RGBQUAD{0, 255, 0, 0};    // green
  info.colours[2] = RGBQUAD{255, 0, 0, 0};    // blue
  info.colours[3] = RGBQUAD{255, 255, 255, 0};
  // A row has one pixel but is padded to a DWORD, so the palette indices are four bytes apart.
  const BYTE bits[16] = {0, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0};
  DibDc dst(1, 2, 24, 0);
  // Source rows 0..1 from the bottom are the two bottom rows: green above red.
  ASSERT_EQ(StretchDIBits(dst.dc, 0, 0, 1, 2, 0, 0, 1, 2, bits, reinterpret_cast<BITMAPINFO*>(&info),
                          DIB_RGB_COLORS, SRCCOPY),
            2);
  EXPECT_EQ(dst.At(0, 0), RGB(0, 255, 0));
  EXPECT_EQ(dst.At(0, 1), RGB(255, 0, 0));
  // SetDIBitsToDevice with the whole image: top row white.
  DibDc whole(1, 4, 24, 0);
  // The last 0 and 4 before the bits are the first scan line and the number of lines supplied. The
  // return value counts the lines set, here all four.
  ASSERT_EQ(SetDIBitsToDevice(whole.dc, 0, 0, 1, 4, 0, 0, 0, 4, bits, reinterpret_cast<BITMAPINFO*>(&info),
                              DIB_RGB_COLORS),
            4);
  EXPECT_EQ(whole.At(0, 0), RGB(255, 255, 255));
  EXPECT_EQ(whole.At(0, 3), RGB(255, 0, 0));
  // A 1-bit DIB uses its own colour table, not the DC's colours.
  struct {
    BITMAPINFOHEADER header;
    RGBQUAD colours[2];
  } mono{};
  // A colour count of 0 means the full table for the depth, which is two entries at one bit.
  mono.header = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 2, 1, 1, 1, BI_RGB, 0, 0, 0, 0, 0};
  mono.colours[0] = RGBQUAD{0, 128, 0, 0};
  mono.colours[1] = RGBQUAD{0, 0, 128, 0};
  // 0x40 is 0100 0000, so the first pixel uses entry 0 and the second entry 1.
  const BYTE mono_bits[4] = {0x40, 0, 0, 0};
  DibDc two(2, 1, 24, 0);
  // A text colour found nowhere in the table: had the DC's colours been used, the first pixel
  // would show it.
  SetTextColor(two.dc, RGB(1, 2, 3));
  ASSERT_EQ(StretchDIBits(two.dc, 0, 0, 2, 1, 0, 0, 2, 1, mono_bits, reinterpret_cast<BITMAPINFO*>(&mono),
                          DIB_RGB_COLORS, SRCCOPY),
            1);
  EXPECT_EQ(two.At(0, 0), RGB(0, 128, 0));
  EXPECT_EQ(two.At(1, 0), RGB(128, 0, 0));
}

TEST(Raster, EightBitDestinationTakesTheNearestColourOfItsTable) {
  DibDc grey(2, 1, 8, RGB(0, 0, 0));
  HBRUSH brush = CreateSolidBrush(RGB(100, 102, 104));
  RECT r{0, 0, 1, 1};
  FillRect(grey.dc, &r, brush);
  // The nearest grey is the one with the smallest squared distance: 102 gives 4 + 0 + 4 = 8, while
  // 101 gives 1 + 1 + 9 = 11.
  EXPECT_EQ(grey.At(0, 0), RGB(102, 102, 102));
  // The stored byte is the table index, which for this grey table equals the level. The second
  // pixel lies outside the filled rectangle and stays 0.
  EXPECT_EQ(grey.bits[0], 102);
  EXPECT_EQ(grey.bits[1], 0);
  DeleteObject(brush);
}

TEST(Raster, DibSectionBitsAreThePixels) {
  DibDc dib(2, 2, 32, RGB(1, 2, 3));
  EXPECT_EQ(dib.bits[0], 3);  // blue, green, red
  EXPECT_EQ(dib.bits[2], 1);
  // Pixel (1, 1) is number 1 * 2 + 1 = 3 at four bytes each, and red is at offset 2, giving byte
  // 14. The DC and the pointer share this memory, so the next read sees the write.
  dib.bits[4 * 3 + 2] = 0xFF;  // pixel (1, 1) of a top-down section
  EXPECT_EQ(dib.At(1, 1), RGB(0xFF, 2, 3));
  DIBSECTION ds{};
  ASSERT_EQ(GetObjectW(dib.bitmap, sizeof ds, &ds), static_cast<int>(sizeof ds));
  EXPECT_EQ(ds.dsBm.bmBits, dib.bits);
  // The negative height marks the section as top-down, with its first row in memory at the top.
  EXPECT_EQ(ds.dsBmih.biHeight, -2);
  EXPECT_EQ(ds.dsBm.bmWidthBytes, 8);
  // A positive height: rows bottom-up in memory, as the caller writes them.
  BITMAPINFO info{};
  info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 2, 3, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  void* raw = nullptr;
  HBITMAP up = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &raw, nullptr, 0);
  ASSERT_NE(up, nullptr);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, up);
  SetPixel(dc, 0, 0, RGB(0x11, 0x22, 0x33));
  // Two pixels of three bytes are padded from 6 to 8. With three rows stored bottom-up, the top
  // row is the last and starts at byte 16.
  const BYTE* last_row = static_cast<BYTE*>(raw) + 2 * 8;  // stride 8
  EXPECT_EQ(last_row[0], 0x33);
  EXPECT_EQ(last_row[2], 0x11);
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(up);
}

TEST(Raster, LinesLeaveOutTheirLastPixelAndFollowTheRop2) {
  DibDc dib(6, 3, 24, RGB(255, 255, 255));
  MoveToEx(dib.dc, 0, 1, nullptr);
  // Pixels 0 to 3 are drawn and the end point is left out, yet the current position moves to it. A
  // following LineTo would begin there, so joined lines do not paint the joint twice.
  LineTo(dib.dc, 4, 1);
  EXPECT_EQ(dib.At(0, 1), RGB(0, 0, 0));
  EXPECT_EQ(dib.At(3, 1), RGB(0, 0, 0));
  EXPECT_EQ(dib.At(4, 1), RGB(255, 255, 255));
  POINT p{};
  GetCurrentPositionEx(dib.dc, &p);
  EXPECT_EQ(p.x, 4);
  // R2_NOT inverts what is already there and ignores the pen colour, so the black pixels of the
  // first line turn white again.
  SetROP2(dib.dc, R2_NOT);
  MoveToEx(dib.dc, 0, 1, nullptr);
  LineTo(dib.dc, 2, 1);
  EXPECT_EQ(dib.At(0, 1), RGB(255, 255, 255));
  // DrawFocusRect twice leaves nothing behind.
  DibDc focus(5, 5, 24, RGB(10, 200, 30));
  RECT r{0, 0, 5, 5};
  // The outline inverts every other pixel: 10, 200, 30 becomes 245, 55, 225 at (0, 0), while (1,
  // 0) is skipped. A second inversion restores the old values.
  DrawFocusRect(focus.dc, &r);
  EXPECT_EQ(focus.At(0, 0), RGB(245, 55, 225));
  EXPECT_EQ(focus.At(1, 0), RGB(10, 200, 30));
  DrawFocusRect(focus.dc, &r);
  EXPECT_EQ(focus.At(0, 0), RGB(10, 200, 30));
}

TEST(Raster, RectangleFramesWithThePenAndFillsWithTheBrush) {
  DibDc dib(5, 5, 24, RGB(255, 255, 255));
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
  HBRUSH brush = CreateHatchBrush(HS_CROSS, RGB(0, 0, 255));
  HGDIOBJ old_pen = SelectObject(dib.dc, pen);
  HGDIOBJ old_brush = SelectObject(dib.dc, brush);
  // In opaque mode the gaps between hatch lines would be filled with the background colour; here
  // they keep what was there.
  SetBkMode(dib.dc, TRANSPARENT);
  // The far edges are exclusive, so the frame runs along rows and columns 0 and 3.
  ASSERT_TRUE(Rectangle(dib.dc, 0, 0, 4, 4));
  EXPECT_EQ(dib.At(0, 0), RGB(255, 0, 0));
  EXPECT_EQ(dib.At(3, 3), RGB(255, 0, 0));
  EXPECT_EQ(dib.At(4, 4), RGB(255, 255, 255)) << "right and bottom are outside";
  EXPECT_EQ(dib.At(1, 1), RGB(255, 255, 255)) << "hatch gap, transparent";
  EXPECT_EQ(GetPixel(dib.dc, 1, 0), RGB(255, 0, 0));
  SelectObject(dib.dc, old_pen);
  SelectObject(dib.dc, old_brush);
  DeleteObject(pen);
  DeleteObject(brush);
}

}  // namespace

namespace {

TEST(Raster, WidePensCoverTheirWidthAroundTheLine) {
  DibDc dib(40, 40, 24, RGB(255, 255, 255));
  HPEN pen = CreatePen(PS_SOLID, 10, RGB(0, 0, 255));
  HGDIOBJ old = SelectObject(dib.dc, pen);
  // Polyline does not close a figure by itself, so the first point is repeated at the end.
  const POINT square[5] = {{10, 10}, {30, 10}, {30, 30}, {10, 30}, {10, 10}};
  ASSERT_TRUE(Polyline(dib.dc, square, 5));
  // A width of 10 puts about five pixels on each side of the line at y = 10, so 6 and 14 are
  // covered and 2 is not.
  EXPECT_EQ(dib.At(20, 6), RGB(0, 0, 255));
  EXPECT_EQ(dib.At(20, 14), RGB(0, 0, 255));
  // This pixel lies before the start of both edges that meet at (10, 10), so only the join or the
  // caps can colour it.
  EXPECT_EQ(dib.At(6, 6), RGB(0, 0, 255)) << "corner joined";
  EXPECT_EQ(dib.At(20, 20), RGB(255, 255, 255)) << "inside untouched";
  EXPECT_EQ(dib.At(20, 2), RGB(255, 255, 255)) << "beyond half the width";
  SelectObject(dib.dc, old);
  DeleteObject(pen);
}

}  // namespace
