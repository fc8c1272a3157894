// MirrorBitmapBits against the engine's own stretching to a reversed
// rectangle (the engine keeps no 16-bit pixels and three bytes of 32-bit
// ones: 16-bit sources are compared with their own pixels mirrored), and DrvStretchBlt to a rectangle given right to left, whose
// image rows decode as the source's rows reversed.
#include <plat/memory.h>

#include "hooks_fixture.h"

namespace {

// Reads a pixel back as the number Bitmap::Set stored: an index for 1 and 4 bits, a little-endian
// value for the rest. The row offset is signed because lDelta is negative when rows run upwards in
// memory. At 1 bit the leftmost pixel is the high bit, so x = 9 is bit 6 of byte 1.
ULONG PixelOf(const SURFOBJ* s, LONG x, LONG y, int bpp) {
  const BYTE* row = static_cast<const BYTE*>(s->pvScan0) + ptrdiff_t(y) * s->lDelta;
  if (bpp == 1) return (row[x / 8] >> (7 - x % 8)) & 1;
  if (bpp == 4) return x % 2 ? row[x / 2] & 15 : row[x / 2] >> 4;
  ULONG v = 0;
  for (int i = 0; i < bpp / 8; ++i) v |= ULONG(row[size_t(x) * (bpp / 8) + i]) << (8 * i);
  return v;
}

// The odd widths leave a partly used last byte at 1 and 4 bits, where a left-right mirror has to
// move pixels across byte borders and not just exchange bytes.
TEST(MirrorBitmapBitsTest, EqualsTheEngineStretchingToAReversedRectangle) {
  const ULONG formats[] = {BMF_1BPP, BMF_4BPP, BMF_8BPP, BMF_16BPP, BMF_24BPP, BMF_32BPP};
  const ULONG flag_sets[] = {MIRROR_TOP_BOTTOM, MIRROR_LEFT_RIGHT, MIRROR_TOP_BOTTOM | MIRROR_LEFT_RIGHT};
  for (ULONG format : formats) {
    for (LONG width : {1, 7, 13}) {
      for (bool top_down : {true, false}) {
        for (ULONG flags : flag_sets) {
          SCOPED_TRACE(::testing::Message() << "format " << format << " width " << width << " top-down "
                                            << top_down << " flags " << flags);
          const int bpp = BppOf(format);
          const LONG height = 5;
          Bitmap source(format, width, height, top_down);
          source.Fill([&](LONG x, LONG y) { return PixelAt(bpp, x, y); }, bpp);
          SURFOBJ* s = source.get();
          // Starts at a value other than 0, so the check below also proves that 0 is written when
          // no left-right mirror is asked for.
          ULONG spare = 99;
          BYTE* bits = MirrorBitmapBits(static_cast<const BYTE*>(s->pvScan0), width, height, format, s->lDelta, flags,
                                        &spare);
          ASSERT_NE(bits, nullptr);
          const LONG stride = s->lDelta < 0 ? -s->lDelta : s->lDelta;
          // Unused bits at the end of a row: 7 pixels of 24 bits take 168 of the 192 bits in a
          // 24-byte row and leave 24.
          EXPECT_EQ(spare, flags & MIRROR_LEFT_RIGHT ? ULONG(stride * 8 - width * bpp) : 0u);
          // Opened with the same negative stride whichever way the source runs, so the mirrored
          // bits must come back in one row order for both.
          HBITMAP h = EngCreateBitmap(SIZEL{width, height}, -stride, format, 0, bits);
          SURFOBJ* mirrored = EngLockSurface(reinterpret_cast<HSURF>(h));

          Bitmap expected(format, width, height, true);
          RECTL to{0, 0, width, height}, from{0, 0, width, height};
          if (flags & MIRROR_LEFT_RIGHT) std::swap(to.left, to.right);
          if (flags & MIRROR_TOP_BOTTOM) std::swap(to.top, to.bottom);
          ASSERT_TRUE(EngStretchBlt(expected.get(), s, nullptr, nullptr, nullptr, nullptr, nullptr, &to, &from,
                                    nullptr, COLORONCOLOR));
          // PixelAt puts 0x77 in the top byte of a 32-bit pixel, which has to be masked off on
          // both sides.
          const ULONG kept = bpp == 32 ? 0xFFFFFF : 0xFFFFFFFF;
          for (LONG y = 0; y < height; ++y) {
            for (LONG x = 0; x < width; ++x) {
              // With width 7 and both flags, pixel (0, 0) comes from column 6 of row 4.
              const LONG sx = flags & MIRROR_LEFT_RIGHT ? width - 1 - x : x;
              const LONG sy = flags & MIRROR_TOP_BOTTOM ? height - 1 - y : y;
              const ULONG want = bpp == 16 ? PixelOf(s, sx, sy, bpp) : PixelOf(expected.get(), x, y, bpp);
              ASSERT_EQ(PixelOf(mirrored, x, y, bpp) & kept, want & kept) << x << "," << y;
            }
          }
          // The surface lies over bits, so it goes first and the buffer, which the caller owns,
          // after it.
          EngDeleteSurface(mirrored->hsurf);
          GlobalFree(bits);
        }
      }
    }
  }
}

// Each call spoils one argument of an otherwise well-formed request, so a null result can be put
// down to that argument.
TEST(MirrorBitmapBitsTest, RefusesWhatItCannotMirror) {
  BYTE row[8] = {};
  EXPECT_EQ(MirrorBitmapBits(row, 4, 1, 7, 8, MIRROR_LEFT_RIGHT, nullptr), nullptr);  // no such format
  EXPECT_EQ(MirrorBitmapBits(row, 4, 1, BMF_8BPP, 8, 0, nullptr), nullptr);           // no flag
  EXPECT_EQ(MirrorBitmapBits(row, 9, 1, BMF_8BPP, 8, MIRROR_LEFT_RIGHT, nullptr), nullptr);  // wider than the row
}

class StretchTest : public HooksFixture {};

TEST_F(StretchTest, ADestinationGivenRightToLeftSendsTheRowsReversed) {
  Bitmap& source = Source(12, 5);
  XLATEOBJ* xlate = Identity();
  struct Case {
    const char* name;
    RECTL to;
    RECTL from;
    bool left_right, top_bottom;
  } cases[] = {
      {"right to left", {112, 40, 100, 45}, {0, 0, 12, 5}, true, false},
      {"bottom to top", {100, 45, 112, 40}, {0, 0, 12, 5}, false, true},
      {"both", {112, 45, 100, 40}, {0, 0, 12, 5}, true, true},
      {"part of the source, right to left", {108, 40, 100, 43}, {2, 1, 10, 4}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Written() dumps the bytes of this case alone, so they must set their own colour space and
    // not lean on the case before.
    FreshState();
    RECTL to = c.to, from = c.from;
    ASSERT_TRUE(DrvStretchBlt(&target_, source.get(), nullptr, nullptr, xlate, nullptr, nullptr, &to, &from, nullptr,
                              COLORONCOLOR));
    const xldump::DumpResult dump = Written();
    ASSERT_EQ(dump.rasters.size(), 1u) << dump.text;
    const xldump::Raster& image = dump.rasters[0];
    const LONG w = from.right - from.left, h = from.bottom - from.top;
    ASSERT_EQ(image.width, ULONG(w));
    ASSERT_EQ(image.rows_read, ULONG(h));
    for (LONG y = 0; y < h; ++y) {
      for (LONG x = 0; x < w; ++x) {
        // In the last case (from 2,1 to 10,4, so w = 8) image pixel (0, 0) is source column 2 + 7
        // = 9 of row 1.
        const LONG sx = from.left + (c.left_right ? w - 1 - x : x);
        const LONG sy = from.top + (c.top_bottom ? h - 1 - y : y);
        const ULONG colour = ColourOf(24, PixelAt(24, sx, sy), plat::TestXlate::kIdentity);
        ASSERT_EQ(image.Pixel(ULONG(x), ULONG(y)), DeviceBytes(colour, false, false)) << x << "," << y;
      }
    }
  }
}

}  // namespace
