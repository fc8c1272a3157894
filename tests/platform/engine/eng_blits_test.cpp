// The engine's software blits on its own bitmaps, read back pixel by pixel:
// raster operations against the ROP3 truth table, masks, pattern brushes and
// their origin, overlapping copies, stretching with a ROP, and triangle
// gradients.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>

#include "../../../platform/engine/src/objects.h"

namespace {

using plat::engine::BrushImpl;

// A bitmap surface with its own pixel reader and writer, so that the checks
// do not lean on the engine's.
struct Bitmap {
  HBITMAP handle;
  SURFOBJ* so;
  Bitmap(LONG w, LONG h, ULONG format)
      : handle(EngCreateBitmap(SIZEL{w, h}, 0, format, BMF_TOPDOWN, nullptr)),
        so(EngLockSurface(reinterpret_cast<HSURF>(handle))) {}
  ~Bitmap() { EngDeleteSurface(reinterpret_cast<HSURF>(handle)); }
  Bitmap(const Bitmap&) = delete;
  Bitmap& operator=(const Bitmap&) = delete;

  BYTE* Row(LONG y) const { return static_cast<BYTE*>(so->pvScan0) + y * so->lDelta; }
  ULONG Get(LONG x, LONG y) const {
    const BYTE* r = Row(y);
    switch (so->iBitmapFormat) {
      case BMF_1BPP: return r[x / 8] & (0x80 >> (x % 8)) ? 1 : 0;
      case BMF_8BPP: return r[x];
      default: return ULONG(r[x * 3 + 2]) | ULONG(r[x * 3 + 1]) << 8 | ULONG(r[x * 3]) << 16;
    }
  }
  void Set(LONG x, LONG y, ULONG v) {
    BYTE* r = Row(y);
    switch (so->iBitmapFormat) {
      case BMF_1BPP:
        r[x / 8] = BYTE(v ? r[x / 8] | (0x80 >> (x % 8)) : r[x / 8] & ~(0x80 >> (x % 8)));
        break;
      case BMF_8BPP: r[x] = BYTE(v); break;
      default:
        r[x * 3] = BYTE(v >> 16);
        r[x * 3 + 1] = BYTE(v >> 8);
        r[x * 3 + 2] = BYTE(v);
    }
  }
  LONG Width() const { return so->sizlBitmap.cx; }
  LONG Height() const { return so->sizlBitmap.cy; }
  void Fill(const std::function<ULONG(LONG, LONG)>& value) {
    for (LONG y = 0; y < Height(); ++y)
      for (LONG x = 0; x < Width(); ++x) Set(x, y, value(x, y));
  }
  // Random pixel values of `bits`, the same for the same seed.
  void Scramble(ULONG seed, ULONG bits) {
    ULONG state = seed * 2654435761u + 1;
    Fill([&](LONG, LONG) {
      state = state * 1664525u + 1013904223u;
      return (state >> 8) & bits;
    });
  }
  std::vector<ULONG> Snapshot() const {
    std::vector<ULONG> out;
    for (LONG y = 0; y < Height(); ++y)
      for (LONG x = 0; x < Width(); ++x) out.push_back(Get(x, y));
    return out;
  }
};

// The ROP3 truth table: bit i of the code is the result for the pattern,
// source and destination bits forming i = P<<2 | S<<1 | D.
ULONG Reference(BYTE rop3, ULONG p, ULONG s, ULONG d, ULONG bits) {
  ULONG out = 0;
  for (int b = 0; b < 24; ++b) {
    if (!(bits >> b & 1)) continue;
    const int i = int(p >> b & 1) << 2 | int(s >> b & 1) << 1 | int(d >> b & 1);
    out |= ULONG(rop3 >> i & 1) << b;
  }
  return out;
}

BrushImpl PatternBrush(LONG w, LONG h, std::vector<COLORREF> colours) {
  BrushImpl b;
  b.style = BS_PATTERN;
  b.bo.iSolidColor = 0xFFFFFFFF;
  b.patternWidth = w;
  b.patternHeight = h;
  b.pattern = std::move(colours);
  return b;
}

BrushImpl SolidBrush(ULONG value) {
  BrushImpl b;
  b.bo.iSolidColor = value;
  return b;
}

struct FormatCase {
  ULONG format;
  ULONG bits;
};

// Every code over every format: a 24-bit target takes an 8-bit source
// through a palette table and a 3x2 pattern brush; an 8-bit one a solid
// brush (an index); a 1-bit one a black-and-white pattern.
TEST(EngBitBlt, Rop3MatchesTheTruthTableOnEveryFormat) {
  const BYTE codes[] = {0x88, 0xEE, 0x66, 0xC0, 0x5A, 0x55, 0x33, 0xB8, 0xCC, 0xF0, 0x00, 0xFF, 0xAA, 0x1B, 0xE2, 0x69};
  const FormatCase formats[] = {{BMF_1BPP, 0x1}, {BMF_8BPP, 0xFF}, {BMF_24BPP, 0xFFFFFF}};
  const std::vector<COLORREF> colours = {0x123456, 0xFEDCBA, 0x00FF0F, 0xA5A5A5, 0x0F0F0F, 0x808080};
  for (const FormatCase& f : formats)
    for (BYTE code : codes) {
      SCOPED_TRACE("format " + std::to_string(f.format) + " rop3 " + std::to_string(code));
      const bool colour = f.format == BMF_24BPP;
      Bitmap target(21, 7, f.format), source(17, 9, colour ? BMF_8BPP : f.format);
      target.Scramble(code + 1, f.bits);
      source.Scramble(code + 7, colour ? 0xFF : f.bits);
      std::vector<ULONG> table(256);
      for (ULONG i = 0; i < 256; ++i) table[i] = (i * 0x9E3779B1u) & 0xFFFFFF;
      plat::engine::XlateImpl xlate;
      plat::engine::MakeTable(xlate, table);
      BrushImpl brush = f.format == BMF_8BPP ? SolidBrush(0x96)
                        : colour              ? PatternBrush(3, 2, colours)
                                              : PatternBrush(2, 2, {0xFFFFFF, 0, 0x202020, 0xF0F0F0});
      auto pattern = [&](LONG x, LONG y) -> ULONG {
        if (f.format == BMF_8BPP) return 0x96;
        if (colour) return colours[size_t((y % 2) * 3 + x % 3)];
        return (x + y) % 2 == 0 ? 1 : 0;
      };
      const std::vector<ULONG> old = target.Snapshot();
      RECTL rect{3, 1, 19, 6};
      POINTL from{1, 2};
      ASSERT_TRUE(EngBitBlt(target.so, source.so, nullptr, nullptr, colour ? &xlate.xo : nullptr, &rect, &from,
                            nullptr, &brush.bo, nullptr, ROP4(code | code << 8)));
      for (LONG y = 0; y < target.Height(); ++y)
        for (LONG x = 0; x < target.Width(); ++x) {
          const ULONG d = old[size_t(y * target.Width() + x)];
          const bool in = x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
          if (!in) {
            ASSERT_EQ(target.Get(x, y), d) << x << "," << y;
            continue;
          }
          ULONG s = source.Get(x - rect.left + from.x, y - rect.top + from.y);
          if (colour) s = table[s];
          ASSERT_EQ(target.Get(x, y), Reference(code, pattern(x, y), s, d, f.bits)) << x << "," << y;
        }
    }
}

// Low byte where the mask has 1 bits, high byte where it has 0 bits; the mask
// is read from the mask point, and the clip still holds.
TEST(EngBitBlt, MaskChoosesForegroundOnOneBitsAndBackgroundOnZeroBits) {
  Bitmap target(12, 6, BMF_24BPP), source(12, 6, BMF_24BPP), mask(16, 8, BMF_1BPP);
  target.Fill([](LONG x, LONG y) { return ULONG(x * 16 + y); });
  source.Fill([](LONG x, LONG y) { return ULONG(0x400000 + x * 0x100 + y); });
  mask.Fill([](LONG x, LONG y) { return ULONG((x / 2 + y) % 2); });
  const std::vector<ULONG> old = target.Snapshot();
  RECTL rect{1, 1, 11, 5};
  POINTL from{0, 0}, at{3, 2};
  auto* clip = EngCreateClip();
  std::vector<RECTL> inside{{0, 0, 12, 4}};
  plat::engine::SetClip(*plat::engine::Impl(clip), &inside, RECTL{0, 0, 12, 6});
  // foreground SRCCOPY, background DSTINVERT
  ASSERT_TRUE(EngBitBlt(target.so, source.so, mask.so, clip, nullptr, &rect, &from, &at, nullptr, nullptr, 0x55CC));
  for (LONG y = 0; y < 6; ++y)
    for (LONG x = 0; x < 12; ++x) {
      const ULONG d = old[size_t(y * 12 + x)];
      ULONG want = d;
      if (x >= 1 && x < 11 && y >= 1 && y < 4) {
        const bool fore = mask.Get(x - 1 + 3, y - 1 + 2);
        want = fore ? source.Get(x - 1, y - 1) : ~d & 0xFFFFFF;
      }
      EXPECT_EQ(target.Get(x, y), want) << x << "," << y;
    }
  EngDeleteClip(clip);
}

// Each refusal leaves the target as it was.
TEST(EngBitBlt, RefusesWhatTheRopNeedsAndIsNotGiven) {
  Bitmap target(8, 4, BMF_24BPP), indexed(8, 4, BMF_8BPP), source(8, 4, BMF_24BPP);
  Bitmap mask(8, 4, BMF_1BPP), mask8(8, 4, BMF_8BPP);
  BrushImpl pattern = PatternBrush(1, 1, {0x0000FF});
  BrushImpl no_pattern = PatternBrush(2, 2, {0x0000FF});  // fewer colours than pixels
  RECTL rect{0, 0, 8, 4};
  POINTL at{0, 0};
  struct Case {
    const char* name;
    Bitmap* target;
    SURFOBJ* source;
    SURFOBJ* mask;
    BRUSHOBJ* brush;
    ROP4 rop;
  } cases[] = {
      {"source rop without a source", &target, nullptr, nullptr, nullptr, 0x8888},
      {"pattern rop without a brush", &target, source.so, nullptr, nullptr, 0xC0C0},
      {"brush without a usable pattern", &target, nullptr, nullptr, &no_pattern.bo, 0xF0F0},
      {"colour pattern on an index target", &indexed, nullptr, nullptr, &pattern.bo, 0xF0F0},
      {"two rops without a mask", &target, source.so, nullptr, nullptr, 0xAACC},
      {"mask that is not one bit deep", &target, source.so, mask8.so, nullptr, 0xAACC},
      {"source only in the background rop", &target, nullptr, mask.so, nullptr, 0xCCAA},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.target->Fill([](LONG x, LONG) { return ULONG(x + 1); });
    const std::vector<ULONG> old = c.target->Snapshot();
    EXPECT_FALSE(
        EngBitBlt(c.target->so, c.source, c.mask, nullptr, nullptr, &rect, &at, &at, c.brush, nullptr, c.rop));
    EXPECT_EQ(c.target->Snapshot(), old);
  }
}

// The brush origin is where the pattern's top-left pixel falls; the pattern
// tiles from there in both directions. Hatches are the engine's own 8x8 tiles.
TEST(EngBitBlt, PatternBrushIsAlignedOnTheBrushOrigin) {
  const std::vector<COLORREF> colours = {0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF, 0xFF00FF, 0xFFFF00};
  BrushImpl brush = PatternBrush(3, 2, colours);
  Bitmap target(12, 8, BMF_24BPP);
  RECTL rect{2, 2, 10, 7};
  POINTL origin{4, 3};
  ASSERT_TRUE(EngBitBlt(target.so, nullptr, nullptr, nullptr, nullptr, &rect, nullptr, nullptr, &brush.bo, &origin,
                        0xF0F0));
  for (LONG y = 2; y < 7; ++y)
    for (LONG x = 2; x < 10; ++x) {
      const LONG px = ((x - 4) % 3 + 3) % 3, py = ((y - 3) % 2 + 2) % 2;
      EXPECT_EQ(target.Get(x, y), colours[size_t(py * 3 + px)]) << x << "," << y;
    }
  EXPECT_EQ(target.Get(1, 2), 0u);

  BrushImpl hatch;
  hatch.style = BS_HATCHED;
  hatch.hatch = HS_HORIZONTAL;
  hatch.colour = 0;
  hatch.background = 0xFFFFFF;
  hatch.bo.iSolidColor = 0xFFFFFFFF;
  Bitmap mono(16, 16, BMF_1BPP);
  RECTL all{0, 0, 16, 16};
  POINTL shifted{0, 3};
  ASSERT_TRUE(EngBitBlt(mono.so, nullptr, nullptr, nullptr, nullptr, &all, nullptr, nullptr, &hatch.bo, &shifted,
                        0xF0F0));
  for (LONG y = 0; y < 16; ++y) EXPECT_EQ(mono.Get(5, y), (y - 3 + 8) % 8 == 4 ? 0u : 1u) << y;
}

// Copies within one surface read every source pixel before it is written over,
// whichever way the rectangle moves, on whole bytes and on single bits.
TEST(EngBitBlt, OverlappingCopyOnOneSurfaceMovesTheImageIntact) {
  const POINTL shifts[] = {{2, 1}, {-2, -1}, {3, 0}, {-3, 0}, {0, 2}, {0, -2}, {-1, 2}, {2, -1}};
  for (ULONG format : {ULONG(BMF_8BPP), ULONG(BMF_1BPP)})
    for (const POINTL& shift : shifts) {
      SCOPED_TRACE(std::to_string(format) + ": " + std::to_string(shift.x) + "," + std::to_string(shift.y));
      Bitmap s(16, 10, format);
      s.Scramble(ULONG(shift.x * 7 + shift.y), format == BMF_1BPP ? 1 : 0xFF);
      const std::vector<ULONG> old = s.Snapshot();
      POINTL from{4, 3};
      RECTL rect{4 + shift.x, 3 + shift.y, 12 + shift.x, 7 + shift.y};
      ASSERT_TRUE(EngCopyBits(s.so, s.so, nullptr, nullptr, &rect, &from));
      for (LONG y = rect.top; y < rect.bottom; ++y)
        for (LONG x = rect.left; x < rect.right; ++x)
          ASSERT_EQ(s.Get(x, y), old[size_t((y - shift.y) * 16 + x - shift.x)]) << x << "," << y;
    }
}

// The source is stretched to the target rectangle's size (mirrored when that
// rectangle is given backwards) and then combined as EngBitBlt does.
TEST(EngStretchBltROP, StretchesThenAppliesTheRop) {
  Bitmap source(2, 2, BMF_24BPP);
  const ULONG pixels[2][2] = {{0x0000F0, 0x00F000}, {0xF00000, 0x0F0F0F}};
  source.Fill([&](LONG x, LONG y) { return pixels[y][x]; });
  const RECTL cases[] = {{1, 1, 5, 5}, {5, 1, 1, 5}, {1, 5, 5, 1}, {-3, -1, 5, 5}, {7, 5, -1, 1}};
  for (const RECTL& c : cases) {
    SCOPED_TRACE(std::to_string(c.left) + "," + std::to_string(c.top) + "," + std::to_string(c.right) + "," +
                 std::to_string(c.bottom));
    Bitmap target(6, 6, BMF_24BPP);
    target.Fill([](LONG, LONG) { return ULONG(0x010203); });
    RECTL rect = c, from{0, 0, 2, 2};
    ASSERT_TRUE(EngStretchBltROP(target.so, source.so, nullptr, nullptr, nullptr, nullptr, nullptr, &rect, &from,
                                 nullptr, HALFTONE, nullptr, 0x6666));  // SRCINVERT
    // the source pixel under the target pixel's centre, counted from the
    // rectangle's first edge (its right or bottom one when given backwards)
    auto nearest = [](LONG i, LONG start, LONG end) {
      return LONG(std::floor((i + 0.5 - start) * 2 / (end - start)));
    };
    for (LONG y = 0; y < 6; ++y)
      for (LONG x = 0; x < 6; ++x) {
        const bool in = x >= std::min(c.left, c.right) && x < std::max(c.left, c.right) &&
                        y >= std::min(c.top, c.bottom) && y < std::max(c.top, c.bottom);
        const ULONG want = in ? 0x010203 ^ pixels[nearest(y, c.top, c.bottom)][nearest(x, c.left, c.right)] : 0x010203;
        EXPECT_EQ(target.Get(x, y), want) << x << "," << y;
      }
  }
}

// Without a source only ROPs that need none are drawn; with a mask, its
// point stands for the target rectangle's first pixel, also off the surface.
TEST(EngStretchBltROP, PatternAndMaskWithoutSourceOrWithOne) {
  Bitmap target(8, 4, BMF_24BPP), source(4, 2, BMF_24BPP), mask(10, 4, BMF_1BPP);
  source.Fill([](LONG x, LONG y) { return ULONG(0x10 * (x + 1) + 0x1000 * y); });
  mask.Fill([](LONG x, LONG) { return ULONG(x % 3 == 1); });
  BrushImpl red = SolidBrush(0x0000FF);
  RECTL rect{0, 0, 8, 4};
  ASSERT_TRUE(EngStretchBltROP(target.so, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &rect, nullptr,
                               nullptr, COLORONCOLOR, &red.bo, 0xF0F0));
  EXPECT_EQ(target.Get(7, 3), 0x0000FFu);
  EXPECT_FALSE(EngStretchBltROP(target.so, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &rect, nullptr,
                                nullptr, COLORONCOLOR, nullptr, 0xCCCC));
  // the source where the mask is set, the pattern elsewhere
  RECTL shifted{-2, 0, 6, 4}, from{0, 0, 4, 2};
  POINTL at{0, 0};
  ASSERT_TRUE(EngStretchBltROP(target.so, source.so, mask.so, nullptr, nullptr, nullptr, nullptr, &shifted, &from,
                               &at, COLORONCOLOR, &red.bo, 0xF0CC));
  for (LONG y = 0; y < 4; ++y)
    for (LONG x = 0; x < 8; ++x) {
      const bool from_source = x < 6 && mask.Get(x + 2, y);
      EXPECT_EQ(target.Get(x, y), from_source ? source.Get((x + 2) / 2, y / 2) : 0x0000FFu) << x << "," << y;
    }
}

// All ones is a colour to erase to, not the mark of a pattern brush.
TEST(EngEraseSurface, AllOnesErasesToWhite) {
  Bitmap s(4, 2, BMF_24BPP);
  RECTL all{0, 0, 4, 2};
  ASSERT_TRUE(EngEraseSurface(s.so, &all, 0xFFFFFFFF));
  EXPECT_EQ(s.Get(3, 1), 0xFFFFFFu);
}

// A path filled with a pattern brush tiles the pattern from the brush origin
// and combines it with the target as the mix's foreground ROP2 says.
TEST(EngFillPath, DrawsTheBrushPatternThroughTheMix) {
  const std::vector<COLORREF> colours = {0x0000FF, 0x00FF00};
  BrushImpl brush = PatternBrush(2, 1, colours);
  struct Case {
    MIX mix;
    std::function<ULONG(ULONG, ULONG)> paint;  // pattern, destination
  } cases[] = {
      {R2_COPYPEN, [](ULONG p, ULONG) { return p; }},
      {R2_XORPEN, [](ULONG p, ULONG d) { return p ^ d; }},
      {R2_MERGEPEN, [](ULONG p, ULONG d) { return p | d; }},
      {R2_MASKNOTPEN, [](ULONG p, ULONG d) { return ~p & d & 0xFFFFFF; }},
      {R2_NOT, [](ULONG, ULONG d) { return ~d & 0xFFFFFF; }},
      {R2_BLACK, [](ULONG, ULONG) { return 0u; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mix);
    Bitmap s(8, 4, BMF_24BPP);
    s.Fill([](LONG x, LONG y) { return ULONG(0x306090 + x * 0x10 + y); });
    const std::vector<ULONG> old = s.Snapshot();
    PATHOBJ* path = EngCreatePath();
    PATHOBJ_bMoveTo(path, {1 * 16, 1 * 16});
    POINTFIX rest[3] = {{7 * 16, 1 * 16}, {7 * 16, 3 * 16}, {1 * 16, 3 * 16}};
    PATHOBJ_bPolyLineTo(path, rest, 3);
    PATHOBJ_bCloseFigure(path);
    POINTL origin{1, 0};
    ASSERT_TRUE(EngFillPath(s.so, path, nullptr, &brush.bo, &origin, c.mix | c.mix << 8, FP_ALTERNATEMODE));
    EngDeletePath(path);
    for (LONG y = 0; y < 4; ++y)
      for (LONG x = 0; x < 8; ++x) {
        const ULONG d = old[size_t(y * 8 + x)];
        const bool in = x >= 1 && x < 7 && y >= 1 && y < 3;
        EXPECT_EQ(s.Get(x, y), in ? c.paint(colours[size_t((x + 1) % 2)], d) : d) << x << "," << y;
      }
  }
  PATHOBJ* path = EngCreatePath();
  Bitmap s(8, 4, BMF_24BPP);
  EXPECT_FALSE(EngFillPath(s.so, path, nullptr, &brush.bo, nullptr, 0, FP_ALTERNATEMODE));
  EngDeletePath(path);
}

// Every channel of `got` within `tolerance` of `want`.
bool Near(ULONG got, ULONG want, int tolerance) {
  for (int shift : {0, 8, 16})
    if (std::abs(int(got >> shift & 0xFF) - int(want >> shift & 0xFF)) > tolerance) return false;
  return true;
}

// Colours interpolated between the vertices, pixel centres inside the
// triangle only (the hypotenuse is a right edge: centres on it are out); the
// pixel at a vertex has the colour there.
TEST(EngGradientFill, TriangleShadesBetweenItsVertices) {
  Bitmap s(40, 40, BMF_24BPP);
  s.Fill([](LONG, LONG) { return ULONG(0x555555); });
  TRIVERTEX v[3] = {{4, 4, 0xFF00, 0, 0, 0}, {36, 4, 0, 0xFF00, 0, 0}, {4, 36, 0, 0, 0xFF00, 0}};
  GRADIENT_TRIANGLE t{0, 2, 1};  // either winding
  ASSERT_TRUE(EngGradientFill(s.so, nullptr, nullptr, v, 3, &t, 1, nullptr, nullptr, GRADIENT_FILL_TRIANGLE));
  // red, green, blue weights at (x, y), as 8-bit channels
  auto expected = [](LONG x, LONG y) {
    const double u = (x - 4) / 32.0, w = (y - 4) / 32.0;
    auto c = [](double k) { return ULONG(0xFF00 * k) >> 8; };
    return c(1 - u - w) | c(u) << 8 | c(w) << 16;
  };
  EXPECT_EQ(s.Get(4, 4), 0x0000FFu);
  const POINTL probes[] = {{34, 4}, {4, 34}, {15, 15}, {19, 19}, {30, 5}, {6, 28}};
  for (const POINTL& p : probes)
    EXPECT_TRUE(Near(s.Get(p.x, p.y), expected(p.x, p.y), 1)) << p.x << "," << p.y;
  EXPECT_TRUE(Near(s.Get(34, 4), 0x00FF00, 17));  // the last pixels in the other corners
  EXPECT_TRUE(Near(s.Get(4, 34), 0xFF0000, 17));
  EXPECT_EQ(s.Get(35, 4), 0x555555u);
  EXPECT_TRUE(Near(s.Get(15, 15), 0x555555, 6));  // the centroid: a third of each
  for (LONG y = 0; y < 40; ++y)
    for (LONG x = 0; x < 40; ++x) {
      const bool inside = x >= 4 && y >= 4 && (x - 4) + (y - 4) < 31;
      EXPECT_EQ(s.Get(x, y) != 0x555555u, inside) << x << "," << y;
    }
}

// Two triangles sharing a diagonal leave no pixel out; a centre on the
// diagonal goes to the triangle for which it is a left edge. The clip holds.
TEST(EngGradientFill, TrianglesSharingAnEdgeCoverTheSquareThroughTheClip) {
  Bitmap s(10, 10, BMF_24BPP);
  const USHORT f = 0xFF00;
  TRIVERTEX v[6] = {{0, 0, f, 0, 0, 0},  {10, 0, f, 0, 0, 0}, {10, 10, f, 0, 0, 0},
                    {0, 0, 0, 0, f, 0},  {10, 10, 0, 0, f, 0}, {0, 10, 0, 0, f, 0}};
  GRADIENT_TRIANGLE t[2] = {{0, 1, 2}, {3, 4, 5}};
  auto* clip = EngCreateClip();
  std::vector<RECTL> part{{0, 0, 10, 6}};
  plat::engine::SetClip(*plat::engine::Impl(clip), &part, RECTL{0, 0, 10, 10});
  ASSERT_TRUE(EngGradientFill(s.so, clip, nullptr, v, 6, t, 2, nullptr, nullptr, GRADIENT_FILL_TRIANGLE));
  for (LONG y = 0; y < 10; ++y)
    for (LONG x = 0; x < 10; ++x) {
      const ULONG want = y >= 6 ? 0u : x >= y ? 0x0000FFu : 0xFF0000u;
      EXPECT_EQ(s.Get(x, y), want) << x << "," << y;
    }
  EngDeleteClip(clip);
}

TEST(EngGradientFill, VertexOutOfRangeIsRefusedBeforeAnythingIsDrawn) {
  Bitmap s(10, 10, BMF_24BPP);
  TRIVERTEX v[3] = {{0, 0, 0xFF00, 0, 0, 0}, {10, 0, 0xFF00, 0, 0, 0}, {0, 10, 0xFF00, 0, 0, 0}};
  GRADIENT_TRIANGLE t[2] = {{0, 1, 2}, {0, 1, 3}};
  EXPECT_FALSE(EngGradientFill(s.so, nullptr, nullptr, v, 3, t, 2, nullptr, nullptr, GRADIENT_FILL_TRIANGLE));
  EXPECT_EQ(s.Get(1, 1), 0u);
  GRADIENT_RECT r[2] = {{0, 1}, {1, 5}};
  EXPECT_FALSE(EngGradientFill(s.so, nullptr, nullptr, v, 3, r, 2, nullptr, nullptr, GRADIENT_FILL_RECT_H));
  EXPECT_EQ(s.Get(1, 0), 0u);
}

}  // namespace
